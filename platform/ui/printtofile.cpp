#include "platform/ui/printtofile.h"

#include "platform/ui/dialogservice.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace platform::ui {

QString proposedPdfFile(const QString& folder, const QString& title)
{
    // A caption may hold characters no file name can.
    QString name = title.trimmed();
    static const QRegularExpression notInNames(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    name.replace(notInNames, QStringLiteral("-"));
    if (name.isEmpty())
        name = QStringLiteral("Informe");
    name += QStringLiteral(".pdf");
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

void proposeOutputFile(QPrintDialog& dialog, const QString& proposedFile)
{
    QPrinter* printer = dialog.printer();
    if (proposedFile.isEmpty() || !printer || !printer->outputFileName().isEmpty())
        return;
    printer->setDocName(QFileInfo(proposedFile).completeBaseName());
    // The box of the dialog's "print to file" choice; Qt offers no call to set it.
    if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        box->setText(QDir::toNativeSeparators(proposedFile));
}

PrintChoice printThroughDialog(QWidget* parent, QPrinter& printer, const QString& proposedFile,
                               const std::function<void()>& paint)
{
    const PrintChoice choice = dialogs().print(parent, &printer, proposedFile);
    if (choice == PrintChoice::Cancelled)
        return choice;
    paint();
    if (choice == PrintChoice::File)
        message(printedToFileText(printer.outputFileName()), Buttons::Ok, Icon::Information,
                QStringLiteral("Información"), Button::None, parent);
    return choice;
}

QString printedToFileText(const QString& file)
{
    return QStringLiteral("El documento se ha impreso en el fichero '%1'.").arg(QDir::toNativeSeparators(file));
}

} // namespace platform::ui
