#include "impresos/certificates/frmSeleccionarTipoCoordinador.h"

#include "impresos/common/dialogoTipo.h"

#include <array>

using namespace Qt::StringLiterals;

namespace frmSeleccionarTipoCoordinador {

namespace {

// The dialog's options in their order, each with the pick list it opens.
constexpr std::array<DialogoTipo::OpcionLista, 2> Opciones {{
    {u"Arquitecto", TipoLista::Arquitectos, u"Buscar arquitecto"},
    {u"Arquitecto técnico", TipoLista::Aparejadores, u"Buscar arquitecto técnico"},
}};

} // namespace

DialogoTipo* mostrar(QWidget* aviso, const seleccion::Receptor& receptor)
{
    return DialogoTipo::mostrarListas(
        aviso, {u"frmSeleccionarTipoCoordinador"_s, u"Seleccione el tipo de coordinador"_s, u"opt_Coordinador"_s, {}},
        Opciones, OrigenSeleccion::ImpresoComunicadoCoordinador, receptor);
}

} // namespace frmSeleccionarTipoCoordinador
