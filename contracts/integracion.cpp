#include "contracts/integracion.h"

#include "base/comprobaciones.h"
#include "base/menuPrincipal.h"
#include "base/registroErrores.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "contracts/archivosEditor.h"
#include "contracts/frmContratos.h"
#include "contracts/frmEditorRTF.h"
#include "platform/files/names.h"
#include "platform/ui/singleinstance.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// The running program takes a file at once; a longer wait means it is busy or hung.
constexpr std::chrono::seconds EsperaEntrega {5};

// A path travels between the copies as its bytes, percent-encoded: a name that is not UTF-8
// arrives as it was.
QString mensajeDeRuta(const QString& ruta)
{
    return QString::fromLatin1(platform::files::fileNameToBytes(ruta).toPercentEncoding("/"));
}

QString rutaDeMensaje(const QString& mensaje)
{
    return platform::files::fileNameFromBytes(QByteArray::fromPercentEncoding(mensaje.toLatin1()));
}

// The main window's client area in screen coordinates. A maximised window may not have its final
// size yet (the desktop settles it after the window shows, when a command-line file opens the
// editor): its client area is then the screen's free area less the window's title bar and its own
// bands above and below the area.
QRect areaCliente(const QWidget& principal, const QMdiArea& area)
{
    const QScreen* pantalla = principal.screen();
    if (!principal.isMaximized() || !pantalla)
        return QRect(area.mapToGlobal(QPoint(0, 0)), area.size());
    const QRect enVentana(area.mapTo(&principal, QPoint(0, 0)), area.size());
    const int titulo = std::max(principal.geometry().top() - principal.frameGeometry().top(),
                                principal.style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const int debajo = principal.height() - enVentana.bottom() - 1;
    return pantalla->availableGeometry().adjusted(0, titulo + enVentana.top(), 0, -debajo);
}

} // namespace

void integrarContratos(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    ventanas.registrar(QStringLiteral("frmContratos"),
                       [](Sesion& sesion) { return std::make_unique<frmContratos>(sesion); });
    menu.conectarAccion(QStringLiteral("mnu_Contrato"),
                        [&menu] { menu.gestorVentanas().abrirOActivar<frmContratos>(QStringLiteral("frmContratos")); });
    menu.conectarAccion(QStringLiteral("mnu_Editor"), [] { frmEditorRTF::mostrar(); });
    // The editor is a window of its own, yet opens over the main window's client area, whole.
    frmEditorRTF::establecerSitio(
        [principal = QPointer<QWidget>(&menu.ventana()), area = QPointer<QMdiArea>(&menu.gestorVentanas().area())] {
            return principal && area ? areaCliente(*principal, *area) : QRect();
        });
    // The editor is no child of the main window: leaving the program asks about its changes first,
    // or, while its document is being saved, ends the program once it has been.
    menu.agregarCierreAlSalir([](std::function<void()> salir) {
        frmEditorRTF* const editor = frmEditorRTF::abierto();
        return !editor || editor->cerrarAlSalir(std::move(salir));
    });
}

void abrirEditorDesdeLineaComandos(const QStringList& argumentos)
{
    archivosEditor::establecerArgumentos(argumentos);
    if (!archivosEditor::rutaLineaComandos().isEmpty())
        frmEditorRTF::mostrar();
}

void recibirDocumentosDeOtrasCopias(MenuPrincipal& menu)
{
    auto* mensajero = new platform::ui::InstanceMessenger(modFunciones::nombrePrograma, &menu.ventana());
    QObject::connect(mensajero, &platform::ui::InstanceMessenger::received, &menu.ventana(),
                     [](const QString& mensaje) { frmEditorRTF::abrirDocumento(rutaDeMensaje(mensaje)); });
    // Without the channel a second start says that the program is already running: only the log
    // keeps it.
    if (!mensajero->listen())
        modFunciones::registrarError(0, QStringLiteral("No se pueden recibir documentos en ") + mensajero->serverName(),
                                     modFunciones::nombrePrograma, QStringLiteral("frmEditorRTF"),
                                     QStringLiteral("recibirDocumentosDeOtrasCopias"), __LINE__, false);
}

void entregarDocumentoAOtraCopia(const QStringList& argumentos)
{
    const QString ruta = archivosEditor::rutaDeArgumentos(argumentos);
    if (ruta.isEmpty())
        return;
    // The running program has a working folder of its own: a relative path is made whole here.
    const QString rutaCompleta = QFileInfo(ruta).absoluteFilePath();
    if (platform::ui::InstanceMessenger(modFunciones::nombrePrograma).send(mensajeDeRuta(rutaCompleta), EsperaEntrega))
        return;
    modFunciones::aviso(QStringLiteral("El programa ya se está ejecutando y no ha podido abrir el documento ")
                        + rutaCompleta
                        + QStringLiteral(".\n\nÁbralo desde el editor del programa (Archivo, Abrir...)."));
}
