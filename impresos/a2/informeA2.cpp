/*
 * Decides for each copy count whether the A2 layout prints it, and supplies the location line,
 * through registered callbacks that read the record passed to them.
 */
#include "impresos/a2/informeA2.h"

#include "impresos/a2/hojaDocumentos.h"
#include "impresos/common/bloqueProyecto.h"
#include "impresos/common/datosImpreso.h"
#include "platform/report/formatters.h"

using namespace Qt::StringLiterals;

namespace informeA2 {

bool esCero(const QVariant& valor)
{
    if (!valor.isValid())
        return false;
    bool numero = false;
    // Text that is not a number, empty text included, leaves numero false and so is not zero; "00"
    // reads as 0 and is.
    const double cantidad = datosImpreso::recortar(valor.toString()).toDouble(&numero);
    return numero && cantidad == 0;
}

void registrarFormatos(platform::report::FormatterRegistry& registro)
{
    registro.addFormatter(u"A2.ubicacion"_s,
                          [](const platform::db::Row& fila) { return bloqueProyecto::ubicacion(fila); });
    for (int numero = 1; numero <= hojaDocumentos::NumDocumentos; ++numero) {
        const QString columna = hojaDocumentos::columnaEjemplares(numero);
        // The lambda holds its own copy of columna, because it can be called after this iteration
        // has ended.
        registro.addCondition(u"A2.ejemplares"_s + columna,
                              [columna](const platform::db::Row& fila) { return !esCero(fila.value(columna)); });
    }
}

} // namespace informeA2
