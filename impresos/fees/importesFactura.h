#pragma once

#include <QString>

#include <optional>

// The amounts of a fee invoice, worked out from the texts of its boxes the way the window shows
// them: every step reads the rounded "#,##0.00" figures of the boxes it depends on. H the fees,
// I the VAT (rate over H), F = H + I, R the withholding (rate over H, "0" when there is none),
// T = F - R. Rates are fractions (16 % is 0.16).
namespace importesFactura {

// The longest text an amount box holds.
inline constexpr int LongitudMaxima = 20;

struct Importes
{
    QString H;
    QString I;
    QString F;
    QString R;
    QString T;

    friend bool operator==(const Importes&, const Importes&) = default;
};

// A box's amount text as a number: decimal comma, thousands points; nullopt when empty or no
// number.
std::optional<double> leer(const QString& texto);

// The five amounts for the fee total's text; nullopt when it is empty or no number (the boxes are
// then emptied).
std::optional<Importes> calcular(const QString& importe, double tipoIva, double tipoIrpf, bool sinRetencion);

// The withholding switched off: T gets R back and R becomes "0". Switched on: R is taken from H
// again and off T. nullopt when H, T or R is empty (only the tick changes).
struct Retencion
{
    QString R;
    QString T;
};
std::optional<Retencion> cambiarRetencion(const Importes& actuales, double tipoIrpf, bool sinRetencion);

// True when a fee total keeps every amount within the boxes' length, with the withholding on and
// off alike.
bool cabe(double importe, double tipoIva, double tipoIrpf);

// The caption of a rate: "I.V.A." and 0.16 give "I.V.A. (16 %)"; the withholding's caption ends
// in " %) *".
QString tituloIva(double tipoIva);
QString tituloIrpf(double tipoIrpf);

// The total paid in words, its first letter in capitals: "1.010,00" gives "Mil diez euros".
// nullopt when the amount cannot be written out (no number, or a trillion or more).
std::optional<QString> enLetra(const QString& totalAbonado);

} // namespace importesFactura
