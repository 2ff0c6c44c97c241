#include "impresos/a3/informeA3.h"

#include "impresos/a3/calculoA3.h"
#include "platform/report/formatters.h"

using namespace Qt::StringLiterals;

namespace informeA3 {

bool moduloVisible(const platform::db::Row& fila, int uso)
{
    const QVariant& valor = fila.value(u"USO"_s + QString::number(uso));
    // Null is not the empty text: only a use that is exactly empty hides its module.
    return !valor.isValid() || valor.isNull() || !valor.toString().isEmpty();
}

QString ubicacion(const platform::db::Row& fila)
{
    QString texto;
    if (!fila.isNull(u"PRYDOM"_s))
        texto = fila.text(u"PRYDOM"_s).trimmed();
    for (const QString& columna : {u"CLIMUN"_s, u"CLIPRO"_s}) {
        if (!fila.isNull(columna))
            texto += u" - "_s + fila.text(columna).trimmed();
    }
    const QString recortado = texto.trimmed();
    return recortado == u"-"_s || recortado == u"--"_s ? QString() : texto;
}

void registrarFormatos(platform::report::FormatterRegistry& registro)
{
    registro.addFormatter(u"A3.ubicacion"_s, [](const platform::db::Row& fila) { return ubicacion(fila); });
    for (int uso = 1; uso <= calculoA3::NumFilas; ++uso)
        registro.addCondition(u"A3.modulo"_s + QString::number(uso),
                              [uso](const platform::db::Row& fila) { return moduloVisible(fila, uso); });
}

} // namespace informeA3
