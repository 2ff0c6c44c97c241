/*
 * Converts doubles to decimal-comma text and back by working on strings of digits instead of
 * binary arithmetic. The rounding functions first turn away values that are not finite, then share
 * redondeado, which splits a value into sign, whole digits and decimals; each caller reassembles
 * those pieces as a double, a count of hundredths or grouped text. texto bypasses that rounding
 * and lets the number of decimals vary, and textoDeValor hands floating-point values to it. leer
 * goes the opposite way, rewriting typed text with a decimal point so that the C locale can parse
 * it.
 */
#include "base/formatoNumeros.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace formatoNumeros {

namespace {

// A double holds any decimal of up to 15 significant digits faithfully, so cutting there drops the
// binary noise and keeps what was typed.
constexpr int cifrasSignificativas = 15;

// A value written out in decimal, rounded to a number of places: the digits before the comma
// (without leading zeros, "0" at least) and exactly that many after it.
struct Decimal
{
    // Taken from the sign bit before rounding, so it can be true while all the digits are zero.
    bool negativo = false;
    QString entero;
    QString fraccion;

    bool esCero() const
    {
        const auto soloCeros = [](const QString& cifras) {
            return std::all_of(cifras.cbegin(), cifras.cend(), [](QChar c) { return c == QLatin1Char('0'); });
        };
        return soloCeros(entero) && soloCeros(fraccion);
    }
};

// Adds one unit in the last place of a string of digits; a carry out of the first digit adds a
// digit in front.
QString sumarUno(QString cifras)
{
    for (qsizetype i = cifras.size() - 1; i >= 0; --i) {
        if (cifras[i] != QLatin1Char('9')) {
            cifras[i] = QChar(cifras[i].unicode() + 1);
            return cifras;
        }
        cifras[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + cifras;
}

// valor must be finite: the parsing below relies on the exponent part of the scientific text.
Decimal redondeado(double valor, int decimales)
{
    decimales = std::max(decimales, 0);
    Decimal resultado;
    resultado.negativo = std::signbit(valor);
    // The value cut to 15 significant digits, "d.dddddddddddddde±x".
    const QString cientifico = QString::number(std::fabs(valor), 'e', cifrasSignificativas - 1);
    const qsizetype e = cientifico.indexOf(QLatin1Char('e'));
    const QString cifras = cientifico.left(e).remove(QLatin1Char('.'));
    // How many digits stand before the comma; zero or less means zeros follow it first: 0.05 is
    // 5e-02, which gives -1 and the decimals "05...".
    const int antesDeLaComa = cientifico.mid(e + 1).toInt() + 1;

    QString entero;
    QString fraccion;
    if (antesDeLaComa <= 0) {
        entero = QStringLiteral("0");
        fraccion = QString(-antesDeLaComa, QLatin1Char('0')) + cifras;
    } else if (antesDeLaComa >= cifras.size()) {
        entero = cifras + QString(antesDeLaComa - cifras.size(), QLatin1Char('0'));
    } else {
        entero = cifras.left(antesDeLaComa);
        fraccion = cifras.mid(antesDeLaComa);
    }

    if (fraccion.size() <= decimales) {
        fraccion += QString(decimales - fraccion.size(), QLatin1Char('0'));
    } else {
        // The sign is held apart, so rounding the digits up moves a negative value away from zero
        // too.
        const bool haciaArriba = fraccion[decimales] >= QLatin1Char('5');
        fraccion.truncate(decimales);
        if (haciaArriba) {
            // Joined so that a carry crosses the comma: 9.995 to two places makes "999" into
            // "1000", split again as "10" and "00".
            const QString juntas = sumarUno(entero + fraccion);
            entero = juntas.left(juntas.size() - decimales);
            fraccion = juntas.right(decimales);
        }
    }
    while (entero.size() > 1 && entero.front() == QLatin1Char('0'))
        entero.remove(0, 1);
    resultado.entero = entero;
    resultado.fraccion = fraccion;
    return resultado;
}

} // namespace

double redondear(double valor, int decimales)
{
    if (!std::isfinite(valor))
        return valor;
    const Decimal d = redondeado(valor, decimales);
    const QString enC = d.entero + (d.fraccion.isEmpty() ? QString() : QLatin1Char('.') + d.fraccion);
    const double absoluto = QLocale::c().toDouble(enC);
    return d.negativo ? -absoluto : absoluto;
}

std::optional<qint64> centesimas(double valor, qint64 limite)
{
    // Far past any limit: the hundredths of such a value may not fit a 64-bit count.
    if (!std::isfinite(valor) || std::fabs(valor) >= 1e16)
        return std::nullopt;
    const Decimal d = redondeado(valor, 2);
    bool leido = false;
    // With exactly two decimals, joining the digits multiplies by 100: "1" and "01" read as 101.
    const qint64 absoluto = (d.entero + d.fraccion).toLongLong(&leido);
    if (!leido || absoluto > limite)
        return std::nullopt;
    return d.negativo ? -absoluto : absoluto;
}

QString formatear(double valor, int decimales)
{
    if (!std::isfinite(valor))
        return QString::number(valor);
    const Decimal d = redondeado(valor, decimales);
    QString agrupado;
    for (qsizetype i = 0; i < d.entero.size(); ++i) {
        if (i > 0 && (d.entero.size() - i) % 3 == 0)
            agrupado += QLatin1Char('.');
        agrupado += d.entero[i];
    }
    // A negative value that rounds to nothing loses its minus sign: -0.004 gives "0,00".
    QString resultado = (d.negativo && !d.esCero()) ? QStringLiteral("-") : QString();
    resultado += agrupado;
    if (!d.fraccion.isEmpty())
        resultado += QLatin1Char(',') + d.fraccion;
    return resultado;
}

QString formatearSinMillares(double valor, int decimales)
{
    // The grouped form uses the point for nothing but thousands.
    return formatear(valor, decimales).remove(QLatin1Char('.'));
}

QString texto(double valor)
{
    // Very large or very small values come out with an exponent, 1e15 as "1E+15", which leer does
    // not accept.
    QString resultado = QString::number(valor, 'g', cifrasSignificativas);
    resultado.replace(QLatin1Char('.'), QLatin1Char(','));
    resultado.replace(QLatin1Char('e'), QLatin1Char('E'));
    return resultado;
}

QString textoDeValor(const QVariant& valor)
{
    // Checked before the type, because a null value can still carry a numeric type and would
    // convert to 0.
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QString::number(valor.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return texto(valor.toDouble());
    default:
        return valor.toString();
    }
}

std::optional<double> leer(const QString& texto)
{
    static const QRegularExpression numero(QStringLiteral(R"(^\s*([+-]?)\s*(\d{1,3}(?:\.\d{3})+|\d*)(?:,(\d*))?\s*$)"));
    const QRegularExpressionMatch partes = numero.match(texto);
    // The pattern also matches a blank text, a lone sign or a lone comma; at least one digit is
    // required here.
    if (!partes.hasMatch() || (partes.captured(2).isEmpty() && partes.captured(3).isEmpty()))
        return std::nullopt;
    const QString entero = partes.captured(2).remove(QLatin1Char('.'));
    // Empty halves become "0": "-,5" is parsed as "-0.5" and "12," as "12.0".
    const QString enC = partes.captured(1) + (entero.isEmpty() ? QStringLiteral("0") : entero) + QLatin1Char('.')
        + (partes.captured(3).isEmpty() ? QStringLiteral("0") : partes.captured(3));
    bool leido = false;
    const double valor = QLocale::c().toDouble(enC, &leido);
    if (!leido || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

} // namespace formatoNumeros
