#include "impresos/fees/importesFactura.h"

#include "impresos/fees/clsNumToText.h"
#include "shell/formatoNumeros.h"

namespace importesFactura {

namespace {

QString formatear(double valor)
{
    return formatoNumeros::formatear(valor, 2);
}

// R is the digit 0 alone when there is no withholding.
const QString SinRetencion = QStringLiteral("0");

} // namespace

std::optional<double> leer(const QString& texto)
{
    return formatoNumeros::leer(texto.trimmed());
}

std::optional<Importes> calcular(const QString& importe, double tipoIva, double tipoIrpf, bool sinRetencion)
{
    const std::optional<double> total = leer(importe);
    if (!total)
        return std::nullopt;
    Importes importes;
    importes.H = formatear(*total);
    const double h = *leer(importes.H);
    importes.I = formatear(h * tipoIva);
    importes.F = formatear(h + *leer(importes.I));
    importes.R = sinRetencion ? SinRetencion : formatear(h * tipoIrpf);
    importes.T = formatear(*leer(importes.F) - *leer(importes.R));
    return importes;
}

std::optional<Retencion> cambiarRetencion(const Importes& actuales, double tipoIrpf, bool sinRetencion)
{
    const std::optional<double> h = leer(actuales.H);
    const std::optional<double> t = leer(actuales.T);
    const std::optional<double> r = leer(actuales.R);
    if (!h || !t || !r)
        return std::nullopt;
    if (sinRetencion)
        return Retencion {SinRetencion, formatear(*t + *r)};
    const QString nuevaR = formatear(*h * tipoIrpf);
    return Retencion {nuevaR, formatear(*t - *leer(nuevaR))};
}

bool cabe(double importe, double tipoIva, double tipoIrpf)
{
    const QString texto = formatear(importe);
    for (const bool sinRetencion : {false, true}) {
        const std::optional<Importes> importes = calcular(texto, tipoIva, tipoIrpf, sinRetencion);
        if (!importes)
            return false;
        for (const QString* cifra : {&importes->H, &importes->I, &importes->F, &importes->R, &importes->T}) {
            if (cifra->size() > LongitudMaxima)
                return false;
        }
    }
    return true;
}

QString tituloIva(double tipoIva)
{
    return QStringLiteral("I.V.A. (") + formatoNumeros::texto(tipoIva * 100) + QStringLiteral(" %)");
}

QString tituloIrpf(double tipoIrpf)
{
    return QStringLiteral("RETENCIÓN I.R.P.F. (*) (") + formatoNumeros::texto(tipoIrpf * 100) + QStringLiteral(" %) *");
}

std::optional<QString> enLetra(const QString& totalAbonado)
{
    QString numero = totalAbonado;
    numero.remove(u'.');
    std::optional<QString> letra
        = clsNumToText::Numero2Letra(numero, 0, 2, QStringLiteral("euro"), QStringLiteral("céntimo"), true, true);
    if (!letra)
        return std::nullopt;
    if (!letra->isEmpty())
        (*letra)[0] = letra->at(0).toUpper();
    return letra;
}

} // namespace importesFactura
