#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Numbers as the program types and shows them, whatever the system's locale: a decimal comma and
// a thousands point. Rounding follows the decimal value the user sees, not its binary one: the value
// is first cut to 15 significant digits and then rounded half away from zero, so 1.005 gives 1,01
// although its binary value lies just below 1.005.
namespace formatoNumeros {

// valor rounded to decimales places (0 or more).
double redondear(double valor, int decimales);

// valor rounded to two places as redondear() rounds it, counted in hundredths: 1.005 gives 101,
// -0.045 gives -5. nullopt when the value is not finite or its hundredths pass limite.
std::optional<qint64> centesimas(double valor, qint64 limite);

// "#,##0.00" for decimales 2, "#,##0.0000" for 4: 1234.5 gives "1.234,50", -0.5 gives "-0,50".
QString formatear(double valor, int decimales = 2);

// "###0.00": the same without thousands points, 1234.5 gives "1234,50".
QString formatearSinMillares(double valor, int decimales = 2);

// A number written the plain way, without thousands separator and without trailing zeros, up to 15
// significant digits: 485 gives "485", 485.5 gives "485,5", 0.75 gives "0,75".
QString texto(double valor);

// The text of a column's value: Null gives the empty text, a number its plain text (as texto()),
// anything else its text as stored.
QString textoDeValor(const QVariant& valor);

// Reads a typed number: an optional sign, digits with an optional decimal comma (",5" and "12,"
// included) and thousands points only between groups of three digits ("1.234,5"); blanks around
// it are allowed. Anything else, the empty text included, gives std::nullopt.
std::optional<double> leer(const QString& texto);

} // namespace formatoNumeros
