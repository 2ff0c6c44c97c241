#pragma once

#include "platform/db/row.h"
#include "updater/modDefinicion.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform::db {
class ExclusiveAccess;
}

// The versions of the database's schema as a ladder: each version owns the steps (of shape and of
// data) that bring a database of the version below it up to it. A database that records version N
// climbs the steps of N+1 up to the last, in order, and no others; only one that records no version
// (0) is placed by its shape first. Planora's restore climbs the same ladder with an older backup.
namespace modEscalera {

enum class Clase { AmpliarColumna, CrearTabla, AnadirColumna, Sentencia, InsertarCoste };

// One statement of a version's steps and the step of the run that sends it (its line).
struct Paso
{
    int linea = 0;
    Clase clase = Clase::Sentencia;
    QString tabla;
    QString columna;
    int ancho = 0;
    // Column type of an added column, or the column definitions of a created table.
    QString definicion;
    QString despuesDe;
    QString sql;
    platform::db::Params parametros;
};

// A column widened to ancho characters by rebuilding its table (modEsquema::ampliarColumna).
Paso ampliar(int linea, const QString& tabla, const QString& columna, int ancho);
// A table created with the column definitions columnas.
Paso crear(int linea, const QString& tabla, const QString& columnas);
// A column added after despuesDe (last when empty).
Paso anadir(int linea, const QString& tabla, const QString& columna, const QString& tipo,
            const QString& despuesDe = {});
// A statement on the data, its values bound as parameters.
Paso sentencia(int linea, const QString& sql, const platform::db::Params& parametros = {});

// Steps that the window's progress label announces with one text (none: the text stays).
struct Grupo
{
    QString progreso;
    QList<Paso> pasos;
};

// Everything that brings a database of version numero - 1 to version numero.
struct Version
{
    int numero = 0;
    QList<Grupo> grupos;
};

using modDefinicion::TablaNecesaria;

// The steps of each version, one function and one file each (modVersionN.cpp).
// Version 1: the database of the 2005 version brought to the 2008 schema and reference data.
Version version1();

class Escalera
{
public:
    // versiones numbered 1, 2, … in order; formaDeLaUltima: every table and column of the last, from
    // which the shape of each version below is told by taking away what the steps above it create.
    Escalera(QList<Version> versiones, QList<TablaNecesaria> formaDeLaUltima);

    // The program's own ladder: up to versionEsquema, the last one's shape that of the schema's
    // scripts (modDefinicion::tablasDelEsquema()).
    static Escalera delPrograma();

    // The last version: the one a database climbs to.
    int ultima() const;
    const QList<Version>& versiones() const { return m_versiones; }
    // Every table and column of version (0: those of the 2005 database the ladder knows).
    QList<TablaNecesaria> forma(int version) const;
    // The version of a database that records none: the highest whose tables and columns it has
    // whole, 0 (the 2005 database, below all) when it has none whole.
    int situar(platform::db::ExclusiveAccess& bd) const;

private:
    QList<Version> m_versiones;
    QList<TablaNecesaria> m_forma;
};

} // namespace modEscalera
