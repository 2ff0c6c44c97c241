/*
 * Turns columns of the current row into the joined and titled texts of the end-of-works layouts.
 * The functions take plain values, and registrarFormatos ties them to column names.
 */
#include "impresos/certificates/informeFinObra.h"

#include "impresos/common/datosImpreso.h"
#include "platform/report/formatters.h"

using namespace Qt::StringLiterals;

namespace informeFinObra {

QString textoUnido(const QVariant& primero, const QVariant& segundo)
{
    QString texto;
    if (primero.isValid())
        texto = datosImpreso::recortar(primero.toString());
    if (segundo.isValid())
        texto += u" - "_s + datosImpreso::recortar(segundo.toString());
    // A missing first value and a blank second leave " - ", which trims to a dash and becomes
    // empty. "Soria" with a blank second value stays "Soria - ".
    if (datosImpreso::recortar(texto) == u"-"_s)
        return {};
    return texto;
}

QString textoCopiado(const QVariant& valor)
{
    return valor.isValid() ? valor.toString() : QString();
}

std::optional<QString> textoNombres(const QVariant& probados, const QVariant& mostrados)
{
    if (!probados.isValid() || datosImpreso::recortar(probados.toString()).isEmpty())
        return std::nullopt;
    // Only a comma makes the plural: "Ana, Luis" gains ", Arquitectos", while "Ana" gains ",
    // Arquitecto".
    const QString sufijo = probados.toString().contains(u',') ? u", Arquitectos"_s : u", Arquitecto"_s;
    return textoCopiado(mostrados) + sufijo;
}

void registrarFormatos(platform::report::FormatterRegistry& registro)
{
    registro.addFormatter(u"FinObra.municipioProvincia"_s, [](const platform::db::Row& fila) {
        return textoUnido(fila.value(u"PRYMUN"_s), fila.value(u"CLIPRO"_s));
    });
    registro.addFormatter(u"FinObra.aparejadores"_s,
                          [](const platform::db::Row& fila) { return textoCopiado(fila.value(u"APANOM"_s)); });
    registro.addFormatter(u"FinObra.arquitectos"_s, [](const platform::db::Row& fila) {
        // One column serves as both the tested and the shown names here.
        return textoNombres(fila.value(u"ARQSNOM"_s), fila.value(u"ARQSNOM"_s));
    });
}

} // namespace informeFinObra
