/*
 * Shows the three folders held in the ini file and lets the user replace each one. construir()
 * makes the boxes and buttons, cargar() fills the boxes, and each button picks a folder, writes it
 * through escribirRuta() and only then shows it, so a failed write leaves the old folder on
 * screen. The database folder passes more checks, because changing it closes the program:
 * hayOtrasVentanasAbiertas() first has to find nothing else open.
 */
#include "settings/carpetasPrograma.h"

#include "base/ficheroIni.h"
#include "base/finPrograma.h"
#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "base/selectorCarpetas.h"
#include "base/sesion.h"
#include "settings/camposConfiguracion.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Passed with the handler's own name to each procedimiento::ejecutar() call below.
const QString Formulario = QStringLiteral("frmConfiguracion");

} // namespace

CarpetasPrograma::CarpetasPrograma(Sesion& sesion, QWidget* parent)
    : QWidget(parent)
    , m_sesion(sesion)
{
    construir();
}

CarpetasPrograma::~CarpetasPrograma() = default;

void CarpetasPrograma::construir()
{
    // Builds one group and hands the new box and button back through the reference parameters. The
    // member pointers are null until this has run, and the connections below and cargar() depend
    // on them.
    const auto carpeta = [this](const QString& titulo, QPlainTextEdit*& caja, const char* nombreCaja,
                                QPushButton*& boton, const char* nombreBoton) {
        auto* grupo = new QGroupBox(this);
        auto* rejilla = new QGridLayout(grupo);
        rejilla->addWidget(new QLabel(titulo, grupo), 0, 0, 1, 2);
        caja = new QPlainTextEdit(grupo);
        caja->setObjectName(QString::fromLatin1(nombreCaja));
        caja->setTabChangesFocus(true);
        // Room for two lines of a long path: with a line spacing of 15 and a frame of 1 this is 30
        // + 2 + 8 = 40 pixels.
        caja->setFixedHeight(caja->fontMetrics().lineSpacing() * 2 + 2 * caja->frameWidth() + 8);
        camposConfiguracion::soloLectura(caja, true);
        boton = new QPushButton(QStringLiteral("Cambiar"), grupo);
        boton->setObjectName(QString::fromLatin1(nombreBoton));
        rejilla->addWidget(caja, 1, 0);
        rejilla->addWidget(boton, 1, 1, Qt::AlignTop);
        return grupo;
    };
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->addWidget(carpeta(QStringLiteral("Ruta en la que se encuentra la base de datos del programa"),
                                   txt_RutaBD, "txt_RutaBD", cmd_Cambiar, "cmd_Cambiar"));
    disposicion->addWidget(carpeta(QStringLiteral("Ruta en la que se exportarán los documentos Excel"), txt_RutaExcel,
                                   "txt_RutaExcel", cmd_CambiarRutaExcel, "cmd_CambiarRutaExcel"));
    disposicion->addWidget(carpeta(QStringLiteral("Ruta en la que se exportarán los documentos PDF"), txt_RutaPdf,
                                   "txt_RutaPdf", cmd_CambiarRutaPDF, "cmd_CambiarRutaPDF"));
    connect(cmd_Cambiar, &QPushButton::clicked, this, &CarpetasPrograma::cmd_Cambiar_Click);
    connect(cmd_CambiarRutaExcel, &QPushButton::clicked, this, &CarpetasPrograma::cmd_CambiarRutaExcel_Click);
    connect(cmd_CambiarRutaPDF, &QPushButton::clicked, this, &CarpetasPrograma::cmd_CambiarRutaPdf_Click);
}

// Also sets what guardarRutaBaseDatos() later writes, since that method takes the folder from the
// box.
void CarpetasPrograma::cargar()
{
    const FicheroIni& ini = m_sesion.ini();
    txt_RutaBD->setPlainText(ini.leer(modFunciones::claveIni::ruta));
    txt_RutaExcel->setPlainText(ini.leer(modFunciones::claveIni::rutaExcel));
    txt_RutaPdf->setPlainText(ini.leer(modFunciones::claveIni::rutaPdf));
}

void CarpetasPrograma::guardarRutaBaseDatos()
{
    const QString ruta = txt_RutaBD->toPlainText();
    if (!ruta.isEmpty())
        escribirRuta(modFunciones::claveIni::ruta, ruta);
}

bool CarpetasPrograma::escribirRuta(const modFunciones::ClaveIni& clave, const QString& ruta)
{
    // A true result is what lets the button handlers show the new folder; on false their box keeps
    // the previous one.
    if (m_sesion.ini().escribir(clave, ruta))
        return true;
    procedimiento::aviso(QStringLiteral("No se ha podido escribir en el fichero de configuración \"")
                             + m_sesion.ini().ruta()
                             + QStringLiteral("\".\nPor favor, compruebe que se puede escribir en la carpeta "
                                              "del programa e inténtelo de nuevo"),
                         this);
    return false;
}

void CarpetasPrograma::cmd_CambiarRutaExcel_Click()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_CambiarRutaExcel_Click"), [this] {
        // An empty result means there is no folder to store. The && stops there, so the write is
        // tried only with a folder and the box changes only after a successful write. The program
        // stays open, unlike after a new database folder.
        const QString ruta = modFunciones::cambiarRuta(this, 2);
        if (!ruta.isEmpty() && escribirRuta(modFunciones::claveIni::rutaExcel, ruta))
            txt_RutaExcel->setPlainText(ruta);
    });
}

void CarpetasPrograma::cmd_CambiarRutaPdf_Click()
{
    procedimiento::ejecutar(Formulario, QStringLiteral("cmd_CambiarRutaPdf_Click"), [this] {
        const QString ruta = modFunciones::cambiarRuta(this, 3);
        if (!ruta.isEmpty() && escribirRuta(modFunciones::claveIni::rutaPdf, ruta))
            txt_RutaPdf->setPlainText(ruta);
    });
}

// Each check returns before anything is written, so the file keeps the old folder if the user
// declines, another window is open, no folder is picked or the database is not in it. Once the
// write succeeds there is no way back: the new folder is shown, the user is told and the program
// ends.
void CarpetasPrograma::cmd_Cambiar_Click()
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
        // Nothing is closed on the user's behalf: they close the windows themselves and press the
        // button again.
        if (hayOtrasVentanasAbiertas()) {
            procedimiento::aviso(
                QStringLiteral("La operación no se puede llevar a cabo porque tiene ventanas del programa "
                               "abiertas. Antes de llevar a cabo de nuevo esta operación, por favor cierre "
                               "todas las pantallas abiertas del programa (excepto la de configuración y la "
                               "propia del programa)"),
                this);
            return;
        }
        // The file name is appended below with no separator added, so the folder must come with
        // its trailing one or the name must start with one.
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
        // The failure has already been reported. The program must not close here, as the next
        // start would still use the old folder.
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

// Every window of the program other than the main window and the settings window: the child
// windows in the main window's client area, minimised ones included, and any window of its own on
// screen (the report preview, the editor). A child window that has been closed waits hidden for its
// deletion and no longer counts.
bool CarpetasPrograma::hayOtrasVentanasAbiertas() const
{
    if (const GestorVentanas* gestor = GestorVentanas::de(this)) {
        const QList<QMdiSubWindow*> hijas = gestor->area().subWindowList();
        for (const QMdiSubWindow* hija : hijas) {
            // The child window holding this tab is the settings window itself and does not count.
            // isHidden() is false for a minimised child, so that one still does.
            if (!hija->isHidden() && !hija->isAncestorOf(this))
                return true;
        }
    }
    const QWidgetList propias = QApplication::topLevelWidgets();
    for (const QWidget* ventana : propias) {
        // window() is the top-level window this tab sits in; one for which GestorVentanas::de()
        // finds a manager is passed over as well.
        if (ventana == window() || !ventana->isVisible() || GestorVentanas::de(ventana))
            continue;
        // The top-level list also holds passing widgets such as tooltips and menus, which the user
        // could not close as the message asks.
        const Qt::WindowType tipo = ventana->windowType();
        if (tipo == Qt::Popup || tipo == Qt::ToolTip || tipo == Qt::SplashScreen || tipo == Qt::Desktop)
            continue;
        return true;
    }
    return false;
}
