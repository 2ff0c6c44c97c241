#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <compare>
#include <optional>

// An amount of money in exact cents, the way the program reads, rounds and writes it whatever the
// system's locale: a decimal comma and a thousands point. Every amount is rounded to cents once,
// where it is read or computed, as the program always rounded its figures (the value cut to 15
// significant digits, then halves away from zero: 0,045 gives 0,05, -0,045 gives -0,05); from
// there on sums and differences are exact. An amount lies within ±Maximo; anything past it is
// refused where it is read or rounded, never cut into another figure.
class Importe
{
public:
    // 999.999.999.999.999,99: past every amount box. Like every figure of the program, an amount
    // keeps 15 significant digits: one of more is rounded at the fifteenth where it is read.
    static constexpr qint64 MaximoCentimos = 99'999'999'999'999'999;

    constexpr Importe() = default;
    static constexpr Importe deCentimos(qint64 centimos) { return Importe(centimos); }

    // valor rounded to cents; nullopt when it is not finite or lies past the limit.
    static std::optional<Importe> redondear(double valor);
    // A typed amount: an optional sign, digits with an optional decimal comma (",5" and "12,"
    // included) and thousands points only between groups of three ("1.234,5"), blanks around
    // it allowed; rounded to cents. nullopt for anything else, the empty text, or past the limit.
    static std::optional<Importe> leer(const QString& texto);

    constexpr qint64 centimos() const { return m_centimos; }
    // The amount times a rate (0.16 for 16 %), rounded to cents; nullopt past the limit.
    std::optional<Importe> por(double tipo) const { return redondear(double(m_centimos) / 100 * tipo); }

    // The amount as a statement parameter: its exact cents, which the bind stores as the amount
    // columns hold amounts (a REAL of euros: 1234,50 is 1234.5). And back: a stored amount (a
    // number, or a text written the program's way) rounded to cents; nullopt for Null or a value
    // that is no amount.
    QVariant parametro() const;
    static std::optional<Importe> guardado(const QVariant& valor);

    // "#,##0.00": 1.234,50; -0,05; 0,00.
    QString formatear() const;
    // "###0.00", also written "0.00": 1234,50.
    QString formatearSinMillares() const;

    constexpr Importe operator+(Importe otro) const { return Importe(m_centimos + otro.m_centimos); }
    constexpr Importe operator-(Importe otro) const { return Importe(m_centimos - otro.m_centimos); }
    constexpr Importe operator-() const { return Importe(-m_centimos); }
    constexpr Importe& operator+=(Importe otro) { return *this = *this + otro; }
    constexpr Importe& operator-=(Importe otro) { return *this = *this - otro; }
    friend constexpr auto operator<=>(Importe, Importe) = default;

private:
    constexpr explicit Importe(qint64 centimos)
        : m_centimos(centimos)
    { }

    qint64 m_centimos = 0;
};
