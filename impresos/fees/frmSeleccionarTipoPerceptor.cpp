/*
 * Offers the perceptor kinds in a shared type dialog, which gets the caller's receiver along with
 * them.
 */
#include "impresos/fees/frmSeleccionarTipoPerceptor.h"

#include "impresos/common/dialogoTipo.h"

#include <array>

using namespace Qt::StringLiterals;

namespace frmSeleccionarTipoPerceptor {

namespace {

// Each entry holds the option's caption, the list it leads to and that list's title, so the three
// must be changed together: "Contratistas" leads to a list titled "Buscar constructor".
constexpr std::array<DialogoTipo::OpcionLista, 4> Opciones {{
    {u"Arquitecto", TipoLista::Arquitectos, u"Buscar arquitecto"},
    {u"Arquitecto técnico", TipoLista::Aparejadores, u"Buscar arquitecto técnico"},
    {u"Contratistas", TipoLista::Contratistas, u"Buscar constructor"},
    {u"Clientes", TipoLista::Clientes, u"Buscar cliente"},
}};

} // namespace

void mostrar(QWidget* certificado, const seleccion::Receptor& receptor)
{
    DialogoTipo::mostrarListas(
        certificado, {u"frmSeleccionarTipoPerceptor"_s, u"Seleccione el tipo de perceptor"_s, u"opt_Perceptor"_s, {}},
        Opciones, OrigenSeleccion::ImpresoB4PropioPerceptor, receptor);
}

} // namespace frmSeleccionarTipoPerceptor
