/*
 * Passes a database through two runs of the sqlite3 tool, one writing it out as SQL and one
 * executing that SQL into the new file, and stops at the first failure.
 */
#include "tests/support/volcadoSqlite.h"

#include <QProcess>
#include <QStandardPaths>

namespace testsupport {

QString rehacerConVolcado(const QString& origen, const QString& destino)
{
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty())
        return QStringLiteral("the sqlite3 command-line tool is not installed");
    QProcess volcado;
    volcado.start(sqlite3, {origen, QStringLiteral(".dump")});
    if (!volcado.waitForFinished(60000) || volcado.exitStatus() != QProcess::NormalExit || volcado.exitCode() != 0)
        return QStringLiteral(".dump failed: ") + QString::fromUtf8(volcado.readAllStandardError());
    const QByteArray sql = volcado.readAllStandardOutput();

    QProcess carga;
    // With -bail the load ends at the first failing statement instead of going on with the rest of
    // the dump.
    carga.start(sqlite3, {QStringLiteral("-bail"), destino});
    if (!carga.waitForStarted(60000))
        return QStringLiteral("sqlite3 did not start");
    carga.write(sql);
    // End of input is what makes sqlite3 finish; without it the wait below would last its full 60
    // seconds.
    carga.closeWriteChannel();
    if (!carga.waitForFinished(60000) || carga.exitStatus() != QProcess::NormalExit || carga.exitCode() != 0)
        return QStringLiteral("loading the dump failed: ") + QString::fromUtf8(carga.readAllStandardError());
    return {};
}

} // namespace testsupport
