#pragma once

#include "base/receptorSeleccion.h"
#include "people/datosProfesionales.h"

// What a person window hands back once it has stored a record another window asked for: the
// person as the pick list of its kind would show it, given to the asking window's receiver.
namespace devolucion {

// The stored person of kind tipo: its code, its registration number as its box holds it
// (architects and technical architects; ignored for the other kinds) and its data.
seleccion::Persona persona(TipoPersona tipo, qint32 codigo, const QString& numero,
                           const datosProfesionales::DatosPersona& datos);

} // namespace devolucion
