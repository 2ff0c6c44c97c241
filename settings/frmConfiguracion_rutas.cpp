// The database folder and the two export folders, kept in "inicio.ini".

#include "base/gestorVentanas.h"
#include "base/modFunciones.h"
#include "base/procedimiento.h"
#include "settings/frmConfiguracion.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

namespace {

const QString Formulario = QStringLiteral("frmConfiguracion");

} // namespace

bool frmConfiguracion::escribirRuta(const modFunciones::ClaveIni& clave, const QString& ruta)
{
    if (modFunciones::escribirIni(clave, ruta))
        return true;
    procedimiento::aviso(QStringLiteral("No se ha podido escribir en el fichero de configuración \"")
                             + modFunciones::ficheroIni()
                             + QStringLiteral("\".\nPor favor, compruebe que se puede escribir en la carpeta "
                                              "del programa e inténtelo de nuevo"),
                         this);
    return false;
}

void frmConfiguracion::cmd_CambiarRutaExcel_Click()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_CambiarRutaExcel_Click"), [this] {
        const QString ruta = modFunciones::cambiarRuta(this, 2);
        if (!ruta.isEmpty() && escribirRuta(modFunciones::claveIni::rutaExcel, ruta))
            txt_RutaExcel->setPlainText(ruta);
    });
}

void frmConfiguracion::cmd_CambiarRutaPdf_Click()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_CambiarRutaPdf_Click"), [this] {
        const QString ruta = modFunciones::cambiarRuta(this, 3);
        if (!ruta.isEmpty() && escribirRuta(modFunciones::claveIni::rutaPdf, ruta))
            txt_RutaPdf->setPlainText(ruta);
    });
}

void frmConfiguracion::cmd_Cambiar_Click()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_Cambiar_Click"), [this] {
        if (!procedimiento::pregunta(
                QStringLiteral(
                    "Si cambia la ubicación de la base de datos, el programa se cerrará y deberá abrirlo de "
                    "nuevo para que los cambios tengan efecto. Para poder llevar a cabo esta operación ha de "
                    "cerrar todas las ventanas que tenga abiertas del programa (excepto la de configuración y "
                    "la propia del programa).\n¿Desea continuar con la operación?"),
                this))
            return;
        if (hayOtrasVentanasAbiertas()) {
            procedimiento::aviso(
                QStringLiteral("La operación no se puede llevar a cabo porque tiene ventanas del programa "
                               "abiertas. Antes de llevar a cabo de nuevo esta operación, por favor cierre "
                               "todas las pantallas abiertas del programa (excepto la de configuración y la "
                               "propia del programa)"),
                this);
            return;
        }
        const QString ruta = modFunciones::cambiarRuta(this, 1);
        if (ruta.isEmpty())
            return;
        // A folder without the database would only be found out at the next start, which would then
        // ask for the folder again.
        if (!QFileInfo(ruta + modFunciones::nombreBaseDatos).isFile()) {
            procedimiento::aviso(QStringLiteral("La carpeta seleccionada no contiene la base de datos del "
                                                "programa (\"")
                                     + modFunciones::nombreBaseDatos
                                     + QStringLiteral("\").\nPor favor, seleccione la carpeta en la que se "
                                                      "encuentra la base de datos"),
                                 this);
            return;
        }
        if (!escribirRuta(modFunciones::claveIni::ruta, ruta))
            return;
        txt_RutaBD->setPlainText(ruta);
        procedimiento::informacion(QStringLiteral("La ubicación de la base de datos se ha cambiado "
                                                  "satisfactoriamente.\nA continuación se cerrará el programa "
                                                  "para que los cambios tengan efecto."),
                                   this);
        // No window is asked anything on the way out: the connection string is set only at start-up.
        modFunciones::terminarPrograma();
    });
}

// Every window of the program other than the main window and this one: the child windows in the
// main window's client area, minimised ones included, and any window of its own on screen (the
// report preview, the editor). A child window that has been closed waits hidden for its deletion and
// no longer counts.
bool frmConfiguracion::hayOtrasVentanasAbiertas() const
{
    if (const GestorVentanas* gestor = GestorVentanas::de(this)) {
        const QList<QMdiSubWindow*> hijas = gestor->area().subWindowList();
        for (const QMdiSubWindow* hija : hijas) {
            if (!hija->isHidden() && hija->widget() != this)
                return true;
        }
    }
    const QWidgetList propias = QApplication::topLevelWidgets();
    for (const QWidget* ventana : propias) {
        if (ventana == window() || !ventana->isVisible() || GestorVentanas::de(ventana))
            continue;
        const Qt::WindowType tipo = ventana->windowType();
        if (tipo == Qt::Popup || tipo == Qt::ToolTip || tipo == Qt::SplashScreen || tipo == Qt::Desktop)
            continue;
        return true;
    }
    return false;
}
