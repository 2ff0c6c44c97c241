#include "impresos/certificates/frmSeleccionarTipoCoordinador.h"

#include "impresos/common/dialogoTipo.h"
#include "lists/frmBuscarSeleccionar.h"

#include <QPointer>

#include <array>

using namespace Qt::StringLiterals;

namespace frmSeleccionarTipoCoordinador {

DialogoTipo* mostrar(QWidget* aviso, const seleccion::Receptor& receptor)
{
    static const DialogoTipo::Definicion definicion {
        u"frmSeleccionarTipoCoordinador"_s,
        u"Seleccione el tipo de coordinador"_s,
        u"opt_Coordinador"_s,
        {u"Arquitecto"_s, u"Arquitecto técnico"_s},
    };
    const QPointer<QWidget> destino = aviso;
    return DialogoTipo::mostrar(aviso, definicion, [destino, receptor](int indice) {
        if (!destino)
            return;
        const bool aparejador = indice == 1;
        frmBuscarSeleccionar::abrir(destino,
                                    {aparejador ? TipoLista::Aparejadores : TipoLista::Arquitectos,
                                     aparejador ? u"Buscar arquitecto técnico"_s : u"Buscar arquitecto"_s,
                                     OrigenSeleccion::ImpresoComunicadoCoordinador, 0, receptor});
    });
}

} // namespace frmSeleccionarTipoCoordinador
