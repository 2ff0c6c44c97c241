#pragma once

#include "tests/support/formularios.h"

#include <QString>

class QWidget;

// The impreso program with the person windows and the certificates wired in, over the rows of
// certificados.sql.
testsupport::OpcionesEntorno opcionesCertificados();

// Compares the page model with the reviewed reference nombre of the suite's data folder (the dump
// and a PDF are written beside the build for review).
void compararConReferencia(const QString& nombre, const platform::report::PageModel& paginas);

// Writes a picture of the window beside the build, for review.
void guardarCaptura(QWidget* ventana, const QString& nombre);
