#pragma once

#include "platform/db/connection.h"
#include "platform/db/exclusive.h"
#include "tests/support/injectedfaults.h"
#include "tests/support/otherworkstation.h"

#include <QMetaType>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace testsupport {

// What keeps the database from the program.
enum class FalloBaseDatos {
    // Another workstation holds it for itself (an exclusive lock): not even a read, nor the
    // opening of a connection, gets in.
    Ocupada,
    // Another workstation is writing (a write transaction): reads go on, writes wait in vain.
    Escribiendo,
    DiscoLleno,
    SoloLectura,
    // The newer version on another workstation has updated it (its schema version is a later one):
    // reads go on, every write is refused.
    Actualizada,
};

// Every fault, with the name its row takes in a table of cases.
inline constexpr std::pair<FalloBaseDatos, const char*> FallosBaseDatos[] = {
    {FalloBaseDatos::Ocupada, "another workstation holding it"},
    {FalloBaseDatos::Escribiendo, "another workstation writing"},
    {FalloBaseDatos::DiscoLleno, "disk full"},
    {FalloBaseDatos::SoloLectura, "read-only"},
    {FalloBaseDatos::Actualizada, "updated by a newer version elsewhere"},
};

// The plain words the program tells a fault in ("otro equipo está usando la base de datos", …).
QString causa(FalloBaseDatos fallo);
// The technical words for it (SQLite's own, or the version check's), which only the error log may hold.
QString textoDeSqlite(FalloBaseDatos fallo);

// The database's schema version moved one ahead for as long as the object lives, as an update run
// from another workstation leaves it; put back at the end.
class VersionAdelantada
{
public:
    explicit VersionAdelantada(const QString& baseDatos);
    ~VersionAdelantada();
    VersionAdelantada(const VersionAdelantada&) = delete;
    VersionAdelantada& operator=(const VersionAdelantada&) = delete;

private:
    QString m_baseDatos;
    int m_original = 0;
};

// A fault of the database, in force for as long as the object lives; the wait for a lock is cut
// short, so that no test sits out the seconds a user waits. The other workstation is a connection
// of this process or, given the lock-holder program (otherworkstation.h), another process.
class FalloProvocado
{
public:
    FalloProvocado(FalloBaseDatos fallo, const QString& baseDatos, const QString& programaOtroPuesto = {});
    ~FalloProvocado();
    FalloProvocado(const FalloProvocado&) = delete;
    FalloProvocado& operator=(const FalloProvocado&) = delete;

    // The other workstation holds its lock (always, for a fault of the disk or one of this process).
    bool preparado() const { return !m_otroProceso || m_otroProceso->ready(); }

private:
    std::optional<testsupport::InjectedFaults> m_inyectados;
    std::optional<platform::db::ExclusiveAccess> m_exclusiva;
    std::unique_ptr<platform::db::Connection> m_otraConexion;
    std::optional<platform::db::Transaction> m_escritura;
    std::unique_ptr<OtherWorkstation> m_otroProceso;
    std::optional<VersionAdelantada> m_versionAdelantada;
};

} // namespace testsupport

Q_DECLARE_METATYPE(testsupport::FalloBaseDatos)
