/*
 * Builds new database files and tells which version an open database has. crearBaseDeDatos runs
 * every script into a temporary file beside the destination and renames it only after the commit
 * and the close, so a failed build never shows under the final name. versionDeLaBase works on a
 * connection the caller has opened, and weighs the recorded number, the presence of the Config
 * table and, for number 0 alone, the complete shape. The list of expected tables comes from
 * modDefinicion, while the scripts are read only to build.
 */
#include "basedatos.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "updater/modDefinicion.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <array>

namespace database {

namespace {

// The schema, one script per owning subsystem, then the reference data that goes into it.
constexpr std::array guiones {
    ":/database/schema/people.sql",        ":/database/schema/provinces.sql",
    ":/database/schema/projects.sql",      ":/database/schema/settings.sql",
    ":/database/schema/impresos_a2.sql",   ":/database/schema/impresos_a1_b2.sql",
    ":/database/schema/impresos_a3.sql",   ":/database/schema/impresos_a4_a5.sql",
    ":/database/schema/impresos_fees.sql", ":/database/schema/impresos_certificates.sql",
    ":/database/schema/contracts.sql",     ":/database/reference.sql",
};

// The file being built under a name of its own, removed with its journal unless it was kept.
class FicheroEnObras
{
public:
    // The temporary name is the destination plus a dot, the first 12 hexadecimal digits of a
    // random UUID and ".tmp": "x.db" might become "x.db.3f2a91c07b5e.tmp". It lies in the
    // destination's folder, so the final rename does not have to move data to another disk.
    explicit FicheroEnObras(const QString& destino)
        : m_ruta(destino + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128).left(12)
                 + QStringLiteral(".tmp"))
    {
        QFile fichero(m_ruta);
        // NewOnly makes the open fail if the name is taken, so the destructor can only remove a
        // file that this object created.
        if (!fichero.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QString motivo = fichero.errorString();
            m_ruta.clear();
            throw platform::Error(platform::errors::PathFileAccess,
                                  QStringLiteral("No se ha podido crear la base de datos %1: %2").arg(destino, motivo));
        }
    }
    // Also runs when a script or the rename throws. The connection of aplicarEsquema is gone by
    // then, so the file can be deleted. An empty path means that there is nothing to remove.
    ~FicheroEnObras()
    {
        if (!m_ruta.isEmpty()) {
            QFile::remove(m_ruta);
            QFile::remove(m_ruta + QStringLiteral("-journal"));
        }
    }
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // file under the other.
    FicheroEnObras(const FicheroEnObras&) = delete;
    FicheroEnObras& operator=(const FicheroEnObras&) = delete;

    const QString& ruta() const { return m_ruta; }

    // Gives the finished file its final name; QFile::rename never replaces an existing file.
    void terminar(const QString& destino)
    {
        if (!QFile::rename(m_ruta, destino))
            throw platform::Error(platform::errors::FileAlreadyExists,
                                  QStringLiteral("No se ha podido crear la base de datos %1: el fichero ya existe o "
                                                 "la carpeta no admite el cambio de nombre")
                                      .arg(destino));
        m_ruta.clear();
    }

private:
    QString m_ruta;
};

// Closing comes after the commit and before the return, because crearBaseDeDatos renames the file
// next and Windows refuses to rename one that is still open.
void aplicarEsquema(const QString& fichero)
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    platform::db::Transaction transaccion(conexion);
    for (const char* recurso : guiones)
        conexion.executeScript(leerGuion(QString::fromLatin1(recurso)));
    // Stamped after the last script has succeeded and before the commit, so the number vouches for
    // a complete schema.
    conexion.setSchemaVersion(versionEsquema);
    transaccion.commit();
    conexion.close();
}

} // namespace

QString leerGuion(const QString& recurso)
{
    QFile fichero(recurso);
    if (!fichero.open(QIODevice::ReadOnly))
        throw platform::Error(
            platform::errors::FileNotFound,
            QStringLiteral("No se ha podido leer el guion %1: %2").arg(recurso, fichero.errorString()));
    return QString::fromUtf8(fichero.readAll());
}

void crearBaseDeDatos(const QString& fichero)
{
    // An early refusal that saves the build. The rename in terminar still guards against a file
    // that appears under this name in the meantime.
    if (QFileInfo::exists(fichero))
        throw platform::Error(platform::errors::FileAlreadyExists,
                              QStringLiteral("La base de datos %1 ya existe").arg(fichero));
    FicheroEnObras enObras(fichero);
    aplicarEsquema(enObras.ruta());
    enObras.terminar(fichero);
}

std::span<const platform::db::RequiredTable> tablasDelEsquema()
{
    return modDefinicion::tablasDelEsquema();
}

QStringList tablas()
{
    QStringList nombres;
    nombres.reserve(qsizetype(tablasDelEsquema().size()));
    for (const platform::db::RequiredTable& tabla : tablasDelEsquema())
        nombres.append(QString::fromUtf8(tabla.name));
    return nombres;
}

namespace {

// SQLite gives 0 for a file that was never stamped. A query without rows counts as the current
// version.
int versionDe(platform::db::Connection& conexion)
{
    const auto version = conexion.query(QStringLiteral("PRAGMA user_version"));
    return version.isEmpty() ? versionEsquema : version.first().value(0).toInt();
}

// The comparison is case-sensitive: a table called "config" would not be found.
bool tieneConfig(platform::db::Connection& conexion)
{
    return !conexion
                .query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :nombre"),
                       {{QStringLiteral(":nombre"), QStringLiteral("Config")}})
                .isEmpty();
}

} // namespace

VersionDeLaBase versionDeLaBase(platform::db::Connection& conexion)
{
    // The order of the tests matters: a matching number returns before any other query, and a
    // database without Config is never called earlier or later, whatever its number.
    const int version = versionDe(conexion);
    if (version == versionEsquema || !tieneConfig(conexion))
        return VersionDeLaBase::Actual;
    if (version > versionEsquema)
        return VersionDeLaBase::Posterior;
    // An empty answer from faltaEnEsquema means nothing is missing. So 0 with every column gives
    // SinNumero, while 0 with one column missing falls through to Anterior.
    if (version == 0 && !faltaEnEsquema(conexion))
        return VersionDeLaBase::SinNumero;
    return VersionDeLaBase::Anterior;
}

void registrarVersion(platform::db::Connection& conexion)
{
    conexion.setSchemaVersion(versionEsquema);
}

QString notaVersionRegistrada(const QString& fichero)
{
    return QStringLiteral("La base de datos '%1' no indicaba su versión pero tiene todas las tablas y columnas de "
                          "esta: se le ha vuelto a poner la versión %2.")
        .arg(fichero)
        .arg(versionEsquema);
}

std::optional<QString> faltaEnEsquema(platform::db::Connection& conexion)
{
    return modDefinicion::faltaEnEsquema(conexion);
}

} // namespace database
