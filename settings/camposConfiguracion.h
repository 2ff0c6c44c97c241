#pragma once

#include "platform/db/row.h"

#include <QString>

#include <vector>

class QLineEdit;
class QWidget;

// A box of the settings window and the column of the settings row it shows. Each tab names the
// boxes it owns; the window loads and saves the row through all of them.
struct CampoConfiguracion
{
    // A code is stored as a number or Null when empty; a number must be one; a text as typed.
    enum class Tipo { Codigo, Texto, Numero };

    QString columna;
    QLineEdit* caja;
    Tipo tipo;
};
using CamposConfiguracion = std::vector<CampoConfiguracion>;

namespace camposConfiguracion {

// A new box of padre named nombre, limited to limite characters (0: no limit).
QLineEdit* nuevaCaja(QWidget* padre, const QString& nombre, int limite);

// A box only the pickers fill: read-only, grey, in the Tab order or left out of it.
void soloLectura(QWidget* caja, bool enOrdenDeTabulacion);

// Shows the row's value of each field's column (a missing column empties its box); a stored value
// is shown whole even when it is longer than what may be typed.
void mostrar(const CamposConfiguracion& campos, const platform::db::Row& fila);

// The row the boxes hold. Throws platform::Error (TypeMismatch) when a number or code is no number.
platform::db::Row leer(const CamposConfiguracion& campos);

} // namespace camposConfiguracion
