/*
 * Compares a text with its reference file and describes the first line that differs. An empty
 * result means success in both modes, comparing and regenerating.
 */
#include "tests/support/referencia.h"

#include <QFile>
#include <QStringList>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

bool escribir(const QString& ruta, const QString& texto)
{
    QFile fichero(ruta);
    return fichero.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichero.write(texto.toUtf8()) >= 0;
}

} // namespace

QString diferenciaConReferencia(const QString& referencia, const QString& salida, const QString& obtenido)
{
    // Only the value 1 regenerates; an unset variable reads as 0 and compares.
    if (qEnvironmentVariableIntValue("PLANORA_REGENERATE") == 1) {
        if (!escribir(referencia, obtenido))
            return u"Cannot write the reference "_s + referencia;
        qWarning("Reference %s written: review it before keeping it", qPrintable(referencia));
        return {};
    }
    // Written before the reference is opened, so the output is there to look at even when no
    // reference exists yet.
    escribir(salida, obtenido);
    QFile fichero(referencia);
    if (!fichero.open(QIODevice::ReadOnly))
        return u"No reference %1 (PLANORA_REGENERATE=1 writes it; the output is in %2)"_s.arg(referencia, salida);
    const QString esperado = QString::fromUtf8(fichero.readAll());
    if (esperado == obtenido)
        return {};
    const QStringList esperadas = esperado.split(u'\n');
    const QStringList obtenidas = obtenido.split(u'\n');
    qsizetype linea = 0;
    while (linea < std::min(esperadas.size(), obtenidas.size()) && esperadas.at(linea) == obtenidas.at(linea))
        ++linea;
    return u"%1 differs at line %2:\n- %3\n+ %4\n(whole output in %5)"_s.arg(referencia)
        .arg(linea + 1)
        .arg(esperadas.value(linea, u"<end>"_s), obtenidas.value(linea, u"<end>"_s), salida);
}

void compararConReferencia(const QString& carpeta, const QString& salidas, const QString& nombre,
                           const QString& obtenido)
{
    const QString diferencia = diferenciaConReferencia(carpeta + u'/' + nombre, salidas + u'/' + nombre, obtenido);
    // On a failure this returns from the helper only; the calling test function goes on unless it
    // checks for itself.
    QVERIFY2(diferencia.isEmpty(), qPrintable(diferencia));
}

} // namespace testsupport
