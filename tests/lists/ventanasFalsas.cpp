/*
 * Keeps the contract and form of person handed over, and notes whether the form came first.
 */
#include "tests/lists/ventanasFalsas.h"

namespace ventanasFalsas {

void VentanaAlta::iniciar(Sesion&, const ContratoEditor& nuevo)
{
    contrato = nuevo;
    ++iniciada;
}

void VentanaAlta::fijarForma(FormaPersona forma)
{
    formaFijada = forma;
    fijadaAntesDeIniciar = iniciada == 0;
}

} // namespace ventanasFalsas
