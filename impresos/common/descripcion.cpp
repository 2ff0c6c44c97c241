/*
 * Copies an impreso's catalogue entry into a description of its own and picks from it the print
 * that a TipoImpreso asks for.
 */
#include "impresos/common/descripcion.h"

#include <algorithm>

Descripcion Descripcion::de(const QString& codigo)
{
    const declaracionImpresos::Impreso* impreso = catalogoImpresos::porCodigo(codigo);
    Q_ASSERT_X(impreso, "Descripcion::de", "no such impreso in the catalogue");
    // Where asserts are compiled out, an unknown code gets this far and yields an empty
    // description.
    if (!impreso)
        return {};
    return {.formulario = impreso->ventana,
            .tablasImpresion = impreso->tablasImpresion,
            .impresiones = impreso->impresiones,
            .tablaHistorico = impreso->tablaHistorico,
            .tablasPropias = impreso->tablasPropias,
            .claveTablasPropias = impreso->claveTablasPropias};
}

const declaracionImpresos::Impresion* Descripcion::impresion(TipoImpreso tipoImpreso) const
{
    if (impresiones.size() == 1)
        return &impresiones.first();
    const auto elegida = std::ranges::find(impresiones, tipoImpreso, &declaracionImpresos::Impresion::tipoImpreso);
    // The pointer leads into impresiones, so it must not outlive this object or a change to that
    // list.
    return elegida == impresiones.cend() ? nullptr : &*elegida;
}
