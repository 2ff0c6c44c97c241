// planora_rtf_rewrite [--teclear TEXTO] <original.rtf> <copy.rtf> [<original.rtf> <copy.rtf>...]: each
// document read and written again, as the editor opens and saves it, one after the other in one run; with
// --teclear, TEXTO is typed at the end of the body's first paragraph that holds text, as a user would type it
// there, before the save. Exit code 1 when an original could not be read whole or a copy not written. What a save would
// lose of the original is told on the error output: the parts the editor's warning names, then the words counted
// (saveChanges()).
#include "platform/rtf/rtf.h"
#include "platform/rtf/savecheck.h"
#include "platform/rtf/typing.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>

namespace {

// Types at the end of the first paragraph of the body (not of a table or frame) that holds text; the
// typed letters take the format the editor gives them there (the letter's before them, but after a
// note's mark or a field's result the text's round it).
void teclear(QTextDocument& document, const QString& texto)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().trimmed().isEmpty())
            continue;
        QTextCursor cursor(block);
        if (cursor.currentFrame() != document.rootFrame())
            continue;
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(texto, platform::rtf::formatForTyping(cursor));
        return;
    }
}

// The original read and written to the copy: 0, or 1 when it was not read whole or not written.
int rewrite(const QString& originalName, const QString& copyName, const QString& typed)
{
    QFile original(originalName);
    if (!original.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(original.fileName()), qPrintable(original.errorString()));
        return 1;
    }
    QTextDocument document;
    QString error;
    const bool whole = platform::rtf::read(original.readAll(), &document, &error);
    if (!whole)
        std::fprintf(stderr, "%s: %s\n", qPrintable(original.fileName()), qPrintable(error));
    // What the editor would warn of before saving over the original: the parts it names, then each
    // word counted with its counts.
    const QList<platform::rtf::SaveChange> changes = platform::rtf::detail::allSaveChanges(document);
    if (const QString lost = platform::rtf::unshownContent(document).lostWords; !lost.isEmpty())
        std::fprintf(stderr, "%s: se perderá: texto que no se ha podido leer («%s»)\n", qPrintable(original.fileName()),
                     qPrintable(lost));
    for (const QString& part : platform::rtf::describeSaveChanges(changes))
        std::fprintf(stderr, "%s: se perderá: %s\n", qPrintable(original.fileName()), qPrintable(part));
    for (const platform::rtf::SaveChange& change : changes)
        std::fprintf(stderr, "%s: %s\\%s read %d times, written %d\n", qPrintable(original.fileName()),
                     change.destination ? "{\\*}" : "", qPrintable(change.name), change.read, change.written);

    if (!typed.isEmpty())
        teclear(document, typed);

    QSaveFile copy(copyName);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(platform::rtf::write(document)) < 0 || !copy.commit()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(copy.fileName()), qPrintable(copy.errorString()));
        return 1;
    }
    return whole ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments();
    QString typed;
    if (arguments.size() >= 5 && arguments.at(1) == QLatin1String("--teclear")) {
        typed = arguments.at(2);
        arguments.remove(1, 2);
    }
    if (arguments.size() < 3 || arguments.size() % 2 == 0) {
        std::fprintf(stderr, "usage: planora_rtf_rewrite [--teclear TEXTO] <original.rtf> <copy.rtf> [...]\n");
        return 2;
    }
    int result = 0;
    for (qsizetype at = 1; at + 1 < arguments.size(); at += 2)
        result = std::max(result, rewrite(arguments.at(at), arguments.at(at + 1), typed));
    return result;
}
