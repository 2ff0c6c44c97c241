/*
 * Answers a version query and exits, or builds the Qt application and returns the exit code of
 * modArranque::ejecutar.
 */
#include "platform/ui/commandline.h"
#include "platform/ui/translation.h"
#include "updater/modArranque.h"
#include "version.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    if (platform::ui::answerVersionRequest(argc, argv, "Planora_2", versionDelProyecto))
        return 0;
    // Must exist before applicationDirPath() below, which needs an application object to find the
    // executable's folder.
    const std::unique_ptr<QApplication> aplicacion = platform::ui::createSpanishApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Planora_2"));
    QApplication::setApplicationVersion(QStringLiteral("1.1.0.0"));
    // The new program and documents ship in the updater's own folder.
    return modArranque::ejecutar(QCoreApplication::applicationDirPath());
}
