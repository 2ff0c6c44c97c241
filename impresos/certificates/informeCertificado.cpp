/*
 * Supplies a report's footer line and the tests that tell whether an architect slot is filled,
 * both worked out from the current row and registered by name for layouts to call.
 */
#include "impresos/certificates/informeCertificado.h"

#include "impresos/common/hojasArquitectos.h"
#include "platform/report/formatters.h"

using namespace Qt::StringLiterals;

namespace informeCertificado {

QString pie(const platform::db::Row& fila)
{
    return u"En %1, a %2"_s.arg(fila.text(u"Lugar"_s), fila.text(u"Fecha"_s));
}

bool arquitectoEnHueco(const platform::db::Row& fila, int hueco)
{
    return !fila.isNull(u"ARQ%1NOM"_s.arg(hueco));
}

void registrarFormatos(platform::report::FormatterRegistry& registro)
{
    registro.addFormatter(u"Certificados.pie"_s, [](const platform::db::Row& fila) { return pie(fila); });
    // Each condition holds its own copy of hueco, so "CSS.arquitecto2" keeps testing ARQ2NOM after
    // the loop ends.
    for (int hueco = 1; hueco <= hojasArquitectos::ArquitectosPorHoja; ++hueco)
        registro.addCondition(u"CSS.arquitecto%1"_s.arg(hueco),
                              [hueco](const platform::db::Row& fila) { return arquitectoEnHueco(fila, hueco); });
}

} // namespace informeCertificado
