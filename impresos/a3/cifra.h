#pragma once

#include <QString>

#include <optional>

namespace calculoA3 {

// A figure of form A3 as its box shows it: the text, which is what is stored and printed (a text
// cut to its box, or one pasted that is no number, included), and the number that text reads as
// (formatoNumeros::leer), when it reads as one. The text is read once, when the figure is made, so
// that the number always is the one of the text shown. A figure stands for its box's text: it is
// made from a text and gives it back without a call.
class Cifra
{
public:
    Cifra() = default;
    Cifra(const QString& texto);

    // The figure of a number, formatted "#,##0.00" (decimales 2) or "#,##0.0000" (4).
    static Cifra de(double numero, int decimales = 2);

    const QString& texto() const { return m_texto; }
    operator const QString&() const { return m_texto; }

    const std::optional<double>& numero() const { return m_numero; }
    bool esNumero() const { return m_numero.has_value(); }
    // True when the text is empty or blank.
    bool vacia() const;

    // The figure in its display format when it reads as a number (as de()); any other figure, the
    // empty one included, as it is.
    Cifra conFormato(int decimales) const;

    void clear() { *this = {}; }

    friend bool operator==(const Cifra& una, const Cifra& otra) { return una.m_texto == otra.m_texto; }
    friend bool operator==(const Cifra& cifra, const QString& texto) { return cifra.m_texto == texto; }

private:
    QString m_texto;
    std::optional<double> m_numero;
};

} // namespace calculoA3
