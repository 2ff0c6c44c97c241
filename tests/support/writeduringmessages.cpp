/*
 * Both services stand in front of another dialog service: message runs the step first and then
 * asks the wrapped service for the button, while the other dialogs are passed straight on.
 * WriteDuringMessages is the same service with a fixed step, which opens a second connection, runs
 * one statement and notes the box's text when that fails. The Installation objects swap a service
 * in and put the previous one back, so nested ones must end in the reverse order of their
 * creation.
 */
#include "tests/support/writeduringmessages.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"

#include <utility>

namespace testsupport {

StepDuringMessages::Installation::Installation(platform::ui::DialogService& answers, Step step)
    : m_previous(platform::ui::installDialogService(std::make_unique<StepDuringMessages>(answers, std::move(step))))
{ }

StepDuringMessages::Installation::~Installation()
{
    platform::ui::installDialogService(std::move(m_previous));
}

StepDuringMessages::Step StepDuringMessages::onceAt(QString fragment, std::function<void()> step)
{
    return [fragment = std::move(fragment), step = std::move(step)](const platform::ui::Message& message) mutable {
        // std::exchange empties step before it runs, so a box shown from within the step cannot
        // start it again. The lambda is mutable because it keeps that state between boxes.
        if (step && message.text.contains(fragment))
            std::exchange(step, {})();
    };
}

StepDuringMessages::StepDuringMessages(platform::ui::DialogService& answers, Step step)
    : m_answers(answers)
    , m_step(std::move(step))
{ }

platform::ui::Button StepDuringMessages::message(QWidget* parent, const platform::ui::Message& message)
{
    if (m_step)
        m_step(message);
    return m_answers.message(parent, message);
}

QString StepDuringMessages::chooseFolder(QWidget* parent, const QString& title, const QString& startFolder)
{
    return m_answers.chooseFolder(parent, title, startFolder);
}

QString StepDuringMessages::openFileName(QWidget* parent, const QString& title, const QString& startFolder,
                                         const QString& filter)
{
    return m_answers.openFileName(parent, title, startFolder, filter);
}

QString StepDuringMessages::saveFileName(QWidget* parent, const QString& title, const QString& startFolder,
                                         const QString& filter)
{
    return m_answers.saveFileName(parent, title, startFolder, filter);
}

bool StepDuringMessages::pageSetup(QWidget* parent, QPrinter* printer)
{
    return m_answers.pageSetup(parent, printer);
}

platform::ui::PrintChoice StepDuringMessages::print(QWidget* parent, QPrinter* printer, const QString& proposedFile)
{
    return m_answers.print(parent, printer, proposedFile);
}

std::optional<QFont> StepDuringMessages::chooseFont(QWidget* parent, const QFont& initial)
{
    return m_answers.chooseFont(parent, initial);
}

int StepDuringMessages::openDocument(QWidget* parent, const QString& path)
{
    return m_answers.openDocument(parent, path);
}

WriteDuringMessages::Installation::Installation(platform::ui::DialogService& answers, const QString& databaseFile,
                                                const QString& statement)
{
    auto service = std::make_unique<WriteDuringMessages>(answers, databaseFile, statement);
    // Taken before the move below, which leaves service empty.
    m_service = service.get();
    m_previous = platform::ui::installDialogService(std::move(service));
}

WriteDuringMessages::Installation::~Installation()
{
    platform::ui::installDialogService(std::move(m_previous));
}

// The lambda captures this while m_databaseFile and m_statement are not built yet; it reads them
// when message calls it, after construction.
WriteDuringMessages::WriteDuringMessages(platform::ui::DialogService& answers, QString databaseFile, QString statement)
    : StepDuringMessages(answers, [this](const platform::ui::Message& message) { write(message); })
    , m_databaseFile(std::move(databaseFile))
    , m_statement(std::move(statement))
{ }

void WriteDuringMessages::write(const platform::ui::Message& message)
{
    try {
        platform::db::Connection other;
        other.open(platform::db::connectionStringFor(m_databaseFile));
        other.execute(m_statement);
        other.close();
    } catch (const platform::Error&) {
        // A platform::Error from opening, executing or closing counts as blocked, a mistaken
        // statement included; other exceptions pass on to the code that showed the box.
        m_blocked.append(message.text);
    }
}

} // namespace testsupport
