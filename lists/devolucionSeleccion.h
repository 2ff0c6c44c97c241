#pragma once

#include "base/receptorSeleccion.h"
#include "lists/modeloLista.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// The pick list's hand-back: the chosen row (or the ticked rows) written straight into the
// controls of the window that asked, found by their names. Which controls receive what is one
// table of branches, chosen by the selection key, the list type, the caller key and the slot.
namespace devolucionSeleccion {

struct Seleccion
{
    // The selection key the asking window gave the pick list ("SELECCIONAR_EN_PROYECTOS" ...).
    QString clave;
    QString tipoLista;
    QString origen;
    qint16 indice = 0;
    // The selected row, when there is one.
    std::optional<FilaLista> elegida;
    // The ticked rows, in the order of the list.
    QList<FilaLista> marcadas;
};

enum class Resultado {
    // A branch of the selection key ran (even one that wrote nothing, or whose window has
    // closed): the pick list has done its job and closes.
    Devuelta,
    // Refused with a message (the person is already in the target list): the pick list stays open.
    Rechazada,
    // No branch has that selection key: nothing happened and the pick list stays open.
    SinRama,
};

// The open window of that name, or nullptr when it is not open (a closed window gets nothing).
using BuscarVentana = std::function<QWidget*(const QString& nombreVentana)>;
using Escritor = std::function<Resultado(QWidget& ventana, const Seleccion& seleccion)>;

// One row of the hand-back table.
struct Rama
{
    QString clave;
    // List types the branch serves; empty: any (the asking window uses one only).
    QStringList tiposLista;
    // Caller key the branch serves; empty: not read.
    QString origen;
    // The window written into, by its name.
    QString ventana;
    // The controls written, for readers of the table.
    QString controles;
    Escritor escribir;
};

// The branches in the order they are tried: the project window, the settings window, then the
// impreso windows.
const QList<Rama>& ramas();

// Hands the chosen row (or the ticked rows) to the asking window's receiver, as the value it takes:
// a project, a person of the list type's kind, the ticked people, or a reference cost. Throws
// platform::Error when the chosen row's key is not a code.
Resultado entregar(const seleccion::Receptor& receptor, const Seleccion& seleccion);

// The kind of the people a list type lists, or nullopt for projects and reference costs.
std::optional<TipoPersona> tipoDeLista(const QString& tipoLista);

// Runs the first branch matching the selection. Throws platform::Error when a control a branch
// writes is missing from the window or the database cannot be read; what was written before stays.
Resultado devolver(const Seleccion& seleccion, const BuscarVentana& buscarVentana);

// The name of a person in a row of the list type: first name, one blank and surnames, trimmed
// (for a company, its name).
QString nombrePersona(const QString& tipoLista, const FilaLista& fila);

// The record window that the pick list's New button opens for a list type.
struct VentanaAlta
{
    QString nombre;
    QString titulo;
    // Architects only: the element of opt_Tipo to select and lock (0 person, 1 company), or -1.
    int tipoArquitecto = -1;
};
std::optional<VentanaAlta> ventanaAlta(const QString& tipoLista);

} // namespace devolucionSeleccion
