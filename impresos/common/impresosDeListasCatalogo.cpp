/*
 * Registers three callables in the session: one describes the window for a list, one gives the
 * code of its blank impreso and one turns that code into a print action. The catalogue is
 * consulted when they are called, not at registration.
 */
#include "impresos/common/impresosDeListasCatalogo.h"

#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/common/catalogoImpresos.h"
#include "impresos/common/impresosEnBlanco.h"

namespace impresosDeListasCatalogo {

namespace {

std::optional<impresosDeListas::VentanaImpreso> ventana(TipoLista tipoLista, TipoImpreso tipoImpreso)
{
    const catalogoImpresos::ImpresionDeLista hallada = catalogoImpresos::porLista(tipoLista, tipoImpreso);
    if (!hallada.impreso)
        return std::nullopt;
    const declaracionImpresos::Impresion& impresion = *hallada.impresion;
    // Ninguno is ruled out first, because two types that are both Ninguno would also compare
    // equal.
    const bool recibeTipoImpreso
        = impresion.tipoImpreso != TipoImpreso::Ninguno && impresion.tipoImpreso == impresion.lista.tipoImpreso;
    return impresosDeListas::VentanaImpreso {hallada.impreso->ventana, impresion.tituloAlta, impresion.tituloModificar,
                                             recibeTipoImpreso};
}

impresosDeListas::ImpresionEnBlanco
impresionEnBlanco(Sesion& sesion, const PartesSesion::Requerida<RegistroImpresos>& informes, qint16 codigo)
{
    const std::optional<impresosEnBlanco::ImpresoEnBlanco> impreso = impresosEnBlanco::impreso(codigo);
    // An impreso whose layout is not part of the program yet prints nothing.
    if (!impreso || !impresosEnBlanco::disponible(sesion, *impreso))
        return {};
    // The action holds its own copies of impreso and informes, so it can run after this function
    // has returned; the session is the one passed at the call.
    return [impreso = *impreso, informes](Sesion& sesion, QWidget* desde) {
        impresosEnBlanco::imprimir(sesion, *informes, desde, impreso);
    };
}

} // namespace

void registrar(Sesion& sesion, const PartesSesion::Requerida<RegistroImpresos>& informes)
{
    // The lambda keeps a reference to the session, so it must not be called once the session is
    // gone.
    sesion.registros().impresos.registrar({ventana, impresosEnBlanco::codigoDe, [&sesion, informes](qint16 codigo) {
                                               return impresionEnBlanco(sesion, informes, codigo);
                                           }});
}

} // namespace impresosDeListasCatalogo
