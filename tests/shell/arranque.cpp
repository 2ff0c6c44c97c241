// The program's start-up in a process of its own, for the tests of how it ends:
//   shell_arranque <program folder> <busy wait in ms> [abierto]
// runs the start-up window as the program does, answers every message box with its neutral
// answer, and once the program has ended prints the text of each message shown, each followed by
// a line "----", on standard output ("menu" first when the main window would have opened). The
// exit code is the program's own. With "abierto" the program stays open where the main window would
// have opened, until the system asks it to end (a signal), as the program does.
#include "base/carpetas.h"
#include "base/sesion.h"
#include "shell/frmInicio.h"
#include "shell/senalesDeFin.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3 && argc != 4)
        return 2;
    const bool quedaAbierto = argc == 4 && QByteArray(argv[3]) == "abierto";
    const auto senalesDeFin = atenderSenalesDeFin();
    // No main window stands in for the start-up window that closes.
    if (quedaAbierto)
        QApplication::setQuitOnLastWindowClosed(false);
    auto servicio = std::make_unique<testsupport::ScriptedDialogService>();
    const testsupport::ScriptedDialogService* dialogos = servicio.get();
    platform::ui::installDialogService(std::move(servicio));
    modFunciones::establecerCarpetaPrograma(QString::fromLocal8Bit(argv[1]));

    Sesion sesion(modFunciones::carpetaPrograma());
    frmInicio inicio(sesion);
    inicio.otraCopiaEnEjecucion = [] {
        return false;
    };
    inicio.esperaBDOcupada = std::chrono::milliseconds(QByteArray(argv[2]).toInt());
    inicio.mostrarMenu = [quedaAbierto] {
        std::printf("menu\n");
        std::fflush(stdout);
        if (!quedaAbierto)
            QCoreApplication::exit(0);
    };
    inicio.Form_Load();
    const int codigo = QApplication::exec();
    for (const platform::ui::Message& mensaje : dialogos->shown())
        std::printf("%s\n----\n", mensaje.text.toUtf8().constData());
    return codigo;
}
