/*
 * Turns a decimal number held as text into Spanish words. The digits are split by a regular
 * expression and never pass through floating point; the whole part and the decimals then take the
 * same path, each with its own unit and gender. The helpers nest by size, millions over thousands
 * over hundreds over tens, and each returns an empty string for zero so that its caller can leave
 * that part out. Only enLetra, at the top, turns a zero into a word.
 */
#include "impresos/fees/clsNumToText.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace clsNumToText {

namespace {

constexpr quint64 Billon = 1'000'000'000'000ULL;

// Index 1 is empty because the word for one depends on gender and comes from uno().
const std::array<const char*, 10> Unidades
    = {"", "", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
const std::array<const char*, 10> Decenas
    = {"", "diez", "veinte", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
// From 2 up these are stems: centenas adds "os" or "as" to agree with the unit.
const std::array<const char*, 10> Centenas = {"",         "ciento",    "doscient",  "trescient", "cuatrocient",
                                              "quinient", "seiscient", "setecient", "ochocient", "novecient"};
const std::array<const char*, 6> OnceAQuince = {"diez", "once", "doce", "trece", "catorce", "quince"};

QString uno(bool masculino)
{
    return masculino ? QStringLiteral("un") : QStringLiteral("una");
}

QString unidad(int u, bool masculino)
{
    return u == 1 ? uno(masculino) : QString::fromLatin1(Unidades[std::size_t(u)]);
}

// 0 to 99; empty for 0.
QString decenas(int n, bool masculino)
{
    // Multiples of ten leave first, so the later branches can count on a nonzero unit digit.
    const int t = n / 10;
    const int u = n % 10;
    if (t == 0)
        return unidad(u, masculino);
    if (u == 0)
        return QString::fromLatin1(Decenas[std::size_t(t)]);
    if (n <= 15)
        return QString::fromLatin1(OnceAQuince[std::size_t(n - 10)]);
    // Only 16 to 19 get here: 17 joins "dieci" and "siete", while 16 needs a written accent and is
    // spelled whole.
    if (t == 1)
        return u == 6 ? QStringLiteral("dieciséis") : QStringLiteral("dieci") + unidad(u, masculino);
    if (t == 2) {
        // The cases listed carry an accent that joining "veinti" to the unit would lose; 21 also
        // has a feminine form.
        switch (u) {
        case 1:
            return masculino ? QStringLiteral("veintiún") : QStringLiteral("veintiuna");
        case 2:
            return QStringLiteral("veintidós");
        case 3:
            return QStringLiteral("veintitrés");
        case 6:
            return QStringLiteral("veintiséis");
        default:
            return QStringLiteral("veinti") + unidad(u, masculino);
        }
    }
    return QString::fromLatin1(Decenas[std::size_t(t)]) + QStringLiteral(" y ") + unidad(u, masculino);
}

// 0 to 999; empty for 0.
QString centenas(int n, bool masculino)
{
    // Only an exact hundred is "cien"; 101 goes on to "ciento un" or "ciento una".
    if (n == 100)
        return QStringLiteral("cien");
    const int h = n / 100;
    QStringList partes;
    if (h == 1)
        partes << QStringLiteral("ciento");
    else if (h > 1)
        partes << QString::fromLatin1(Centenas[std::size_t(h)])
                + (masculino ? QStringLiteral("os") : QStringLiteral("as"));
    const QString resto = decenas(n % 100, masculino);
    if (!resto.isEmpty())
        partes << resto;
    return partes.join(u' ');
}

// 0 to 999 999; a thousand alone reads "mil", never "un mil".
QString miles(int n, bool masculino)
{
    QStringList partes;
    // The thousands count takes the unit's gender too: 200 000 is "doscientas mil" for a feminine
    // unit.
    const int m = n / 1000;
    if (m == 1)
        partes << QStringLiteral("mil");
    else if (m > 1)
        partes << centenas(m, masculino) + QStringLiteral(" mil");
    const QString resto = centenas(n % 1000, masculino);
    if (!resto.isEmpty())
        partes << resto;
    return partes.join(u' ');
}

// 0 to 10^12 - 1. Millions are masculine whatever the unit ("doscientos un millones de pesetas").
QString enLetra(quint64 valor, bool masculino)
{
    if (valor == 0)
        return QStringLiteral("cero");
    QStringList partes;
    // Below 10^12 the quotient stays under a million, so it fits an int and the range of miles.
    // For example, 2 001 500 splits into 2 and 1500 and reads "dos millones mil quinientos".
    const int millones = int(valor / 1'000'000);
    if (millones == 1)
        partes << QStringLiteral("un millón");
    else if (millones > 1)
        partes << miles(millones, true) + QStringLiteral(" millones");
    const QString resto = miles(int(valor % 1'000'000), masculino);
    if (!resto.isEmpty())
        partes << resto;
    return partes.join(u' ');
}

// The unit word, trimmed, in the plural unless the value is exactly one: a final vowel (a, e, i,
// o, u, unaccented) takes "s", anything else "es".
QString pluralizar(quint64 valor, const QString& palabra)
{
    const QString limpia = palabra.trimmed();
    if (limpia.isEmpty() || valor == 1)
        return limpia;
    // The early return above ensures there is a last character to look at.
    static const QString vocales = QStringLiteral("aeiouAEIOU");
    return limpia + (vocales.contains(limpia.back()) ? QStringLiteral("s") : QStringLiteral("es"));
}

// Digits without leading zeros as a value below 10^12, or nullopt.
std::optional<quint64> valorDe(const QString& digitos)
{
    int inicio = 0;
    while (inicio < digitos.size() && digitos.at(inicio) == u'0')
        ++inicio;
    // Leading zeros are not counted, and twelve digits cannot overflow quint64. Text that is empty
    // or all zeros gives 0.
    if (digitos.size() - inicio > 12)
        return std::nullopt;
    return inicio == digitos.size() ? 0 : digitos.mid(inicio).toULongLong();
}

// Words, then the unit; "de" joins a unit to a whole number of millions ("un millón de euros").
QString conUnidad(const QString& palabras, quint64 valor, const QString& palabraUnidad)
{
    const QString unidadEscrita = pluralizar(valor, palabraUnidad);
    if (unidadEscrita.isEmpty())
        return palabras;
    // The words themselves show whether anything follows the millions: 2 000 000 ends in
    // "millones" and takes "de", 2 000 500 does not.
    const bool millones = palabras.endsWith(u"millón") || palabras.endsWith(u"millones");
    return palabras + (millones ? QStringLiteral(" de ") : QStringLiteral(" ")) + unidadEscrita;
}

} // namespace

std::optional<QString> Numero2Letra(const QString& numero, int ancho, int decimales, const QString& unidad,
                                    const QString& unidadDecimal, bool masculino, bool masculinoDecimal)
{
    static const QRegularExpression forma(QStringLiteral("^(-?)([0-9]*)(?:,([0-9]*))?$"));
    QString texto = numero.trimmed();
    texto.remove(u'.');
    // An empty number counts as zero; anything else needs a digit.
    if (texto.isEmpty())
        texto = QStringLiteral("0");
    const QRegularExpressionMatch partes = forma.match(texto);
    // Both digit groups may be empty in the pattern, so a lone "-" or "," matches and is refused
    // here; ",5" passes with a whole part of zero.
    if (!partes.hasMatch() || (partes.captured(2).isEmpty() && partes.captured(3).isEmpty()))
        return std::nullopt;
    const std::optional<quint64> entero = valorDe(partes.captured(2));
    if (!entero || *entero >= Billon)
        return std::nullopt;
    // Padding on the right keeps the place value: with 2 decimals, "5" becomes "50" and reads as
    // fifty, while "05" stays five. The last argument cuts surplus digits, and a negative count is
    // taken as 0.
    const QString digitosDecimales = partes.captured(3).leftJustified(qMax(decimales, 0), u'0', true);
    const std::optional<quint64> decimal = valorDe(digitosDecimales);
    if (!decimal)
        return std::nullopt;

    QString resultado = conUnidad(enLetra(*entero, masculino), *entero, unidad);
    if (*decimal > 0)
        resultado += QStringLiteral(" con ") + conUnidad(enLetra(*decimal, masculinoDecimal), *decimal, unidadDecimal);
    // The sign stays with a whole part of zero: "menos cero euros con cincuenta céntimos".
    if (!partes.captured(1).isEmpty() && (*entero > 0 || *decimal > 0))
        resultado.prepend(QStringLiteral("menos "));
    // Words longer than ancho are cut to fit.
    if (ancho > 0)
        resultado = resultado.leftJustified(ancho, u' ', true);
    return resultado;
}

} // namespace clsNumToText
