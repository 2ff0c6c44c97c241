#pragma once

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextListFormat>
#include <QVariant>

#include <vector>

class QTextDocument;
class QTextList;

namespace platform::rtf::detail {

// A run of text, or a picture when its format is an image format.
struct Run
{
    QString text;
    QTextCharFormat format;
};

// One finished paragraph as the reader saw it at its end.
struct Paragraph
{
    QTextBlockFormat block;
    QTextCharFormat mark; // format of the paragraph mark: what typing into an empty paragraph uses
    std::vector<Run> runs;
    int bulletLevel = 0; // 0: not a bullet item; 1 the outermost level
    QTextListFormat::Style bulletStyle = QTextListFormat::ListDisc;
};

// Appends paragraphs to a document, the first into its existing first block, and gathers
// consecutive bullet items into shared lists, one per level.
class DocumentBuilder
{
public:
    explicit DocumentBuilder(QTextDocument* doc);
    ~DocumentBuilder();
    DocumentBuilder(const DocumentBuilder&) = delete;
    DocumentBuilder& operator=(const DocumentBuilder&) = delete;

    void add(const Paragraph& paragraph);
    // Adds kept groups to the end of the last paragraph.
    void addGroupsAtEnd(const QVariant& groups);
    int paragraphCount() const { return m_count; }

private:
    struct OpenList
    {
        QTextList* list = nullptr;
        QTextListFormat::Style style = QTextListFormat::ListDisc;
    };

    void attachToList(const Paragraph& paragraph);

    QTextCursor m_cursor;
    std::vector<OpenList> m_lists; // index: level - 1
    int m_count = 0;
};

// Text safe to insert as part of one block: no paragraph separators, no control characters but
// the tab, none of the document's own markers, and no unpaired surrogate.
QString sanitized(QStringView text);

} // namespace platform::rtf::detail
