#include "people/devolucion.h"

#include "base/modFunciones.h"
#include "base/procedimiento.h"
#include "lists/modeloLista.h"

#include <QWidget>

namespace devolucion {

seleccion::Persona persona(TipoPersona tipo, qint32 codigo, const QString& numero,
                           const datosProfesionales::DatosPersona& datos)
{
    seleccion::Persona devuelta {{tipo, codigo}, datos.nombreMostrado(), {}};
    // The lists of architects and technical architects start with the registration number.
    if (tipo == TipoPersona::Arquitecto || tipo == TipoPersona::Aparejador)
        devuelta.textos.append(numero);
    devuelta.textos
        += QStringList {datos.nombre, datos.apellidos, datos.nif, datos.domicilio, datos.municipio, datos.provincia};
    return devuelta;
}

void marcarListaParaActualizar(const QWidget* desde)
{
    if (QWidget* lista = procedimiento::buscarVentana(desde, QStringLiteral("frmBuscar")))
        lista->setProperty("Actualizar", true);
}

} // namespace devolucion
