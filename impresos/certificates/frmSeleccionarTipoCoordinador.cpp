#include "impresos/certificates/frmSeleccionarTipoCoordinador.h"

#include "impresos/common/dialogoTipo.h"
#include "lists/frmBuscarSeleccionar.h"

#include <QPointer>

#include <array>

using namespace Qt::StringLiterals;

namespace frmSeleccionarTipoCoordinador {

DialogoTipo* mostrar(QWidget* aviso)
{
    static const DialogoTipo::Definicion definicion {
        u"frmSeleccionarTipoCoordinador"_s,
        u"Seleccione el tipo de coordinador"_s,
        u"opt_Coordinador"_s,
        {u"Arquitecto"_s, u"Arquitecto técnico"_s},
    };
    const QPointer<QWidget> destino = aviso;
    return DialogoTipo::mostrar(aviso, definicion, [destino](int indice) {
        static const std::array<PeticionSeleccion, 2> peticiones {{
            {u"ARQUITECTOS"_s, u"SELECCIONAR_EN_IMPRESO_CDC"_s, u"Buscar arquitecto"_s,
             u"FRMDATOSIMPRESOCDC_COORDINADOR"_s},
            {u"APAREJADORES"_s, u"SELECCIONAR_EN_IMPRESO_CDC"_s, u"Buscar arquitecto técnico"_s,
             u"FRMDATOSIMPRESOCDC_COORDINADOR"_s},
        }};
        if (destino)
            frmBuscarSeleccionar::abrir(destino, peticiones.at(std::size_t(indice == 1 ? 1 : 0)), destino);
    });
}

} // namespace frmSeleccionarTipoCoordinador
