#include "impresos/fees/informeB3.h"

#include "base/formatoNumeros.h"
#include "base/importe.h"
#include "platform/report/formatters.h"

using namespace Qt::StringLiterals;

namespace informeB3 {

namespace {

// A value as text: a text unchanged, a number plainly (1234,5; 600); nullopt when empty or Null.
std::optional<QString> texto(const platform::db::Row& fila, const QString& columna)
{
    const QString valor = formatoNumeros::textoDeValor(fila.value(columna));
    return valor.isEmpty() ? std::nullopt : std::optional<QString>(valor);
}

// A value read as an amount: a number as it is, a text with the decimal comma and thousands
// points; rounded to cents.
std::optional<Importe> cantidad(const platform::db::Row& fila, const QString& columna)
{
    return Importe::guardado(fila.value(columna));
}

} // namespace

std::optional<QString> ejercicio(const platform::db::Row& fila)
{
    if (fila.isNull(u"FECHA"_s))
        return std::nullopt;
    return fila.text(u"FECHA"_s).trimmed().right(4);
}

std::optional<QString> importe(const platform::db::Row& fila)
{
    const std::optional<QString> valor = texto(fila, u"IMPORTE"_s);
    return valor ? std::optional<QString>(*valor + u"€"_s) : std::nullopt;
}

std::optional<QString> retencion(const platform::db::Row& fila)
{
    const std::optional<QString> valor = texto(fila, u"IRPF"_s);
    return valor ? std::optional<QString>(*valor + u"€"_s) : std::nullopt;
}

std::optional<QString> liquido(const platform::db::Row& fila)
{
    if (!texto(fila, u"IMPORTE"_s) || !texto(fila, u"IRPF"_s))
        return std::nullopt;
    const std::optional<Importe> total = cantidad(fila, u"IMPORTE"_s);
    const std::optional<Importe> retenido = cantidad(fila, u"IRPF"_s);
    if (!total || !retenido)
        return std::nullopt;
    return (*total - *retenido).formatear() + u"€"_s;
}

void registrarFormatos(platform::report::FormatterRegistry& registro)
{
    registro.addFormatter(u"B3.ejercicio"_s, ejercicio);
    registro.addFormatter(u"B3.importe"_s, importe);
    registro.addFormatter(u"B3.retencion"_s, retencion);
    registro.addFormatter(u"B3.liquido"_s, liquido);
}

} // namespace informeB3
