#pragma once

#include <QString>

namespace testsupport {

// Compares a page-model dump (or any text output) with its reviewed reference file. The dump is
// always written to salida for review; with PLANORA_REGENERATE=1 in the environment the reference
// is written instead, for review before it is kept. Empty when they are equal; otherwise the first
// differing line and where the whole output is.
QString diferenciaConReferencia(const QString& referencia, const QString& salida, const QString& obtenido);

// The same for a suite's reference folder and output folder; fails the test on a difference.
void compararConReferencia(const QString& carpeta, const QString& salidas, const QString& nombre,
                           const QString& obtenido);

} // namespace testsupport
