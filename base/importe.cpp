/*
 * Turns typed text, doubles and stored values into cents, and cents back into text or a statement
 * parameter. Text and stored values both end in redondear(), so one place applies the rounding and
 * the limit. The two written forms differ only in the flag passed to escribir().
 */
#include "base/importe.h"

#include "base/formatoNumeros.h"
#include "platform/db/decimal.h"

namespace {

QString escribir(qint64 centimos, bool millares)
{
    const bool negativo = centimos < 0;
    // The limit keeps the magnitude far from the one value that has no positive counterpart.
    const QString cifras = QString::number(negativo ? -centimos : centimos).rightJustified(3, u'0');
    // The padding to three digits leaves at least one here: 5 cents is "005", written 0,05.
    const QString entero = cifras.left(cifras.size() - 2);
    QString resultado = negativo ? QStringLiteral("-") : QString();
    for (qsizetype i = 0; i < entero.size(); ++i) {
        // A point precedes a digit when a multiple of three remain: in "1234", i = 1 leaves 3,
        // giving 1.234.
        if (millares && i > 0 && (entero.size() - i) % 3 == 0)
            resultado += u'.';
        resultado += entero.at(i);
    }
    return resultado + u',' + cifras.right(2);
}

} // namespace

std::optional<Importe> Importe::redondear(double valor)
{
    const std::optional<qint64> centesimas = formatoNumeros::centesimas(valor, MaximoCentimos);
    return centesimas ? std::optional<Importe>(Importe(*centesimas)) : std::nullopt;
}

std::optional<Importe> Importe::leer(const QString& texto)
{
    // Read as the program has always read a number, so that a typed figure rounds as it did.
    const std::optional<double> valor = formatoNumeros::leer(texto);
    return valor ? redondear(*valor) : std::nullopt;
}

QString Importe::formatear() const
{
    return escribir(m_centimos, true);
}

QString Importe::formatearSinMillares() const
{
    return escribir(m_centimos, false);
}

QVariant Importe::parametro() const
{
    return QVariant::fromValue(platform::db::Decimal {m_centimos, 2});
}

std::optional<Importe> Importe::guardado(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return std::nullopt;
    // A stored number counts euros, so 1234.5 becomes 123450 cents; other types are parsed as
    // text.
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return redondear(valor.toDouble());
    default:
        return leer(valor.toString());
    }
}
