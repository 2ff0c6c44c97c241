// write() and Writing (rtf.h): the document, or its copy with joined paragraphs apart, handed to the
// writer whole or in steps.
#include "platform/rtf/hiddenmarks.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/writer.h"

#include <QDeadlineTimer>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform::rtf {

QByteArray write(const QTextDocument& doc)
{
    return *write(doc, {});
}

std::optional<QByteArray> write(const QTextDocument& doc, const Progress& progress)
{
    try {
        // Paragraphs joined on screen by a hidden mark go back apart, from a copy made a part at a
        // time, which tells the progress between parts: the first fifth of the work.
        std::vector<int> marks;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            detail::addJoinMarks(block, marks);
        detail::ParagraphsApart copying(doc, std::move(marks));
        const qint64 total = doc.characterCount();
        while (!copying.copyPart()) {
            if (progress && !progress(copying.copied() / 5, total))
                return std::nullopt;
        }
        const auto apart = copying.take();
        if (!apart)
            return detail::Writer(doc, progress).run();
        const Progress rest = [&progress, total](qint64 done, qint64) {
            return !progress || progress(total / 5 + done * 4 / 5, total);
        };
        return detail::Writer(*apart, rest).run();
    } catch (const detail::Writer::Stopped&) {
        return std::nullopt;
    }
}

// The steps of a Writing: the join marks found, block by block, and the copy with its paragraphs
// apart made a part at a time where there are any; then the writer's own steps over the document
// written.
struct Writing::Steps
{
    explicit Steps(const QTextDocument& doc)
        : doc(doc)
        , scanned(doc.begin())
    {
        // Any edit at all: the positions and blocks the steps hold no longer stand.
        watch = QObject::connect(&doc, &QTextDocument::contentsChanged, [changed = this->changed] { *changed = true; });
    }
    ~Steps() { QObject::disconnect(watch); }

    const QTextDocument& doc;
    QTextBlock scanned; // the next block to look at for join marks; invalid once all are
    std::vector<int> marks;
    std::optional<detail::ParagraphsApart> copying;
    std::unique_ptr<QTextDocument> apart;
    std::unique_ptr<detail::Writer> writer;
    std::optional<QList<QByteArray>> written;
    std::shared_ptr<bool> changed = std::make_shared<bool>(false);
    QMetaObject::Connection watch;
};

Writing::Writing(const QTextDocument& doc)
    : m_steps(std::make_unique<Steps>(doc))
{ }

Writing::~Writing() = default;

Writing::State Writing::writeUntil(const QDeadlineTimer& deadline)
{
    Steps& steps = *m_steps;
    if (*steps.changed)
        return State::DocumentChanged;
    if (steps.written)
        return State::Written;
    const auto goOn = [&deadline] {
        return !deadline.hasExpired();
    };
    if (!steps.writer) {
        // Looking for join marks costs far less than writing: many blocks between looks at the clock.
        constexpr int ScannedAtOnce = 256;
        do {
            for (int i = 0; i < ScannedAtOnce && steps.scanned.isValid(); ++i, steps.scanned = steps.scanned.next())
                detail::addJoinMarks(steps.scanned, steps.marks);
        } while (steps.scanned.isValid() && goOn());
        if (steps.scanned.isValid())
            return State::Going;
        // Paragraphs joined on screen by a hidden mark go back apart, from a copy made a part at a time.
        if (!steps.copying)
            steps.copying.emplace(steps.doc, std::exchange(steps.marks, {}));
        while (!steps.copying->copyPart()) {
            if (!goOn())
                return State::Going;
        }
        steps.apart = steps.copying->take();
        steps.writer = std::make_unique<detail::Writer>(steps.apart ? *steps.apart : steps.doc);
        if (!goOn())
            return State::Going;
    }
    if (!steps.writer->writeSome(goOn))
        return State::Going;
    steps.written = steps.writer->finish();
    steps.writer.reset();
    steps.apart.reset();
    return State::Written;
}

bool Writing::documentChanged() const
{
    return *m_steps->changed;
}

int Writing::permille() const
{
    const Steps& steps = *m_steps;
    if (steps.written)
        return 1000;
    // Copying a document with joined paragraphs takes about a fifth of the time writing it does.
    const qint64 characters = std::max(1, steps.doc.characterCount());
    const int copyShare = steps.apart ? 150 : 0;
    if (steps.writer)
        return 50 + copyShare + steps.writer->permille() * (950 - copyShare) / 1000;
    if (steps.copying)
        return 50 + int(steps.copying->copied() * 150 / characters);
    return int((steps.scanned.isValid() ? steps.scanned.position() : characters) * 50 / characters);
}

QList<QByteArray> Writing::take()
{
    return std::exchange(m_steps->written, std::nullopt).value_or(QList<QByteArray>());
}

} // namespace platform::rtf
