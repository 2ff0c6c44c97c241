#pragma once

#include "tests/support/entornoPrograma.h"

// The program of the list tests: the rows of listas.sql (people, projects and reference costs with
// accents, mixed case and hostile text), and the main window, made now; each suite wires in what
// it needs.
inline testsupport::OpcionesEntorno opcionesListas()
{
    testsupport::OpcionesEntorno opciones;
    opciones.datos = {testsupport::ficheroDatos(QStringLiteral("listas.sql"))};
    opciones.tamano = {1400, 1000};
    return opciones;
}
