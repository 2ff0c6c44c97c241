/*
 * Answers dialogs from a queue that a test fills beforehand. The expect functions append an answer
 * tagged with its dialog kind, and each dialog override records what it was given and asks take()
 * for the front answer. Whatever does not fit goes through noteProblem() into one list, which
 * problems() joins with the answers left over. ScopedDialogs puts the service in place for its own
 * lifetime and turns those problems into a test failure. Answers must therefore be queued in the
 * order in which the dialogs will appear.
 */
#include "tests/support/scripteddialogs.h"

#include <QDebug>
#include <QPrinter>
#include <QTest>

namespace testsupport {

using platform::ui::Button;
using platform::ui::Buttons;
using platform::ui::Message;

namespace {

// Names a button for problem texts. The switch has no default, so a compiler can warn when an
// enumerator is added without a name; the empty return covers values outside the enumeration.
QString buttonName(Button button)
{
    switch (button) {
    case Button::None:
        return QStringLiteral("None");
    case Button::Ok:
        return QStringLiteral("Ok");
    case Button::Cancel:
        return QStringLiteral("Cancel");
    case Button::Yes:
        return QStringLiteral("Yes");
    case Button::No:
        return QStringLiteral("No");
    case Button::Retry:
        return QStringLiteral("Retry");
    case Button::Abort:
        return QStringLiteral("Abort");
    case Button::Ignore:
        return QStringLiteral("Ignore");
    }
    return {};
}

// Tells whether a message box with this button set could have returned the button: YesNo accepts
// Yes or No, for instance, but not Cancel.
bool offers(Buttons buttons, Button button)
{
    switch (buttons) {
    case Buttons::Ok:
        return button == Button::Ok;
    case Buttons::OkCancel:
        return button == Button::Ok || button == Button::Cancel;
    case Buttons::YesNo:
        return button == Button::Yes || button == Button::No;
    case Buttons::YesNoCancel:
        return button == Button::Yes || button == Button::No || button == Button::Cancel;
    case Buttons::RetryCancel:
        return button == Button::Retry || button == Button::Cancel;
    case Buttons::AbortRetryIgnore:
        return button == Button::Abort || button == Button::Retry || button == Button::Ignore;
    }
    return false;
}

} // namespace

ScriptedDialogService::ScriptedDialogService() = default;
ScriptedDialogService::~ScriptedDialogService() = default;

// An empty fragment matches any text, as take() then skips the check.
void ScriptedDialogService::expectMessage(Button answer, const QString& textFragment)
{
    Answer expected(Kind::Message, textFragment);
    expected.button = answer;
    queue(std::move(expected));
}

void ScriptedDialogService::expectFolder(const QString& folder, const QString& titleFragment)
{
    Answer expected(Kind::Folder, titleFragment);
    expected.text = folder;
    queue(std::move(expected));
}

void ScriptedDialogService::expectOpenFile(const QString& file, const QString& titleFragment)
{
    Answer expected(Kind::OpenFile, titleFragment);
    expected.text = file;
    queue(std::move(expected));
}

void ScriptedDialogService::expectSaveFile(const QString& file, const QString& titleFragment)
{
    Answer expected(Kind::SaveFile, titleFragment);
    expected.text = file;
    queue(std::move(expected));
}

// With accept false the file goes unused, because print() returns before reading it. An accepted
// answer without a file gets a numbered one there.
void ScriptedDialogService::expectPrint(bool accept, const QString& pdfFile)
{
    Answer expected(Kind::Print);
    expected.accept = accept;
    expected.text = pdfFile;
    queue(std::move(expected));
}

void ScriptedDialogService::expectPrintToFile(const QString& pdfFile)
{
    Answer expected(Kind::Print);
    expected.accept = true;
    // Makes print() report File instead of Printer and use the proposed name when pdfFile is
    // empty.
    expected.toFile = true;
    expected.text = pdfFile;
    queue(std::move(expected));
}

void ScriptedDialogService::expectPageSetup(bool accept)
{
    Answer expected(Kind::PageSetup);
    expected.accept = accept;
    queue(std::move(expected));
}

// An empty optional stands for a cancelled font dialog; the caller gets the same result as from an
// unexpected one, but no problem is noted.
void ScriptedDialogService::expectFont(const std::optional<QFont>& font)
{
    Answer expected(Kind::Font);
    expected.font = font;
    queue(std::move(expected));
}

void ScriptedDialogService::expectOpenDocument(int result, const QString& pathFragment)
{
    Answer expected(Kind::OpenDocument, pathFragment);
    expected.result = result;
    queue(std::move(expected));
}

// Works on a copy and leaves the queue alone, so it can be called repeatedly, even midway through
// a test, when answers still waiting count as unused.
QStringList ScriptedDialogService::problems() const
{
    QStringList problems = m_unexpected;
    for (const Answer& answer : m_queue)
        problems.append(QStringLiteral("Answer for a %1 never used").arg(kindName(answer.kind)));
    return problems;
}

bool ScriptedDialogService::verifyAllConsumed() const
{
    const QStringList found = problems();
    for (const QString& problem : found)
        qWarning().noquote() << problem;
    return found.isEmpty();
}

void ScriptedDialogService::reset()
{
    // The temporary print folder stays. Its file names count m_printedFiles, so numbering starts
    // again at print-1.pdf.
    m_queue.clear();
    m_shown.clear();
    m_openedDocuments.clear();
    m_printedFiles.clear();
    m_printLayouts.clear();
    m_printProposals.clear();
    m_pickerStarts.clear();
    m_unexpected.clear();
}

Button ScriptedDialogService::message(QWidget* /*parent*/, const Message& message)
{
    // Recorded before an answer is sought, so shown() also holds the unexpected boxes.
    m_shown.append(message);
    const auto answer = take(Kind::Message, message.text);
    if (!answer)
        return platform::ui::dismissedAnswer(message.buttons);
    // A button the box lacks is noted as a problem but still returned, so the code under test goes
    // on with the answer the test queued.
    if (!offers(message.buttons, answer->button))
        noteProblem(QStringLiteral("Answer %1 is not a button of the message box \"%2\"")
                        .arg(buttonName(answer->button), message.text));
    return answer->button;
}

QString ScriptedDialogService::chooseFolder(QWidget* /*parent*/, const QString& title, const QString& startFolder)
{
    // The start folder is kept even if no answer fits. An empty return means no folder, whether
    // the test queued it so or the picker was unexpected.
    m_pickerStarts.append(startFolder);
    const auto answer = take(Kind::Folder, title);
    return answer ? answer->text : QString();
}

QString ScriptedDialogService::openFileName(QWidget* /*parent*/, const QString& title, const QString& startFolder,
                                            const QString& /*filter*/)
{
    m_pickerStarts.append(startFolder);
    const auto answer = take(Kind::OpenFile, title);
    return answer ? answer->text : QString();
}

QString ScriptedDialogService::saveFileName(QWidget* /*parent*/, const QString& title, const QString& startFolder,
                                            const QString& /*filter*/)
{
    m_pickerStarts.append(startFolder);
    const auto answer = take(Kind::SaveFile, title);
    return answer ? answer->text : QString();
}

bool ScriptedDialogService::pageSetup(QWidget* /*parent*/, QPrinter* /*printer*/)
{
    // The printer is left untouched; only the acceptance is scripted.
    const auto answer = take(Kind::PageSetup, {});
    return answer && answer->accept;
}

platform::ui::PrintChoice ScriptedDialogService::print(QWidget* /*parent*/, QPrinter* printer,
                                                       const QString& proposedFile)
{
    // Layout and proposal are recorded for refused prints too, so these two lists can be longer
    // than m_printedFiles.
    m_printLayouts.append(printer->pageLayout());
    m_printProposals.append(proposedFile);
    const auto answer = take(Kind::Print, {});
    if (!answer || !answer->accept)
        return platform::ui::PrintChoice::Cancelled;
    QString file = answer->text;
    // A file the test named wins; otherwise a print to file takes the proposal and a printer print
    // takes a numbered name. After two accepted prints of whatever sort, the next number is 3.
    if (file.isEmpty())
        file = answer->toFile ? proposedFile
                              : m_printFolder.filePath(QStringLiteral("print-%1.pdf").arg(m_printedFiles.size() + 1));
    // Set explicitly so that the output is PDF whatever suffix the file name has.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    m_printedFiles.append(file);
    return answer->toFile ? platform::ui::PrintChoice::File : platform::ui::PrintChoice::Printer;
}

std::optional<QFont> ScriptedDialogService::chooseFont(QWidget* /*parent*/, const QFont& /*initial*/)
{
    // The initial font is ignored, so a test must queue the exact font it wants back.
    const auto answer = take(Kind::Font, {});
    return answer ? answer->font : std::nullopt;
}

int ScriptedDialogService::openDocument(QWidget* /*parent*/, const QString& path)
{
    m_openedDocuments.append(path);
    const auto answer = take(Kind::OpenDocument, path);
    // Unexpected: pretend it opened, so that no further message follows from it.
    return answer ? answer->result : platform::ui::DocumentOpened;
}

QString ScriptedDialogService::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Message:
        return QStringLiteral("message box");
    case Kind::Folder:
        return QStringLiteral("folder picker");
    case Kind::OpenFile:
        return QStringLiteral("open-file picker");
    case Kind::SaveFile:
        return QStringLiteral("save-file picker");
    case Kind::PageSetup:
        return QStringLiteral("page set-up dialog");
    case Kind::Print:
        return QStringLiteral("print dialog");
    case Kind::Font:
        return QStringLiteral("font dialog");
    case Kind::OpenDocument:
        return QStringLiteral("document to open");
    }
    return {};
}

void ScriptedDialogService::queue(Answer answer)
{
    m_queue.push_back(std::move(answer));
}

// Hands out the front answer if its kind matches. On a mismatch the answer stays queued: with a
// folder answer in front, a message box is noted as unexpected, and the folder answer is still
// there for the next folder picker or is reported as unused. A wrong fragment is different, since
// the answer is consumed and returned, with a problem noted.
std::optional<ScriptedDialogService::Answer> ScriptedDialogService::take(Kind kind, const QString& subject)
{
    if (m_queue.empty() || m_queue.front().kind != kind) {
        QString problem = QStringLiteral("Unexpected %1: \"%2\"").arg(kindName(kind), subject);
        if (!m_queue.empty())
            problem += QStringLiteral(" (the next answer is for a %1)").arg(kindName(m_queue.front().kind));
        noteProblem(problem);
        return std::nullopt;
    }
    // Moved out before pop_front(), which destroys the element.
    Answer answer = std::move(m_queue.front());
    m_queue.pop_front();
    // The comparison is case-sensitive.
    if (!answer.fragment.isEmpty() && !subject.contains(answer.fragment))
        noteProblem(
            QStringLiteral("The %1 \"%2\" does not contain \"%3\"").arg(kindName(kind), subject, answer.fragment));
    return answer;
}

void ScriptedDialogService::noteProblem(const QString& problem)
{
    qWarning().noquote() << problem;
    m_unexpected.append(problem);
}

ScopedDialogs::ScopedDialogs()
{
    auto service = std::make_unique<ScriptedDialogService>();
    // The plain pointer is taken before ownership passes to the installed slot, since the
    // unique_ptr is empty afterwards.
    m_service = service.get();
    m_previous = platform::ui::installDialogService(std::move(service));
}

ScopedDialogs::~ScopedDialogs()
{
    // Copied first, because putting the previous service back destroys the one that holds them.
    const QStringList problems = m_service->problems();
    platform::ui::installDialogService(std::move(m_previous)); // destroys this object's service
    // Fails only inside a running test function, and not on top of an earlier failure, which would
    // often be the cause of the unused answers.
    if (!problems.isEmpty() && QTest::currentTestFunction() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(problems.join(u'\n')), __FILE__, __LINE__);
}

// Each QCOMPARE returns at the first mismatch, so only one difference is reported.
void compararPreguntaAlCerrar(const Message& pregunta)
{
    QCOMPARE(pregunta.text, QStringLiteral("¿Desea guardar los cambios antes de salir?"));
    QCOMPARE(pregunta.title, QStringLiteral("Pregunta"));
    QCOMPARE(pregunta.buttons, Buttons::YesNoCancel);
    QCOMPARE(pregunta.icon, platform::ui::Icon::Question);
}

} // namespace testsupport
