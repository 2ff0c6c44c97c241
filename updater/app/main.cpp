#include "platform/ui/translation.h"
#include "updater/frmPrincipal.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    const std::unique_ptr<QApplication> aplicacion = platform::ui::createSpanishApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Planora_2"));
    QApplication::setApplicationVersion(QStringLiteral("1.1.0.0"));
    // The new program and documents ship in the updater's own folder.
    frmPrincipal ventana(QCoreApplication::applicationDirPath());
    ventana.show();
    return QApplication::exec();
}
