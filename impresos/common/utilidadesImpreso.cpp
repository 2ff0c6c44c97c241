/*
 * Shows a fixed failure warning and writes dates out in Spanish words.
 */
#include "impresos/common/utilidadesImpreso.h"

#include "base/procedimiento.h"

#include <QLocale>
#include <QWidget>

namespace impresos {

void avisoOperacionFallida(QWidget* ventana)
{
    procedimiento::aviso(
        QStringLiteral("La operación no se ha podido realizar correctamente.\nPor favor, inténtelo de nuevo"), ventana);
}

QString fechaLarga(const QDate& fecha)
{
    // Fixed locale: the month name stays Spanish whatever the system's language, and the day
    // carries no leading zero.
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    return QStringLiteral("%1 de %2 de %3")
        .arg(fecha.day())
        .arg(espanol.monthName(fecha.month(), QLocale::LongFormat))
        .arg(fecha.year());
}

} // namespace impresos
