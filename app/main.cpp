#include "base/carpetas.h"
#include "base/sesion.h"
#include "contracts/integracion.h"
#include "platform/files/names.h"
#include "platform/ui/commandline.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/qtdialogservice.h"
#include "platform/ui/translation.h"
#include "settings/integracion.h"
#include "shell/frmInicio.h"
#include "shell/frmMenu.h"
#include "shell/integracion.h"
#include "shell/senalesDeFin.h"
#include "shell/ventanaPrincipal.h"
#include "version.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    if (platform::ui::answerVersionRequest(argc, argv, "Planora", versionDelProyecto))
        return 0;
    // A file named on the command line is opened in the rich-text editor once the main window shows.
    const std::unique_ptr<QApplication> app = platform::ui::createSpanishApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Planora"));
    qInfo("Planora %s, carpeta del programa %s", versionDelProyecto,
          qUtf8Printable(QCoreApplication::applicationDirPath()));
    platform::ui::installDialogService(std::make_unique<platform::ui::QtDialogService>());
    // A logout ends the program as its own way out does, its presence beside the database removed.
    const auto senalesDeFin = atenderSenalesDeFin();
    // The arguments Qt left, as the system gave them: a file name keeps bytes that are not UTF-8.
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos.append(platform::files::fileNameFromBytes(argv[i]));
    modFunciones::establecerCarpetaPrograma(QCoreApplication::applicationDirPath());

    // The main window lives until the program ends; the start-up window creates it through this
    // hook once the database has been checked and compacted.
    std::unique_ptr<frmMenu> menu;
    Sesion sesion(modFunciones::carpetaPrograma());
    frmInicio inicio(sesion);
    inicio.entregarAOtraCopia = [&argumentos] {
        entregarDocumentoAOtraCopia(argumentos);
    };
    inicio.mostrarMenu = [&menu, &argumentos, &sesion] {
        menu = crearVentanaPrincipal(sesion);
        menu->showMaximized();
        recibirDocumentosDeOtrasCopias(*menu);
        abrirEditorDesdeLineaComandos(*menu, argumentos);
    };
    inicio.mostrarParametros = [&menu] {
        mostrarConfiguracion(*menu, PestanaConfiguracion::Parametros);
    };
    inicio.Form_Load();
    return QApplication::exec();
}
