#include "impresos/certificates/informeCertificado.h"

#include "platform/report/formatters.h"

using namespace Qt::StringLiterals;

namespace informeCertificado {

QString pie(const platform::db::Row& fila)
{
    return u"En %1, a %2"_s.arg(fila.text(u"Lugar"_s), fila.text(u"Fecha"_s));
}

void registrarFormatos(platform::report::FormatterRegistry& registro)
{
    registro.addFormatter(u"Certificados.pie"_s, [](const platform::db::Row& fila) { return pie(fila); });
}

} // namespace informeCertificado
