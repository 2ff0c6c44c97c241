/*
 * Reads a person's number and NIF from textos by position; architects and technical architects
 * carry the number first, shifting the NIF.
 */
#include "base/receptorSeleccion.h"

namespace seleccion {

namespace {

bool tieneNumero(TipoPersona tipo)
{
    return tipo == TipoPersona::Arquitecto || tipo == TipoPersona::Aparejador;
}

} // namespace

QString Persona::numero() const
{
    return tieneNumero(referencia.tipo) ? textos.value(0) : QString();
}

QString Persona::nif() const
{
    return textos.value(tieneNumero(referencia.tipo) ? 3 : 2);
}

} // namespace seleccion
