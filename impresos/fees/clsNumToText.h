#pragma once

#include <QString>

#include <optional>

// Amounts written out in Spanish words, as invoices print them: "mil diez euros", "un euro con
// veintiún céntimos". Pure: no state, no logging, no widgets.
namespace clsNumToText {

// The number numero in words followed by its unit and, when its first decimales decimal digits are
// not all zero, "con", those digits in words and the decimal unit. numero has digits, an optional
// leading minus sign and a decimal comma; thousands points are ignored. Further decimal digits are
// dropped (12,567 with 2 decimals reads as 12,56). The units are given in the singular and take the
// plural unless the part is worth exactly one; masculino and masculinoDecimal give each part's
// gender ("una peseta", "doscientas pesetas"). With ancho above 0 the words are left-aligned in a
// text of exactly that many characters. nullopt when numero is not a number or its whole part has
// more than twelve digits.
std::optional<QString> Numero2Letra(const QString& numero, int ancho, int decimales, const QString& unidad,
                                    const QString& unidadDecimal, bool masculino, bool masculinoDecimal);

} // namespace clsNumToText
