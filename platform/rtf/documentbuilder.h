#pragma once

#include "platform/rtf/paragraph.h"

#include <QString>
#include <QTextCursor>
#include <QTextListFormat>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QTextDocument;
class QTextList;
class QTextTable;

namespace platform::rtf::detail {

struct TableLayout;

// Appends paragraphs at a cursor, the first into the block the cursor stands in, and gathers the
// items of a list into shared lists, one per level.
class ParagraphAppender
{
public:
    // The first block of a table cell takes its paragraph's mark from the cell's format, which the
    // block's own character format would replace: `intoCell` leaves it to the caller.
    explicit ParagraphAppender(const QTextCursor& cursor, bool intoCell = false)
        : m_cursor(cursor)
        , m_intoCell(intoCell)
    { }

    // A paragraph, or the table inside a cell it stands for.
    void add(const Paragraph& paragraph);
    // The next paragraph goes into the block `cursor` stands in, in no list open so far.
    void continueAt(const QTextCursor& cursor);
    QTextCursor& cursor() { return m_cursor; }

private:
    struct OpenList
    {
        QTextList* list = nullptr;
        QTextListFormat format;
        int number = 0;
    };

    void insertRuns(const Paragraph& paragraph);
    static bool isWrapped(const Run& run);
    void addWrappedPictures(const Paragraph& paragraph);
    void attachToList(const Paragraph& paragraph);
    void addTable(const TableLayout& layout);
    void joinTo(const Paragraph& paragraph);

    QTextCursor m_cursor;
    std::vector<OpenList> m_lists;
    bool m_intoCell = false;
    bool m_intoCurrentBlock = true;
    // The paragraph before, when its hidden mark joins the next paragraph to it (hiddenmarks.h).
    std::optional<Paragraph> m_joining;
};

// Whether to go on with a document being built: asked between the rows of a table, so that a long
// one can be stopped (DocumentBuilder::Stopped is thrown then).
using GoOn = std::function<bool()>;

// Inserts a table at the cursor, its cells merged and filled as laid out, a row at a time while
// `goOn` says so.
QTextTable* insertTable(QTextCursor& cursor, const TableLayout& layout, const GoOn& goOn = {});

// Appends paragraphs and tables to a document, the first into its existing first block.
class DocumentBuilder
{
public:
    explicit DocumentBuilder(QTextDocument* doc, GoOn goOn = {});
    ~DocumentBuilder();
    DocumentBuilder(const DocumentBuilder&) = delete;
    DocumentBuilder& operator=(const DocumentBuilder&) = delete;

    // Thrown when told not to go on: the document is left part built.
    struct Stopped
    {
    };

    void add(const Paragraph& paragraph);
    void addTable(const TableLayout& table);
    // Adds kept groups to the end of the last paragraph.
    void addGroupsAtEnd(const QVariant& groups);
    // The document read ends here: when its last part was a table, the block after it is none of
    // the file's paragraphs (BlockAfterLastTableProperty).
    void endDocument();
    bool isEmpty() const { return m_parts == 0; }
    // Whether to go on, for the work that makes a table's parts before it is added (empty: always).
    const GoOn& goOn() const { return m_goOn; }

private:
    ParagraphAppender m_body;
    GoOn m_goOn;
    int m_parts = 0; // paragraphs and tables added
    bool m_lastIsTable = false;
};

// Text safe to insert as part of one block: no paragraph separators, no control characters but
// the tab, none of the document's own markers, and no unpaired surrogate.
QString sanitized(QStringView text);
// The same, sharing the text when it is safe already.
QString sanitized(const QString& text);

} // namespace platform::rtf::detail
