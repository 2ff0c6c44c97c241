#include "basedatos.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"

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
    explicit FicheroEnObras(const QString& destino)
        : m_ruta(destino + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128).left(12)
                 + QStringLiteral(".tmp"))
    {
        QFile fichero(m_ruta);
        if (!fichero.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QString motivo = fichero.errorString();
            m_ruta.clear();
            throw platform::Error(platform::errors::PathFileAccess,
                                  QStringLiteral("No se ha podido crear la base de datos %1: %2").arg(destino, motivo));
        }
    }
    ~FicheroEnObras()
    {
        if (!m_ruta.isEmpty()) {
            QFile::remove(m_ruta);
            QFile::remove(m_ruta + QStringLiteral("-journal"));
        }
    }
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

void aplicarEsquema(const QString& fichero)
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    platform::db::Transaction transaccion(conexion);
    for (const char* recurso : guiones)
        conexion.executeScript(leerGuion(QString::fromLatin1(recurso)));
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
    if (QFileInfo::exists(fichero))
        throw platform::Error(platform::errors::FileAlreadyExists,
                              QStringLiteral("La base de datos %1 ya existe").arg(fichero));
    FicheroEnObras enObras(fichero);
    aplicarEsquema(enObras.ruta());
    enObras.terminar(fichero);
}

QStringList tablas()
{
    return {
        QStringLiteral("OTROS"),
        QStringLiteral("CLIENTES"),
        QStringLiteral("REPRESENTANTES"),
        QStringLiteral("PROVINCIAS"),
        QStringLiteral("PROVINCIAS_BRENIX"),
        QStringLiteral("Proyectos_A"),
        QStringLiteral("Arquitectos_Proyecto"),
        QStringLiteral("Autores_Proyecto"),
        QStringLiteral("Aparejadores_Proyecto"),
        QStringLiteral("Constructores_Proyecto"),
        QStringLiteral("Config"),
        QStringLiteral("Costes"),
        QStringLiteral("datosA2"),
        QStringLiteral("A2"),
        QStringLiteral("datosA1B2"),
        QStringLiteral("A1B2"),
        QStringLiteral("datosA3"),
        QStringLiteral("A3"),
        QStringLiteral("datosA4A5"),
        QStringLiteral("A4"),
        QStringLiteral("A5"),
        QStringLiteral("datosB1B3B4"),
        QStringLiteral("Detalle_Factura_Honorarios"),
        QStringLiteral("B1B3B4"),
        QStringLiteral("datosB4"),
        QStringLiteral("B4"),
        QStringLiteral("datosCERTIFICADO"),
        QStringLiteral("CERTIFICADO"),
        QStringLiteral("datosCOORDINADOR_SEGURIDAD_Y_SALUD"),
        QStringLiteral("COORDINADOR_SEGURIDAD_Y_SALUD"),
        QStringLiteral("datosFinObra"),
        QStringLiteral("FinObra"),
        QStringLiteral("datosCOMUNICADO_DIRECCION_Y_COORDINADOR"),
        QStringLiteral("DirectoresObra_Impreso"),
        QStringLiteral("DirectoresDeEjecucion_Impreso"),
        QStringLiteral("CoordinadorSS_Impreso"),
        QStringLiteral("COMUNICADO_DIRECCION_Y_COORDINADOR"),
        QStringLiteral("DirectoresObra_Tmp"),
        QStringLiteral("DirectoresDeEjecucion_Tmp"),
        QStringLiteral("CoordinadoresSS_Tmp"),
        QStringLiteral("Contratos"),
    };
}

namespace {

int versionDe(platform::db::Connection& conexion)
{
    const auto version = conexion.query(QStringLiteral("PRAGMA user_version"));
    return version.isEmpty() ? versionEsquema : version.first().value(0).toInt();
}

bool tieneConfig(platform::db::Connection& conexion)
{
    return !conexion
                .query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :nombre"),
                       {{QStringLiteral(":nombre"), QStringLiteral("Config")}})
                .isEmpty();
}

// The scripts of the schema alone, as one: the reference data says nothing of tables and columns.
QString guionDelEsquema()
{
    QString guion;
    for (const char* recurso : guiones) {
        const QString nombre = QString::fromLatin1(recurso);
        if (nombre.startsWith(u":/database/schema/"))
            guion += leerGuion(nombre) + u'\n';
    }
    return guion;
}

} // namespace

VersionDeLaBase versionDeLaBase(platform::db::Connection& conexion)
{
    const int version = versionDe(conexion);
    if (version == versionEsquema || !tieneConfig(conexion))
        return VersionDeLaBase::Actual;
    if (version > versionEsquema)
        return VersionDeLaBase::Posterior;
    if (version == 0 && !faltaEnEsquema(conexion))
        return VersionDeLaBase::SinNumero;
    return VersionDeLaBase::Anterior;
}

void registrarVersion(platform::db::Connection& conexion)
{
    conexion.setSchemaVersion(versionEsquema);
}

std::optional<QString> faltaEnEsquema(platform::db::Connection& conexion)
{
    const platform::db::TableColumns debe = platform::db::tableColumnsOfScript(guionDelEsquema());
    const platform::db::TableColumns tiene = platform::db::tableColumns(conexion);
    for (const QString& tabla : tablas()) {
        const auto presentes = tiene.constFind(tabla.toCaseFolded());
        if (presentes == tiene.cend())
            return QStringLiteral("le falta la tabla '%1'").arg(tabla);
        for (const QString& columna : debe.value(tabla.toCaseFolded())) {
            if (!presentes->contains(columna, Qt::CaseInsensitive))
                return QStringLiteral("a la tabla '%1' le falta la columna '%2'").arg(tabla, columna);
        }
    }
    return std::nullopt;
}

} // namespace database
