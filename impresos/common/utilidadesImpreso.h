#pragma once

#include <QDate>
#include <QString>

class QWidget;

// What the impreso windows share beyond the procedures of every window (shell/procedimiento.h): the
// warning for a print that did not get through and the date a new impreso proposes.
namespace impresos {

// "La operación no se ha podido realizar correctamente." and, on a new line, "Por favor, inténtelo
// de nuevo": a print or blank impreso whose transaction was rolled back.
void avisoOperacionFallida(QWidget* ventana);

// Today as a new impreso proposes it: "5 de marzo de 2026".
QString fechaLarga(const QDate& fecha);

} // namespace impresos
