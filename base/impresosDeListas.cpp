#include "base/impresosDeListas.h"

#include <utility>

namespace impresosDeListas {

namespace {

Registro& registrado()
{
    static Registro registro;
    return registro;
}

} // namespace

void registrar(Registro registro)
{
    registrado() = std::move(registro);
}

std::optional<VentanaImpreso> ventana(TipoLista tipoLista, TipoImpreso tipoImpreso)
{
    const Registro& registro = registrado();
    return registro.ventana ? registro.ventana(tipoLista, tipoImpreso) : std::nullopt;
}

std::optional<qint16> codigoEnBlanco(TipoLista tipoLista, TipoImpreso tipoImpreso)
{
    const Registro& registro = registrado();
    return registro.codigoEnBlanco ? registro.codigoEnBlanco(tipoLista, tipoImpreso) : std::nullopt;
}

ImpresionEnBlanco impresionEnBlanco(qint16 codigo)
{
    const Registro& registro = registrado();
    return registro.impresionEnBlanco ? registro.impresionEnBlanco(codigo) : ImpresionEnBlanco();
}

} // namespace impresosDeListas
