#pragma once

#include "base/sesion.h"
#include "informes/consultasListados.h"
#include "lists/consultaListas.h"
#include "tests/support/freshdatabase.h"
#include "tests/support/programfolder.h"

#include <QString>

namespace testsupport {

// What every window test starts from: a fresh database and a program folder, the program folder
// pointed at it, the program's session (database folder, connection string, shared connection)
// on that database, and what every owner registers for the lists and listings, for the tests that
// call the searches and listings themselves (the wiring of a main window provides the session its
// own). The session and its connection end when the object goes.
class ProgramaDePrueba
{
public:
    ProgramaDePrueba();
    ~ProgramaDePrueba();
    ProgramaDePrueba(const ProgramaDePrueba&) = delete;
    ProgramaDePrueba& operator=(const ProgramaDePrueba&) = delete;

    bool esValido() const { return baseDatos.isValid() && programa.isValid(); }
    // The program's error log.
    QString log() const;

    FreshDatabase baseDatos;
    TemporaryProgramFolder programa;
    Sesion sesion {programa.path()};
    consultaListas::Definiciones listas;
    consultasListados::Listados listados;
};

} // namespace testsupport
