#include "people/devolucion.h"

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

} // namespace devolucion
