// The start-up compaction of a database of 100,000 projects that has seen deletions, done as the
// start-up window does it (exclusive access, integrity check, VACUUM), against the sqlite3 shell
// compacting a copy of the same file: bench_compactacion [folder to keep the files in].
#include "database/basedatos.h"
#include "platform/db/exclusive.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <limits>

#include <sqlite3.h>

namespace {

constexpr int FilasFinales = 100000;
constexpr int Repeticiones = 5;

void ejecutar(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
}

// Half as many rows again as will stay, every third one deleted afterwards: the free pages and
// half-empty pages that years of use leave behind, which the compaction has to rebuild.
void rellenar(const QString& fichero)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(fichero).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    ejecutar(db, "BEGIN");
    sqlite3_stmt* insertar = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Proyectos_A (EXPNUM, EXPREF, Trabajo, Emplazamiento, Municipio, Provincia, "
                       "CLINOM, EXPFV) VALUES (?1, ?2, ?3, ?4, 'Sant Cugat del Vallès', 'Barcelona', ?5, ?6)",
                       -1, &insertar, nullptr);
    const int total = FilasFinales / 2 * 3;
    for (int i = 0; i < total; ++i) {
        const QByteArray numero = QStringLiteral("%1/%2").arg(2000 + i % 25).arg(i, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray referencia = QStringLiteral("REF-%1").arg(i).toUtf8();
        const QByteArray trabajo = QStringLiteral("Vivienda unifamiliar aislada número %1").arg(i).toUtf8();
        const QByteArray emplazamiento = QStringLiteral("Carrer de la Riera, %1").arg(i % 200 + 1).toUtf8();
        const QByteArray cliente = QStringLiteral("Cliente número %1").arg(i % 3000).toUtf8();
        const QByteArray visado = QDate(2000, 1, 1).addDays((i * 37) % 9000).toString(Qt::ISODate).toUtf8();
        int columna = 0;
        for (const QByteArray* texto : {&numero, &referencia, &trabajo, &emplazamiento, &cliente, &visado})
            sqlite3_bind_text(insertar, ++columna, texto->constData(), int(texto->size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insertar) != SQLITE_DONE)
            qFatal("%s", sqlite3_errmsg(db));
        sqlite3_reset(insertar);
    }
    sqlite3_finalize(insertar);
    ejecutar(db, "DELETE FROM Proyectos_A WHERE rowid % 3 = 0");
    ejecutar(db, "COMMIT");
    sqlite3_close(db);
}

void copiar(const QString& origen, const QString& destino)
{
    QFile::remove(destino);
    if (!QFile::copy(origen, destino))
        qFatal("No se puede copiar %s", qPrintable(origen));
}

double milisegundos(const QElapsedTimer& reloj)
{
    return double(reloj.nsecsElapsed()) / 1e6;
}

// As the start-up window compacts: exclusive access, integrity check, VACUUM, connection closed.
double compactarComoElPrograma(const QString& fichero)
{
    QElapsedTimer reloj;
    reloj.start();
    {
        platform::db::ExclusiveAccess acceso(fichero);
        acceso.compact();
    }
    return milisegundos(reloj);
}

// The reference: "sqlite3 file VACUUM", or SQLite's own VACUUM through its C API where the shell
// is not installed.
double compactarConSqlite(const QString& fichero, const QString& shell)
{
    QElapsedTimer reloj;
    reloj.start();
    if (!shell.isEmpty()) {
        QProcess proceso;
        proceso.start(shell, {fichero, QStringLiteral("VACUUM")});
        if (!proceso.waitForFinished(-1) || proceso.exitCode() != 0)
            qFatal("sqlite3 VACUUM: %s", proceso.readAllStandardError().constData());
    } else {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(fichero).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        ejecutar(db, "VACUUM");
        sqlite3_close(db);
    }
    return milisegundos(reloj);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication aplicacion(argc, argv);
    QTextStream salida(stdout);
    QTemporaryDir temporal;
    const QString carpeta
        = argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/' : temporal.path() + u'/';
    QDir().mkpath(carpeta);
    const QString origen = carpeta + QStringLiteral("origen.db");
    const QString nuestro = carpeta + QStringLiteral("compactada.db");
    const QString referencia = carpeta + QStringLiteral("referencia.db");
    QFile::remove(origen);
    database::crearBaseDeDatos(origen);
    rellenar(origen);

    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // Best of several runs, alternating, each on a fresh copy: the machine is shared and noisy.
    double mejorNuestro = std::numeric_limits<double>::max();
    double mejorReferencia = std::numeric_limits<double>::max();
    for (int vez = 0; vez < Repeticiones; ++vez) {
        copiar(origen, nuestro);
        mejorNuestro = std::min(mejorNuestro, compactarComoElPrograma(nuestro));
        copiar(origen, referencia);
        mejorReferencia = std::min(mejorReferencia, compactarConSqlite(referencia, shell));
    }

    const QString referenciaTexto
        = shell.isEmpty() ? QStringLiteral("VACUUM por la API de SQLite") : QStringLiteral("sqlite3 fichero VACUUM");
    salida << "Compactación al iniciar, " << FilasFinales << " proyectos tras borrar un tercio; tiempo de reloj, "
           << "la mejor de " << Repeticiones << " veces\n"
           << QStringLiteral("  fichero:              %1 KB, compactado %2 KB (referencia %3 KB)\n")
                  .arg(QFileInfo(origen).size() / 1024)
                  .arg(QFileInfo(nuestro).size() / 1024)
                  .arg(QFileInfo(referencia).size() / 1024)
           << QStringLiteral("  %1: %2 ms\n").arg(referenciaTexto, -20).arg(mejorReferencia, 0, 'f', 1)
           << QStringLiteral("  como el programa:     %1 ms (%2 veces)\n")
                  .arg(mejorNuestro, 0, 'f', 1)
                  .arg(mejorNuestro / mejorReferencia, 0, 'f', 2)
           << QStringLiteral("RATIO\tstart-up compaction, %1 rows\t%2\t%3\t%4\twithin 1.2x %5\n")
                  .arg(FilasFinales)
                  .arg(mejorNuestro, 0, 'f', 1)
                  .arg(mejorReferencia, 0, 'f', 1)
                  .arg(mejorNuestro / mejorReferencia, 0, 'f', 2)
                  .arg(shell.isEmpty() ? QStringLiteral("SQLite VACUUM") : QStringLiteral("sqlite3 file VACUUM"));
    return 0;
}
