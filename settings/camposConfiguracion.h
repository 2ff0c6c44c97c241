#pragma once

#include "settings/datosConfiguracion.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

class QLineEdit;
class QWidget;
class Vinculos;

// A box of the settings window and the member of the settings record it shows. Each tab names the
// boxes it owns; the window binds the settings record to all of them. The member decides how the
// box reads: a number is read as one (none when empty or no number), a text as typed (stored
// trimmed). The codes are no box's: the "Usuarios" tab keeps them.
struct CampoConfiguracion
{
    std::variant<QString Configuracion::*, std::optional<double> Configuracion::*> miembro;
    QLineEdit* caja;
    // For a number: where the binding leaves the text it last read from the box, trimmed, so that
    // a check can quote a text the number could not hold. None: not kept.
    QString* textoLeido = nullptr;
};
using CamposConfiguracion = std::vector<CampoConfiguracion>;

namespace camposConfiguracion {

// A new box of padre named nombre, limited to limite characters.
QLineEdit* nuevaCaja(QWidget* padre, const QString& nombre, int limite);

// A box only the pickers fill: read-only, grey, in the Tab order or left out of it.
void soloLectura(QWidget* caja, bool enOrdenDeTabulacion);

// Binds each field of configuracion to its box, both ways. A number box still showing the stored
// value its column could not read (configuracion.guardados) keeps that value for the record.
// A value longer than its box's limit is shown whole (base/vinculos.h).
void vincular(Vinculos& vinculos, const CamposConfiguracion& campos, Configuracion& configuracion);

} // namespace camposConfiguracion
