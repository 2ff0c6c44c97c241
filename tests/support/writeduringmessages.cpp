#include "tests/support/writeduringmessages.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"

namespace testsupport {

WriteDuringMessages::Installation::Installation(platform::ui::DialogService& answers, const QString& databaseFile,
                                                const QString& statement)
{
    auto service = std::make_unique<WriteDuringMessages>(answers, databaseFile, statement);
    m_service = service.get();
    m_previous = platform::ui::installDialogService(std::move(service));
}

WriteDuringMessages::Installation::~Installation()
{
    platform::ui::installDialogService(std::move(m_previous));
}

WriteDuringMessages::WriteDuringMessages(platform::ui::DialogService& answers, QString databaseFile, QString statement)
    : m_answers(answers)
    , m_databaseFile(std::move(databaseFile))
    , m_statement(std::move(statement))
{ }

platform::ui::Button WriteDuringMessages::message(QWidget* parent, const platform::ui::Message& message)
{
    try {
        platform::db::Connection other;
        other.open(platform::db::connectionStringFor(m_databaseFile));
        other.execute(m_statement);
        other.close();
    } catch (const platform::Error&) {
        m_blocked.append(message.text);
    }
    return m_answers.message(parent, message);
}

QString WriteDuringMessages::chooseFolder(QWidget* parent, const QString& title, const QString& startFolder)
{
    return m_answers.chooseFolder(parent, title, startFolder);
}

QString WriteDuringMessages::openFileName(QWidget* parent, const QString& title, const QString& startFolder,
                                          const QString& filter)
{
    return m_answers.openFileName(parent, title, startFolder, filter);
}

QString WriteDuringMessages::saveFileName(QWidget* parent, const QString& title, const QString& startFolder,
                                          const QString& filter)
{
    return m_answers.saveFileName(parent, title, startFolder, filter);
}

bool WriteDuringMessages::pageSetup(QWidget* parent, QPrinter* printer)
{
    return m_answers.pageSetup(parent, printer);
}

bool WriteDuringMessages::print(QWidget* parent, QPrinter* printer)
{
    return m_answers.print(parent, printer);
}

std::optional<QFont> WriteDuringMessages::chooseFont(QWidget* parent, const QFont& initial)
{
    return m_answers.chooseFont(parent, initial);
}

int WriteDuringMessages::openDocument(QWidget* parent, const QString& path)
{
    return m_answers.openDocument(parent, path);
}

} // namespace testsupport
