/*
 * Wraps printing so that output to a file gets a sensible name and is announced. A title becomes a
 * file name, the dialog service shows it as the proposal, and the caller's callback paints once
 * the dialog is accepted. The printer carries the chosen file from the dialog to the closing
 * message.
 */
#include "platform/ui/printtofile.h"

#include "platform/ui/dialogservice.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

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

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

PrintChoice printThroughDialog(QWidget* parent, QPrinter& printer, const QString& proposedFile,
                               const std::function<void()>& paint)
{
    const PrintChoice choice = dialogs().print(parent, &printer, proposedFile);
    if (choice == PrintChoice::Cancelled)
        return choice;
    paint();
    // The name is read back from the printer, since the user may have changed the proposal.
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
