/*
 * Extracts a PDF's text by running pdftotext, and returns either the text with leido set or an
 * error message.
 */
#include "tests/support/textopdf.h"

#include <QProcess>
#include <QStandardPaths>

namespace testsupport {

TextoPdf leerTextoPdf(const QString& pdf, const QStringList& opciones)
{
    TextoPdf lectura;
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        lectura.error = QStringLiteral("pdftotext (poppler-utils) is not installed: run scripts/deps");
        return lectura;
    }
    QProcess lector;
    // The final "-" makes pdftotext write to standard output instead of a file.
    lector.start(pdftotext, opciones + QStringList {pdf, QStringLiteral("-")});
    // A process that never started or runs past the default 30 seconds fails the first test; a
    // crash or a non-zero exit code fails the others.
    if (!lector.waitForFinished() || lector.exitStatus() != QProcess::NormalExit || lector.exitCode() != 0) {
        lectura.error = QStringLiteral("pdftotext could not read %1: %2")
                            .arg(pdf, QString::fromLocal8Bit(lector.readAllStandardError()));
        return lectura;
    }
    lectura.leido = true;
    lectura.texto = QString::fromUtf8(lector.readAllStandardOutput());
    return lectura;
}

} // namespace testsupport
