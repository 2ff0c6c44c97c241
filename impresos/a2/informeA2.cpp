#include "impresos/a2/informeA2.h"

#include "impresos/a2/hojaDocumentos.h"
#include "impresos/common/datosImpreso.h"
#include "platform/report/formatters.h"

using namespace Qt::StringLiterals;

namespace informeA2 {

QString ubicacion(const platform::db::Row& fila)
{
    QString texto;
    if (!fila.isNull(u"PRYDOM"_s))
        texto = datosImpreso::recortar(fila.text(u"PRYDOM"_s));
    for (const QString& columna : {u"CLIMUN"_s, u"CLIPRO"_s}) {
        if (!fila.isNull(columna))
            texto += u" - "_s + datosImpreso::recortar(fila.text(columna));
    }
    const QString recortado = datosImpreso::recortar(texto);
    if (recortado == u"-"_s || recortado == u"--"_s)
        return {};
    return texto;
}

bool esCero(const QVariant& valor)
{
    if (!valor.isValid())
        return false;
    bool numero = false;
    const double cantidad = datosImpreso::recortar(valor.toString()).toDouble(&numero);
    return numero && cantidad == 0;
}

void registrarFormatos(platform::report::FormatterRegistry& registro)
{
    registro.addFormatter(u"A2.ubicacion"_s, [](const platform::db::Row& fila) { return ubicacion(fila); });
    for (int numero = 1; numero <= hojaDocumentos::NumDocumentos; ++numero) {
        const QString columna = hojaDocumentos::columnaEjemplares(numero);
        registro.addCondition(u"A2.ejemplares"_s + columna,
                              [columna](const platform::db::Row& fila) { return !esCero(fila.value(columna)); });
    }
}

} // namespace informeA2
