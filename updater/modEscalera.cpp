/*
 * Builds the steps of a schema version and keeps the versions in an ordered ladder that can tell
 * the shape of each one. Only the last version's shape is stored; an earlier one is worked out by
 * undoing, on a copy, what the later steps create. Placing a database compares it with those
 * shapes from the top down, so it relies on the numbering that the constructor enforces.
 */
#include "updater/modEscalera.h"

#include "platform/core/error.h"
#include "platform/db/exclusive.h"
#include "versionEsquema.h"

using platform::db::ExclusiveAccess;

namespace modEscalera {

namespace {

bool mismoNombre(const QString& a, const QString& b)
{
    // SQLite ignores case in table and column names, so a step may spell a name differently from
    // the shape.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// forma without what paso creates: the table it creates, or the column it adds.
void quitarLoQueCrea(QList<TablaNecesaria>& forma, const Paso& paso)
{
    if (paso.clase == Clase::CrearTabla) {
        forma.removeIf([&](const TablaNecesaria& tabla) { return mismoNombre(tabla.nombre, paso.tabla); });
    } else if (paso.clase == Clase::AnadirColumna) {
        // Widening and data steps match neither branch: the shape holds names only, which they
        // leave alone.
        for (TablaNecesaria& tabla : forma) {
            if (mismoNombre(tabla.nombre, paso.tabla))
                tabla.columnas.removeIf([&](const QString& columna) { return mismoNombre(columna, paso.columna); });
        }
    }
}

} // namespace

Paso ampliar(int linea, const QString& tabla, const QString& columna, int ancho)
{
    // The values follow the field order of Paso, so reordering its fields means changing all four
    // builders.
    return {linea, Clase::AmpliarColumna, tabla, columna, ancho, {}, {}, {}, {}};
}

Paso crear(int linea, const QString& tabla, const QString& columnas)
{
    return {linea, Clase::CrearTabla, tabla, {}, 0, columnas, {}, {}, {}};
}

Paso anadir(int linea, const QString& tabla, const QString& columna, const QString& tipo, const QString& despuesDe)
{
    return {linea, Clase::AnadirColumna, tabla, columna, 0, tipo, despuesDe, {}, {}};
}

Paso sentencia(int linea, const QString& sql, const platform::db::Params& parametros)
{
    return {linea, Clase::Sentencia, {}, {}, 0, {}, {}, sql, parametros};
}

Escalera::Escalera(QList<Version> versiones, QList<TablaNecesaria> formaDeLaUltima)
    : m_versiones(std::move(versiones))
    , m_forma(std::move(formaDeLaUltima))
{
    // ultima() and forma() use positions as version numbers: versions 1 and 3 throw at place 2.
    for (qsizetype i = 0; i < m_versiones.size(); ++i) {
        if (m_versiones.at(i).numero != i + 1)
            throw platform::Error(platform::errors::DatabaseCommand,
                                  QStringLiteral("La versión %1 del esquema ocupa el lugar %2 de la escalera")
                                      .arg(m_versiones.at(i).numero)
                                      .arg(i + 1));
    }
}

Escalera Escalera::delPrograma()
{
    Escalera escalera({version1()}, modDefinicion::formaDelEsquema());
    // Raising versionEsquema without adding its version to the list above throws here, before any
    // step is sent.
    if (escalera.ultima() != versionEsquema)
        throw platform::Error(platform::errors::DatabaseCommand,
                              QStringLiteral("La escalera de versiones llega a la %1 y el esquema es de la %2")
                                  .arg(escalera.ultima())
                                  .arg(versionEsquema));
    return escalera;
}

int Escalera::ultima() const
{
    return int(m_versiones.size());
}

QList<TablaNecesaria> Escalera::forma(int version) const
{
    QList<TablaNecesaria> forma = m_forma;
    // Index i holds version i + 1, so with three versions forma(1) undoes 3 and then 2.
    for (qsizetype i = m_versiones.size() - 1; i >= version && i >= 0; --i) {
        for (const Grupo& grupo : m_versiones.at(i).grupos) {
            for (const Paso& paso : grupo.pasos)
                quitarLoQueCrea(forma, paso);
        }
    }
    return forma;
}

int Escalera::situar(ExclusiveAccess& bd) const
{
    // Highest first, because a database with the last shape usually also contains the smaller ones
    // below it.
    for (int version = ultima(); version > 0; --version) {
        if (!modDefinicion::faltaEn(bd, forma(version)))
            return version;
    }
    return 0;
}

} // namespace modEscalera
