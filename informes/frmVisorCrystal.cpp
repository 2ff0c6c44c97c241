#include "informes/frmVisorCrystal.h"

#include "base/fallosBaseDatosLectura.h"
#include "base/ficheroIni.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "informes/informeActual.h"
#include "platform/core/error.h"
#include "platform/ui/printtofile.h"
#include "resources/imagenes.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QPrintPreviewWidget>

#include <memory>
#include <optional>

namespace {

const QString NombreVentana = QStringLiteral("frmVisorCrystal");

// The preview a session shows, held by the session with its report.
QPointer<QWidget>& ventanaAbierta(Sesion& sesion)
{
    return sesion.impresion().vistaPrevia;
}

void registrar(const platform::Error& error, const QString& nombre)
{
    procedimiento::registrar(error, NombreVentana, nombre);
}

} // namespace

frmVisorCrystal::frmVisorCrystal(Sesion& sesion)
    : m_sesion(sesion)
{
    setObjectName(NombreVentana);
    setAttribute(Qt::WA_DeleteOnClose);
    viewer()->setObjectName(QStringLiteral("CRViewer91"));
    setErrorHandler([](const platform::Error& error, const QString& paso) {
        if (paso == QLatin1String("print"))
            registrar(error, QStringLiteral("CRViewer91_PrintButtonClicked"));
        else if (paso == QLatin1String("exportPdf"))
            registrar(error, QStringLiteral("CRViewer91_ExportButtonClicked"));
        else
            registrar(error, QStringLiteral("Form_Load"));
    });
    connect(this, &ReportPreviewWindow::closed, this, &frmVisorCrystal::Form_Unload);
    Form_Load();
}

frmVisorCrystal::~frmVisorCrystal() = default;

frmVisorCrystal* frmVisorCrystal::abierto(Sesion& sesion)
{
    return qobject_cast<frmVisorCrystal*>(ventanaAbierta(sesion).data());
}

frmVisorCrystal* frmVisorCrystal::mostrar(Sesion& sesion, const QString& titulo)
{
    frmVisorCrystal* ventana = abierto(sesion);
    // The window lives until it closes; WA_DeleteOnClose then deletes it.
    if (!ventana) {
        auto nueva = std::unique_ptr<frmVisorCrystal>(new frmVisorCrystal(sesion));
        if (nueva->m_sinInforme) {
            // Released as a closing preview releases it.
            nueva->Form_Unload();
            return nullptr;
        }
        ventana = nueva.release();
        ventanaAbierta(sesion) = ventana;
    }
    ventana->setWindowTitle(titulo);
    ventana->showMaximized();
    ventana->raise();
    ventana->activateWindow();
    return ventana;
}

void frmVisorCrystal::cerrarAbierto(Sesion& sesion)
{
    if (frmVisorCrystal* ventana = abierto(sesion))
        ventana->close();
}

void frmVisorCrystal::Form_Load()
{
    setWindowIcon(QIcon(imagenes::iconoPrograma));
    QIcon imprimir(imagenes::imprimir16);
    imprimir.addFile(imagenes::imprimir32);
    setPrintIcon(imprimir);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // "Exportar a PDF" and a print to a file propose the export folder of the settings, else the
        // user's documents folder: never the program's.
        const QString carpetaPdf = m_sesion.ini().leer(modFunciones::claveIni::rutaPdf);
        setExportFolder(carpetaPdf.isEmpty() ? platform::ui::documentsFolder() : carpetaPdf);
        // The preview shows the report it is loaded with; a later print replaces the window.
        if (const auto& informe = modInformes::informeActual(m_sesion))
            setPageModel(informe->render());
    } catch (const platform::Error& error) {
        QGuiApplication::restoreOverrideCursor();
        // A listing reads its rows as it is laid out: a database that cannot be read now (another
        // workstation took it meanwhile) is said plainly, and no empty listing is shown as if the
        // list had no rows.
        if (const std::optional<QString> aviso = fallosBaseDatos::avisoLectura(error)) {
            procedimiento::registrar(error, NombreVentana, QStringLiteral("Form_Load"), false);
            procedimiento::aviso(*aviso);
            m_sinInforme = true;
            return;
        }
        registrar(error, QStringLiteral("Form_Load"));
        return;
    }
    QGuiApplication::restoreOverrideCursor();
}

void frmVisorCrystal::Form_Unload()
{
    // A closing window is no longer the open preview, even before Qt deletes it.
    if (ventanaAbierta(m_sesion) == this)
        ventanaAbierta(m_sesion).clear();
    modInformes::cerrar(m_sesion);
}
