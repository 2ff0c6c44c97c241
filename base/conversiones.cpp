#include "base/conversiones.h"

#include "platform/core/error.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace modFunciones {

qint16 aEntero16(const QString& texto)
{
    // Blanks around the number and between the sign and the digits are allowed; the decimal
    // separator is the comma, and halves go to the even neighbour.
    static const QRegularExpression numero(QStringLiteral(R"(^\s*([+-]?)\s*(\d*)(?:,(\d*))?\s*$)"));
    const QRegularExpressionMatch partes = numero.match(texto);
    if (!partes.hasMatch() || (partes.captured(2).isEmpty() && partes.captured(3).isEmpty()))
        throw platform::Error(platform::errors::TypeMismatch, QStringLiteral("No coinciden los tipos"));

    const QString enCifras = partes.captured(1)
        + (partes.captured(2).isEmpty() ? QStringLiteral("0") : partes.captured(2)) + QLatin1Char('.')
        + (partes.captured(3).isEmpty() ? QStringLiteral("0") : partes.captured(3));
    // The pattern leaves only numbers that are too large to read as a failed conversion.
    bool leido = false;
    const double valor = std::nearbyint(QLocale::c().toDouble(enCifras, &leido));
    if (!leido || !std::isfinite(valor) || valor < std::numeric_limits<qint16>::min()
        || valor > std::numeric_limits<qint16>::max())
        throw platform::Error(platform::errors::Overflow, QStringLiteral("Desbordamiento"));
    return static_cast<qint16>(valor);
}

} // namespace modFunciones
