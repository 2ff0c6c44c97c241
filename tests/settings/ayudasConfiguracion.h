#pragma once

#include "tests/support/entornoPrograma.h"

class QWidget;

// The program the settings tests start from: "inicio.ini" naming its database and the export
// folders, and the main window, made on first use, with the settings wired in.
testsupport::OpcionesEntorno opcionesConfiguracion();

// The open settings window, or nullptr.
QWidget* configuracion(testsupport::EntornoPrograma& entorno);
// Opens the settings window through its menu entry and returns it.
QWidget* abrirConfiguracion(testsupport::EntornoPrograma& entorno);
