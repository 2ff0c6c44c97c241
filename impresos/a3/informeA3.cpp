#include "impresos/a3/informeA3.h"

#include "impresos/a3/calculoA3.h"
#include "impresos/common/bloqueProyecto.h"
#include "platform/report/formatters.h"

using namespace Qt::StringLiterals;

namespace informeA3 {

bool moduloVisible(const platform::db::Row& fila, int uso)
{
    const QVariant& valor = fila.value(u"USO"_s + QString::number(uso));
    // Null is not the empty text: only a use that is exactly empty hides its module.
    return !valor.isValid() || valor.isNull() || !valor.toString().isEmpty();
}

void registrarFormatos(platform::report::FormatterRegistry& registro)
{
    registro.addFormatter(u"A3.ubicacion"_s,
                          [](const platform::db::Row& fila) { return bloqueProyecto::ubicacion(fila); });
    for (int uso = 1; uso <= calculoA3::NumFilas; ++uso)
        registro.addCondition(u"A3.modulo"_s + QString::number(uso),
                              [uso](const platform::db::Row& fila) { return moduloVisible(fila, uso); });
}

} // namespace informeA3
