#pragma once

#include "base/importe.h"

#include <QString>

#include <optional>

// The amounts of a fee invoice: H the fees (the sum of its lines), I the VAT (rate over H),
// F = H + I, R the withholding (rate over H, none when the invoice has no withholding), T = F - R.
// Each amount is rounded to cents where it is computed, so every step works on the figures the
// user sees. Rates are fractions (16 % is 0.16).
namespace importesFactura {

// The longest text an amount box holds.
inline constexpr int LongitudMaxima = 20;

// The five amounts; an amount the invoice does not have (no fee line yet, a Null stored figure)
// is empty.
struct Cifras
{
    std::optional<Importe> H;
    std::optional<Importe> I;
    std::optional<Importe> F;
    std::optional<Importe> R;
    std::optional<Importe> T;

    friend bool operator==(const Cifras&, const Cifras&) = default;
};

// The amounts of a fee total; nullopt when one of them passes what an amount can hold.
std::optional<Cifras> calcular(Importe importe, double tipoIva, double tipoIrpf, bool sinRetencion);
// The withholding switched off: T gets R back and R becomes 0. Switched on: R is taken from H
// again and off T. nullopt when H, T or R is empty (only the tick changes).
std::optional<Cifras> cambiarRetencion(const Cifras& actuales, double tipoIrpf, bool sinRetencion);

// The amounts as their boxes show them: "#,##0.00", an empty amount as empty text, and R as the
// digit 0 alone when the invoice has no withholding.
struct Importes
{
    QString H;
    QString I;
    QString F;
    QString R;
    QString T;

    friend bool operator==(const Importes&, const Importes&) = default;
};
Importes mostrar(const Cifras& cifras, bool sinRetencion);

// True when a fee total keeps every amount within the boxes' length, with the withholding on and
// off alike.
bool cabe(Importe importe, double tipoIva, double tipoIrpf);

// The caption of a rate: "I.V.A." and 0.16 give "I.V.A. (16 %)"; the withholding's caption ends
// in " %) *".
QString tituloIva(double tipoIva);
QString tituloIrpf(double tipoIrpf);

// The total paid in words, its first letter in capitals: 1.010,00 gives "Mil diez euros".
// nullopt when the amount cannot be written out (no number, or a trillion or more).
std::optional<QString> enLetra(Importe totalAbonado);

} // namespace importesFactura
