// The program's start-up in a process of its own, for the tests of how it ends:
//   shell_arranque <program folder> <busy wait in ms>
// runs the start-up window as the program does, answers every message box with its dismissal
// answer, prints each message's text followed by a line "----" on standard output, and ends with
// the program's own exit code ("menu" is printed when the main window would have opened).
#include "platform/ui/dialogservice.h"
#include "shell/frmInicio.h"
#include "shell/modFunciones.h"

#include <QApplication>
#include <QPrinter>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

class DialogosImpresos final : public platform::ui::DialogService
{
public:
    platform::ui::Button message(QWidget*, const platform::ui::Message& message) override
    {
        std::printf("%s\n----\n", message.text.toUtf8().constData());
        std::fflush(stdout);
        return platform::ui::dismissedAnswer(message.buttons);
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    bool pageSetup(QWidget*, QPrinter*) override { return false; }
    bool print(QWidget*, QPrinter*) override { return false; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    int openDocument(QWidget*, const QString&) override { return platform::ui::DocumentNoProgram; }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    platform::ui::installDialogService(std::make_unique<DialogosImpresos>());
    modFunciones::establecerCarpetaPrograma(QString::fromLocal8Bit(argv[1]));

    frmInicio inicio;
    inicio.otraCopiaEnEjecucion = [] {
        return false;
    };
    inicio.esperaBDOcupada = std::chrono::milliseconds(QByteArray(argv[2]).toInt());
    inicio.mostrarMenu = [] {
        std::printf("menu\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    };
    inicio.Form_Load();
    return QApplication::exec();
}
