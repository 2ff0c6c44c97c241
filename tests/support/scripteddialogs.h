#pragma once

#include "platform/ui/dialogservice.h"

#include <QList>
#include <QPageLayout>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>

namespace testsupport {

// The dialog service of the tests: each dialog takes the next answer the test queued, in order,
// and every message box shown is recorded. A dialog with no answer queued for it (or whose text
// does not hold the expected fragment) is noted in unexpected(), warned about, and gets a neutral
// answer: Cancel or No, no file or folder, a refused print; a test then fails in
// verifyAllConsumed() or at the end of its ScopedDialogs.
class ScriptedDialogService final : public platform::ui::DialogService
{
public:
    ScriptedDialogService();
    ~ScriptedDialogService() override;

    // A fragment, when given, must occur in the message's text, the picker's title or the
    // document's path.
    void expectMessage(platform::ui::Button answer, const QString& textFragment = {});
    void expectFolder(const QString& folder, const QString& titleFragment = {});
    void expectOpenFile(const QString& file, const QString& titleFragment = {});
    void expectSaveFile(const QString& file, const QString& titleFragment = {});
    // An accepted print dialog turns the printer into a PDF writer (into pdfFile, or a file of the
    // service's own), so that no test ever reaches a real printer.
    void expectPrint(bool accept, const QString& pdfFile = {});
    // A print dialog in which the user chooses to print to a file: pdfFile, or the file the dialog
    // proposes when it is empty.
    void expectPrintToFile(const QString& pdfFile = {});
    void expectPageSetup(bool accept);
    void expectFont(const std::optional<QFont>& font);
    void expectOpenDocument(int result, const QString& pathFragment = {});

    const QList<platform::ui::Message>& shown() const { return m_shown; }
    const QStringList& openedDocuments() const { return m_openedDocuments; }
    const QStringList& printedFiles() const { return m_printedFiles; }
    // The page each print dialog was shown with (paper, orientation, margins), in order.
    const QList<QPageLayout>& printLayouts() const { return m_printLayouts; }
    // The file each print dialog proposed for a print to a file, in order.
    const QStringList& printProposals() const { return m_printProposals; }
    // Where each folder or file picker was asked to start, in order.
    const QStringList& pickerStarts() const { return m_pickerStarts; }
    const QStringList& unexpected() const { return m_unexpected; }
    qsizetype pending() const { return qsizetype(m_queue.size()); }
    // Unexpected dialogs and answers never used, one text each.
    QStringList problems() const;
    // True when every queued answer was used and nothing unexpected came; otherwise warns with
    // each problem and returns false: QVERIFY(dialogs.verifyAllConsumed()).
    bool verifyAllConsumed() const;
    // Forgets the queue, the records and the problems.
    void reset();

    platform::ui::Button message(QWidget* parent, const platform::ui::Message& message) override;
    QString chooseFolder(QWidget* parent, const QString& title, const QString& startFolder) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& startFolder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& startFolder,
                         const QString& filter) override;
    bool pageSetup(QWidget* parent, QPrinter* printer) override;
    platform::ui::PrintChoice print(QWidget* parent, QPrinter* printer, const QString& proposedFile) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    int openDocument(QWidget* parent, const QString& path) override;

private:
    enum class Kind { Message, Folder, OpenFile, SaveFile, PageSetup, Print, Font, OpenDocument };
    struct Answer
    {
        explicit Answer(Kind kind, const QString& fragment = {})
            : kind(kind)
            , fragment(fragment)
        { }

        Kind kind;
        QString fragment;
        platform::ui::Button button = platform::ui::Button::None;
        QString text; // folder, file or PDF file
        bool accept = false;
        bool toFile = false;
        std::optional<QFont> font;
        int result = 0;
    };

    static QString kindName(Kind kind);
    void queue(Answer answer);
    std::optional<Answer> take(Kind kind, const QString& subject);
    void noteProblem(const QString& problem);

    std::deque<Answer> m_queue;
    QList<platform::ui::Message> m_shown;
    QStringList m_openedDocuments;
    QStringList m_printedFiles;
    QList<QPageLayout> m_printLayouts;
    QStringList m_printProposals;
    QStringList m_pickerStarts;
    QStringList m_unexpected;
    QTemporaryDir m_printFolder;
};

// Installs a ScriptedDialogService for one test and puts back the service it replaced. Problems
// left when it ends fail the running test (unless it failed already).
class ScopedDialogs
{
public:
    ScopedDialogs();
    ~ScopedDialogs();

    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

    ScriptedDialogService& service() { return *m_service; }
    ScriptedDialogService* operator->() { return m_service; }

private:
    ScriptedDialogService* m_service; // owned by the installed slot while this object lives
    std::unique_ptr<platform::ui::DialogService> m_previous;
};

// Checks that a message is the question a window asks before closing with unsaved changes:
// "¿Desea guardar los cambios antes de salir?", captioned "Pregunta", with Yes, No and Cancel and
// the question icon.
void compararPreguntaAlCerrar(const platform::ui::Message& pregunta);

} // namespace testsupport
