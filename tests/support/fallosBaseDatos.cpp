/*
 * Brings about the database failures that a test asks for and gives the texts that go with them.
 * FalloProvocado sets up one failure when it is built, by injected faults, by another holder of
 * the database or by a raised schema version, and keeps it up through its members. causa() and
 * textoDeSqlite() map the same enumeration to an explanation in Spanish and to the underlying
 * error text.
 */
#include "tests/support/fallosBaseDatos.h"

#include <QtGlobal>

#include <exception>

using namespace Qt::StringLiterals;
using testsupport::InjectedFaults;

namespace testsupport {

QString causa(FalloBaseDatos fallo)
{
    switch (fallo) {
    case FalloBaseDatos::Ocupada:
    case FalloBaseDatos::Escribiendo:
        return u"otro equipo está usando la base de datos"_s;
    case FalloBaseDatos::DiscoLleno:
        return u"el disco donde está la base de datos está lleno"_s;
    case FalloBaseDatos::SoloLectura:
        return u"la base de datos o su carpeta son de solo lectura"_s;
    case FalloBaseDatos::Actualizada:
        return u"la base de datos del programa es de una versión posterior a la de este programa: ya la ha "
               "actualizado la versión nueva de otro equipo"_s;
    }
    // Reached only by a value outside the enumeration. With no default label, compilers can warn
    // when a new failure is not handled above.
    return {};
}

QString textoDeSqlite(FalloBaseDatos fallo)
{
    switch (fallo) {
    case FalloBaseDatos::Ocupada:
    case FalloBaseDatos::Escribiendo:
        return u"database is locked"_s;
    case FalloBaseDatos::DiscoLleno:
        return u"database or disk is full"_s;
    case FalloBaseDatos::SoloLectura:
        return u"attempt to write a readonly database"_s;
    case FalloBaseDatos::Actualizada:
        // A piece from the middle of a message, without the version numbers around it, so it suits
        // a search within the text and not a comparison with the whole.
        return u"del esquema y este programa escribe en la versión"_s;
    }
    return {};
}

FalloProvocado::FalloProvocado(FalloBaseDatos fallo, const QString& baseDatos, const QString& programaOtroPuesto)
{
    // Used only in the two cases where another holder keeps the database. There the disk stays
    // Sound, as the failure comes from that holder and not from a simulated disk.
    constexpr int esperaCorta = 50;
    switch (fallo) {
    case FalloBaseDatos::Ocupada:
        m_inyectados.emplace(InjectedFaults::Disk::Sound, esperaCorta);
        if (!programaOtroPuesto.isEmpty())
            m_otroProceso = std::make_unique<OtherWorkstation>(programaOtroPuesto, u"exclusive"_s, baseDatos);
        else
            m_exclusiva.emplace(baseDatos);
        break;
    case FalloBaseDatos::Escribiendo:
        m_inyectados.emplace(InjectedFaults::Disk::Sound, esperaCorta);
        if (!programaOtroPuesto.isEmpty()) {
            m_otroProceso = std::make_unique<OtherWorkstation>(programaOtroPuesto, u"write"_s, baseDatos);
        } else {
            // m_escritura is built on this connection, so the connection has to be open first.
            m_otraConexion = std::make_unique<platform::db::Connection>();
            m_otraConexion->open(platform::db::connectionStringFor(baseDatos));
            m_escritura.emplace(*m_otraConexion);
        }
        break;
    case FalloBaseDatos::DiscoLleno:
        m_inyectados.emplace(InjectedFaults::Disk::Full);
        break;
    case FalloBaseDatos::SoloLectura:
        m_inyectados.emplace(InjectedFaults::Disk::ReadOnly);
        break;
    case FalloBaseDatos::Actualizada:
        m_versionAdelantada.emplace(baseDatos);
        break;
    }
}

// The failure lasts as long as this object: destroying the members ends it, as VersionAdelantada
// does by writing the old version back.
FalloProvocado::~FalloProvocado() = default;

namespace {

int versionDe(platform::db::Connection& conexion)
{
    return conexion.query(u"PRAGMA user_version"_s).first().value(0).toInt();
}

} // namespace

VersionAdelantada::VersionAdelantada(const QString& baseDatos)
    : m_baseDatos(baseDatos)
{
    platform::db::Connection otroPuesto;
    otroPuesto.open(platform::db::connectionStringFor(baseDatos));
    // The old number is kept before the file is changed, for the destructor to restore: a database
    // at version 7 goes to 8 and later returns to 7.
    m_original = versionDe(otroPuesto);
    otroPuesto.setSchemaVersion(m_original + 1);
    otroPuesto.close();
}

// A failure here is told, not thrown: it would end the whole test program.
VersionAdelantada::~VersionAdelantada()
{
    try {
        platform::db::Connection otroPuesto;
        otroPuesto.open(platform::db::connectionStringFor(m_baseDatos));
        // Writes the remembered number instead of subtracting one, so the result does not depend
        // on what the version has become meanwhile.
        otroPuesto.setSchemaVersion(m_original);
        otroPuesto.close();
    } catch (const std::exception& error) {
        qWarning("The database's version could not be put back: %s", error.what());
    }
}

} // namespace testsupport
