#pragma once

#include "platform/ui/dialogservice.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace testsupport {

// A dialog service that runs a step at every message box before the wrapped service answers it
// (another workstation writing, or letting go, while the user reads the box); every other dialog
// goes straight to the wrapped service.
class StepDuringMessages : public platform::ui::DialogService
{
public:
    using Step = std::function<void(const platform::ui::Message&)>;

    // Installs a StepDuringMessages for one test and puts back the service it replaced when it ends.
    class Installation
    {
    public:
        Installation(platform::ui::DialogService& answers, Step step);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        std::unique_ptr<platform::ui::DialogService> m_previous;
    };

    // A step run once, at the first box whose text contains fragment.
    static Step onceAt(QString fragment, std::function<void()> step);

    StepDuringMessages(platform::ui::DialogService& answers, Step step);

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
    platform::ui::DialogService& m_answers;
    Step m_step;
};

// A dialog service that, at every message box, has another workstation write to the database
// (a connection of its own) before the wrapped service answers the box. A box shown while the
// program holds the database's write lock makes that write fail: its text is noted in blocked().
class WriteDuringMessages final : public StepDuringMessages
{
public:
    // Installs a WriteDuringMessages for one test (the write is statement on databaseFile) and puts
    // back the service it replaced when it ends.
    class Installation
    {
    public:
        Installation(platform::ui::DialogService& answers, const QString& databaseFile, const QString& statement);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;
        WriteDuringMessages* operator->() const { return m_service; }

    private:
        WriteDuringMessages* m_service; // owned by the installed slot while this object lives
        std::unique_ptr<platform::ui::DialogService> m_previous;
    };

    WriteDuringMessages(platform::ui::DialogService& answers, QString databaseFile, QString statement);

    const QStringList& blocked() const { return m_blocked; }

private:
    void write(const platform::ui::Message& message);

    QString m_databaseFile;
    QString m_statement;
    QStringList m_blocked;
};

} // namespace testsupport
