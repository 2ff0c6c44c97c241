/*
 * Builds the seleccion::Persona for the asking window from values the caller already holds,
 * without a query.
 */
#include "people/devolucion.h"

namespace devolucion {

seleccion::Persona persona(TipoPersona tipo, qint32 codigo, const QString& numero,
                           const datosProfesionales::DatosPersona& datos)
{
    seleccion::Persona devuelta;
    devuelta.referencia = {tipo, codigo};
    devuelta.nombre = datos.nombreMostrado();
    // Architects and technical architects have a registration number, which their box takes as
    // digits only.
    if (tipo == TipoPersona::Arquitecto || tipo == TipoPersona::Aparejador) {
        // toLongLong accepts the text as a whole or not at all: "0123" gives 123, while "12A" or
        // an empty text leaves numeroColegiado as Persona initialises it.
        bool esNumero = false;
        const qint64 colegiado = numero.trimmed().toLongLong(&esNumero);
        if (esNumero)
            devuelta.numeroColegiado = colegiado;
    }
    devuelta.nombrePropio = datos.nombre;
    devuelta.apellidos = datos.apellidos;
    devuelta.nif = datos.nif;
    devuelta.domicilio = datos.domicilio;
    devuelta.municipio = datos.municipio;
    devuelta.provincia = datos.provincia;
    return devuelta;
}

} // namespace devolucion
