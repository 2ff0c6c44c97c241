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
#include <QWidget>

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

} // namespace

void integrarContratos(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    ventanas.registrar(QStringLiteral("frmContratos"),
                       [](Sesion& sesion) { return std::make_unique<frmContratos>(sesion); });
    menu.conectarAccion(QStringLiteral("mnu_Contrato"),
                        [&menu] { menu.gestorVentanas().abrirOActivar<frmContratos>(QStringLiteral("frmContratos")); });
    // The editor is a window of its own, yet opens over the main window's client area, whole.
    menu.conectarAccion(QStringLiteral("mnu_Editor"), [&menu] { frmEditorRTF::mostrar(&menu.gestorVentanas()); });
    // The editor is no child of the main window: leaving the program asks about its changes first,
    // or, while its document is being saved, ends the program once it has been.
    menu.agregarCierreAlSalir([](std::function<void()> salir) {
        frmEditorRTF* const editor = frmEditorRTF::abierto();
        return !editor || editor->cerrarAlSalir(std::move(salir));
    });
}

void abrirEditorDesdeLineaComandos(MenuPrincipal& menu, const QStringList& argumentos)
{
    archivosEditor::establecerArgumentos(argumentos);
    if (!archivosEditor::rutaLineaComandos().isEmpty())
        frmEditorRTF::mostrar(&menu.gestorVentanas());
}

void recibirDocumentosDeOtrasCopias(MenuPrincipal& menu)
{
    auto* mensajero = new platform::ui::InstanceMessenger(modFunciones::nombrePrograma, &menu.ventana());
    QObject::connect(mensajero, &platform::ui::InstanceMessenger::received, &menu.ventana(),
                     [&menu](const QString& mensaje) {
                         frmEditorRTF::abrirDocumento(rutaDeMensaje(mensaje), &menu.gestorVentanas());
                     });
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
