#pragma once

#include "base/impresosDeListas.h"
#include "base/propietariosRegistros.h"
#include "base/ventanaEditor.h"
#include "platform/report/formatters.h"

// What the subsystems register for one session, as they are wired into its main window: the
// windows opened by name, where records are named and whether they exist, the owners of the lists'
// records, the impresos behind the lists and the named formats, formatters and conditions of the
// report layouts. The session makes it and lets it go with itself; the
// windows and the data code reach it through the session they are given, never through a global.
// (The libraries above this one keep theirs as parts of the session, provided by their wiring:
// Sesion::partes().)
struct Registros
{
    RegistroVentanas ventanas;
    RegistrosNombrados nombrados;
    PropietariosListas propietarios;
    ImpresosDeListas impresos;
    platform::report::FormatterRegistry formatos;
};
