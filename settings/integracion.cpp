#include "settings/integracion.h"

#include "base/ventanaEditor.h"
#include "settings/frmAddModCosteReferencia.h"
#include "settings/frmConfiguracion.h"
#include "shell/frmMenu.h"

#include <QTabWidget>

void integrarConfiguracion(frmMenu& menu)
{
    registroVentanas::registrar(QStringLiteral("frmConfiguracion"),
                                [] { return std::make_unique<frmConfiguracion>(); });
    registroVentanas::registrar(QStringLiteral("frmAddModCosteReferencia"),
                                [] { return std::make_unique<frmAddModCosteReferencia>(); });
    menu.conectarAccion(QStringLiteral("mnu_Configuracion"), [&menu] { mostrarConfiguracion(menu); });
}

QWidget* mostrarConfiguracion(frmMenu& menu, int pestana)
{
    QWidget* ventana = menu.gestorVentanas().abrirOActivar<frmConfiguracion>(QStringLiteral("frmConfiguracion"));
    if (ventana && pestana >= 0) {
        if (auto* pestanas = ventana->findChild<QTabWidget*>(QStringLiteral("mst_1")))
            pestanas->setCurrentIndex(pestana);
    }
    return ventana;
}
