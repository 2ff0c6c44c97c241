#pragma once

#include "tests/support/programa.h"

#include <QString>

namespace platform::db {
class Connection;
}

// The test program with a database whose people, projects and reference costs carry accents,
// mixed case and hostile text (apostrophes, "%", "_", SQL fragments); the program's shared
// connection string points at it. Codes are fixed, so that tests name rows by their keys:
//
// OTROS      1 José MUÑOZ García (nº 123)   2 ana o'neill (nº 12)   3 Estudio 100% Arquitectura (company, nº 45)
//            4 Carlos Pérez_López (nº 7, company flag Null)   5 Robert'); DROP TABLE OTROS;-- Tables (nº 99)
//            10 Ángel Álvarez (nº 500, category written "Arquitecto")   architects
//            6 Lucía Núñez (nº 300)   7 Óscar Martín (nº 301)   technical architects
//            8 Construcciones Ñandú   9 Obras García e Hijos   contractors
// CLIENTES   1 María Muñoz   2 Empresa S.L. (representative 1)   3 Pedro (Null surname, esR -1)
//            4 Juan O'Brien (representative 99, missing)
// Proyectos_A 1 "2004/001" visa 05/03/2004   2 "2008/010" visa 31/01/2008, end 05/03/2008
//            3 "2010_5" no dates   4 "-12" visa 31/12/2012
// Costes     C1 (Ct 1.5, Cc 1.25)   C10 (Ct 1234.5, Cc 1)   C2 (Ct 0.8, no Cc)
class FixturaListas
{
public:
    FixturaListas();
    ~FixturaListas();
    FixturaListas(const FixturaListas&) = delete;
    FixturaListas& operator=(const FixturaListas&) = delete;

    bool valida() const { return m_valida; }
    const testsupport::TemporaryProgramFolder& carpeta() const { return m_programa.programa; }
    QString fichero() const;

    // Runs a statement on a connection of its own (tests reading or changing the fixture).
    int ejecutar(const QString& sql) const;
    int contar(const QString& tabla) const;

private:
    testsupport::ProgramaDePrueba m_programa;
    bool m_valida = false;
};
