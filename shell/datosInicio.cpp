/*
 * Finds which tax rates table Config lacks and fills them with the defaults: tiposFaltantes() only
 * reads, and its answer tells completarTipos() what to write.
 */
#include "shell/datosInicio.h"

#include "platform/db/connection.h"

namespace datosInicio {

TiposFaltantes tiposFaltantes(platform::db::Connection& bd)
{
    const platform::db::Rows filas = bd.query(QStringLiteral("SELECT IVA, IRPF FROM Config"));
    if (filas.isEmpty())
        return {true, true, true};
    // A rate counts as missing only when it is NULL; a stored 0 is kept.
    return {false, filas.first().isNull(QStringLiteral("IVA")), filas.first().isNull(QStringLiteral("IRPF"))};
}

void completarTipos(platform::db::Connection& bd, const TiposFaltantes& faltan)
{
    platform::db::Transaction transaccion(bd);
    if (faltan.sinFila) {
        bd.execute(QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (:IVA, :IRPF)"),
                   {{QStringLiteral(":IVA"), ivaPorDefecto}, {QStringLiteral(":IRPF"), irpfPorDefecto}});
    } else {
        // With faltan = {false, true, false} only IVA is written, as 16; the WHERE clause leaves
        // rows that already have a rate alone.
        if (faltan.iva)
            bd.execute(QStringLiteral("UPDATE Config SET IVA = :IVA WHERE IVA IS NULL"),
                       {{QStringLiteral(":IVA"), ivaPorDefecto}});
        if (faltan.irpf)
            bd.execute(QStringLiteral("UPDATE Config SET IRPF = :IRPF WHERE IRPF IS NULL"),
                       {{QStringLiteral(":IRPF"), irpfPorDefecto}});
    }
    transaccion.commit();
}

} // namespace datosInicio
