#pragma once

#include "base/receptorSeleccion.h"
#include "tests/support/entornoPrograma.h"
#include "tests/support/suiteConPrograma.h"

#include <QObject>
#include <QStringList>

// The program the person tests start from: "inicio.ini" with the start-up options, and the main
// window, made on first use, with the person windows wired in and the openings of the maintenance
// list recorded; each suite runs its cases in one (testsupport::SuiteConPrograma).
testsupport::OpcionesEntorno opcionesPersonas();

namespace prueba {

// Stands for the window that asked for a new record: what its receiver was handed, one line per
// person: "AR 1 'Ana Gil' [texts of the person's row in the list of its kind]".
class Pide : public QObject
{
public:
    seleccion::Receptor receptor();
    QStringList recibidas;
};

} // namespace prueba
