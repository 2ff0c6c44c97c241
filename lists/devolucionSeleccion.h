#pragma once

#include "base/preparacionVentanas.h"
#include "base/receptorSeleccion.h"
#include "base/tipoLista.h"
#include "lists/consultaListas.h"
#include "lists/modeloLista.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The pick list's hand-back: the chosen row (or the ticked rows) read once into the value the
// asking window's receiver takes.
namespace devolucionSeleccion {

struct Seleccion
{
    TipoLista tipoLista = TipoLista::Proyectos;
    // The database columns of the rows' values, left to right: the hand-back reads a row's values
    // by these names.
    QStringList columnas;
    // The selected row, when there is one.
    std::optional<FilaLista> elegida;
    // The ticked rows, in the order of the list.
    QList<FilaLista> marcadas;
    // How the owner of the list's records reads what a row hands back.
    consultaListas::DevolucionFila devolucion;
};

enum class Resultado {
    // Handed back (even to a window that has closed): the pick list has done its job and closes.
    Devuelta,
    // Refused with a message (the person is already in the target list): the pick list stays open.
    Rechazada,
};

// Hands the chosen row (or the ticked rows) to the asking window's receiver, as the value it takes:
// a project, a person of the list type's kind, the ticked people, or a reference cost, each read
// by the owner of the list's records (seleccion.devolucion). Throws platform::Error when the chosen
// row's key is not a code, or when the owner reads no value of the kind the receiver takes.
Resultado entregar(const seleccion::Receptor& receptor, const Seleccion& seleccion);

// The row of a person handed back by a record window, for a list of those columns, each value as
// the owner of the list's records shows it.
FilaLista filaDePersona(const consultaListas::DevolucionFila& devolucion, const QStringList& columnas,
                        const seleccion::Persona& persona);

// The record window that the pick list's New button opens for a list type.
struct VentanaAlta
{
    QString nombre;
    QString titulo;
    // Architects only: the form the new architect is fixed to, when the list has one.
    std::optional<FormaPersona> tipoArquitecto = std::nullopt;
};
std::optional<VentanaAlta> ventanaAlta(TipoLista tipoLista);

} // namespace devolucionSeleccion
