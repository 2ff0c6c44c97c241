#include "updater/modArranque.h"

#include "platform/ui/dialogservice.h"
#include "platform/ui/singleinstance.h"
#include "updater/frmPrincipal.h"
#include "updater/modActualizacion.h"

#include <QApplication>

namespace modArranque {

int ejecutar(const QString& carpetaActualizador)
{
    // The lock Planora takes at its start; the updater keeps it until it ends.
    platform::ui::SingleInstance programa(modActualizacion::ficheroPrograma);
    if (!programa.tryLock()) {
        platform::ui::message(QStringLiteral("El programa PlanoraBrenix está abierto en este equipo. Ciérrelo y "
                                             "vuelva a ejecutar la actualización.\nNo se ha modificado nada."),
                              platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation, QStringLiteral("Aviso"));
        return 1;
    }
    // A run that ended early in the installation the window proposes is finished or undone first.
    const auto recuperacion = modActualizacion::recuperar(modActualizacion::carpetaInstalacionPorDefecto());
    if (const auto mensaje = modActualizacion::mensajeDeRecuperacion(recuperacion))
        platform::ui::dialogs().message(nullptr, *mensaje);
    frmPrincipal ventana(carpetaActualizador);
    ventana.show();
    return QApplication::exec();
}

} // namespace modArranque
