#pragma once

#include "tests/support/freshdatabase.h"
#include "tests/support/programfolder.h"

#include <QString>

namespace testsupport {

// What every window test starts from: a fresh database and a program folder, with the program's
// globals (program folder, database folder, connection string, no transaction open) pointed at
// them, and what the owners register for the lists and listings registered. The shared connection is
// closed again when the object goes.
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
};

} // namespace testsupport
