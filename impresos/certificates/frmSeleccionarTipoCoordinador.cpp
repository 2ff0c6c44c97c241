#include "impresos/certificates/frmSeleccionarTipoCoordinador.h"

#include "impresos/common/dialogoTipo.h"
#include "lists/frmBuscarSeleccionar.h"

#include <QPointer>

#include <array>

using namespace Qt::StringLiterals;

namespace frmSeleccionarTipoCoordinador {

namespace {

// The dialog's options in their order, each with the pick list it opens.
struct Opcion
{
    const char16_t* titulo;
    TipoLista tipoLista;
    const char16_t* tituloLista;
};

constexpr std::array<Opcion, 2> Opciones {{
    {u"Arquitecto", TipoLista::Arquitectos, u"Buscar arquitecto"},
    {u"Arquitecto técnico", TipoLista::Aparejadores, u"Buscar arquitecto técnico"},
}};

} // namespace

DialogoTipo* mostrar(QWidget* aviso, const seleccion::Receptor& receptor)
{
    static const DialogoTipo::Definicion definicion = [] {
        DialogoTipo::Definicion leida {
            u"frmSeleccionarTipoCoordinador"_s, u"Seleccione el tipo de coordinador"_s, u"opt_Coordinador"_s, {}};
        for (const Opcion& opcion : Opciones)
            leida.opciones.append(QString::fromUtf16(opcion.titulo));
        return leida;
    }();
    const QPointer<QWidget> destino = aviso;
    return DialogoTipo::mostrar(aviso, definicion, [destino, receptor](int indice) {
        if (!destino)
            return;
        const Opcion& opcion = Opciones.at(std::size_t(indice));
        frmBuscarSeleccionar::abrir(destino,
                                    {opcion.tipoLista, QString::fromUtf16(opcion.tituloLista),
                                     OrigenSeleccion::ImpresoComunicadoCoordinador, 0, receptor});
    });
}

} // namespace frmSeleccionarTipoCoordinador
