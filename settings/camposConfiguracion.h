#pragma once

#include "settings/datosConfiguracion.h"

#include <QString>

#include <vector>

class QLineEdit;
class QWidget;

// A box of the settings window and the column of the settings row it shows. Each tab names the
// boxes it owns; the window loads and saves the settings record through all of them. The member
// the column holds decides how the box reads: a code is a whole number or none when empty, a
// number must be one, a text is taken trimmed.
struct CampoConfiguracion
{
    QString columna;
    QLineEdit* caja;
};
using CamposConfiguracion = std::vector<CampoConfiguracion>;

namespace camposConfiguracion {

// A new box of padre named nombre, limited to limite characters (0: no limit).
QLineEdit* nuevaCaja(QWidget* padre, const QString& nombre, int limite);

// A box only the pickers fill: read-only, grey, in the Tab order or left out of it.
void soloLectura(QWidget* caja, bool enOrdenDeTabulacion);

// Shows the settings' value of each field; a stored value is shown whole even when it is longer
// than what may be typed.
void mostrar(const CamposConfiguracion& campos, const Configuracion& configuracion);

// The settings the boxes hold. A box still showing the stored text its column could not read
// (mostrada.textosGuardados) keeps that text; any other code or number that is no number throws
// platform::Error (TypeMismatch).
Configuracion leer(const CamposConfiguracion& campos, const Configuracion& mostrada);

} // namespace camposConfiguracion
