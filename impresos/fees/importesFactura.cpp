/*
 * Works out the linked amounts of an invoice and turns them into box texts, captions and words.
 * calcular derives them all from the fee total, cambiarRetencion adjusts only R and T of existing
 * ones, and mostrar gives the texts whose length cabe measures. No state is kept between calls,
 * and a failed computation comes back as nullopt.
 */
#include "impresos/fees/importesFactura.h"

#include "base/formatoNumeros.h"
#include "impresos/fees/clsNumToText.h"

namespace importesFactura {

namespace {

QString texto(const std::optional<Importe>& importe)
{
    return importe ? importe->formatear() : QString();
}

} // namespace

std::optional<Cifras> calcular(Importe importe, double tipoIva, double tipoIrpf, bool sinRetencion)
{
    const std::optional<Importe> iva = importe.por(tipoIva);
    // Without withholding R is a real zero, not an empty amount, so T equals F. With it, 1000 at
    // 0.16 and 0.15 gives I 160, F 1160, R 150 and T 1010.
    const std::optional<Importe> irpf = sinRetencion ? Importe() : importe.por(tipoIrpf);
    if (!iva || !irpf)
        return std::nullopt;
    const Importe total = importe + *iva;
    return Cifras {importe, iva, total, irpf, total - *irpf};
}

std::optional<Cifras> cambiarRetencion(const Cifras& actuales, double tipoIrpf, bool sinRetencion)
{
    if (!actuales.H || !actuales.T || !actuales.R)
        return std::nullopt;
    Cifras cambiadas = actuales;
    if (sinRetencion) {
        // R is given back before it is cleared: T 1010 and R 150 become 1160 and 0.
        cambiadas.T = *actuales.T + *actuales.R;
        cambiadas.R = Importe();
        return cambiadas;
    }
    cambiadas.R = actuales.H->por(tipoIrpf);
    if (!cambiadas.R)
        return std::nullopt;
    // Expects a T with no withholding taken off yet: 1160 less 150 gives 1010.
    cambiadas.T = *actuales.T - *cambiadas.R;
    return cambiadas;
}

Importes mostrar(const Cifras& cifras, bool sinRetencion)
{
    // Without withholding R is written as the digit 0 alone.
    const QString r = sinRetencion && cifras.R ? QStringLiteral("0") : texto(cifras.R);
    return {texto(cifras.H), texto(cifras.I), texto(cifras.F), r, texto(cifras.T)};
}

bool cabe(Importe importe, double tipoIva, double tipoIrpf)
{
    for (const bool sinRetencion : {false, true}) {
        const std::optional<Cifras> cifras = calcular(importe, tipoIva, tipoIrpf, sinRetencion);
        if (!cifras)
            return false;
        const Importes textos = mostrar(*cifras, sinRetencion);
        for (const QString* cifra : {&textos.H, &textos.I, &textos.F, &textos.R, &textos.T}) {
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

std::optional<QString> enLetra(Importe totalAbonado)
{
    std::optional<QString> letra = clsNumToText::Numero2Letra(
        totalAbonado.formatearSinMillares(), 0, 2, QStringLiteral("euro"), QStringLiteral("céntimo"), true, true);
    if (!letra)
        return std::nullopt;
    // An empty text has no first letter, and at(0) on it would be out of range.
    if (!letra->isEmpty())
        (*letra)[0] = letra->at(0).toUpper();
    return letra;
}

} // namespace importesFactura
