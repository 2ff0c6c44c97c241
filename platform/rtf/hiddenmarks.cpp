#include "platform/rtf/hiddenmarks.h"

#include "platform/rtf/keptwords.h"
#include "platform/rtf/preserved.h"
#include "platform/rtf/sections.h"
#include "platform/rtf/wrappedpictures.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>

#include <algorithm>
#include <vector>

namespace platform::rtf::detail {

bool joinsNext(const Paragraph& paragraph)
{
    const QVariantList mark = paragraph.block.property(HiddenMarkProperty).toList();
    return mark.size() == 2 && mark.at(1).toString() == u"\\v" && !paragraph.inList() && !paragraph.table
        && !paragraph.block.hasProperty(BreakAfterProperty) && !paragraph.block.hasProperty(SectionBreakProperty);
}

bool joinable(const Paragraph& paragraph)
{
    return !paragraph.table && !paragraph.inList() && !paragraph.block.hasProperty(BreakBeforeProperty)
        && std::none_of(paragraph.runs.cbegin(), paragraph.runs.cend(), [](const Run& run) {
               return run.format.isImageFormat() && run.format.hasProperty(WrappingFrameProperty);
           });
}

// What a JoinMark joins: the hidden mark of the paragraph before it, the block and mark formats of
// the paragraph after it.
struct JoinedParagraphs
{
    QVariant hiddenMark;
    QTextBlockFormat block;
    QTextCharFormat mark;
};

namespace {

constexpr const char* JoinedStoreName = "platform.rtf.joinedParagraphs";

} // namespace

QTextCharFormat joinMarkFormat(QTextDocument& doc, const Paragraph& first, const Paragraph& next)
{
    const int key = addToStore(doc, JoinedStoreName,
                               JoinedParagraphs {first.block.property(HiddenMarkProperty), next.block, next.mark});
    QTextCharFormat format = first.mark;
    format.setProperty(JoinedParagraphProperty, key);
    return format;
}

void addJoinMarks(const QTextBlock& block, std::vector<int>& marks)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.charFormat().hasProperty(JoinedParagraphProperty))
            continue;
        const QString text = fragment.text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == JoinMark)
                marks.push_back(fragment.position() + int(i));
        }
    }
}

std::unique_ptr<QTextDocument> paragraphsApart(const QTextDocument& doc)
{
    std::vector<int> marks;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        addJoinMarks(block, marks);
    ParagraphsApart apart(doc, std::move(marks));
    while (!apart.copyPart()) { }
    return apart.take();
}

ParagraphsApart::ParagraphsApart(const QTextDocument& doc, std::vector<int> marks)
    : m_doc(doc)
    , m_marks(std::move(marks))
    , m_store(storeOf<JoinedParagraphs>(doc, JoinedStoreName))
    , m_next(doc.rootFrame()->begin())
{
    if (m_marks.empty() || !m_store)
        return;
    // The copy as QTextDocument::clone() sets it up, and the properties the document keeps.
    m_apart = std::make_unique<QTextDocument>();
    m_apart->setUndoRedoEnabled(false); // nobody undoes the copy's edits
    m_apart->rootFrame()->setFrameFormat(doc.rootFrame()->frameFormat());
    m_apart->setMetaInformation(QTextDocument::DocumentTitle, doc.metaInformation(QTextDocument::DocumentTitle));
    m_apart->setMetaInformation(QTextDocument::DocumentUrl, doc.metaInformation(QTextDocument::DocumentUrl));
    m_apart->setPageSize(doc.pageSize());
    m_apart->setIndentWidth(doc.indentWidth());
    m_apart->setDefaultTextOption(doc.defaultTextOption());
    m_apart->setDefaultFont(doc.defaultFont());
    m_apart->setDefaultStyleSheet(doc.defaultStyleSheet());
    for (const QByteArray& name : doc.dynamicPropertyNames())
        m_apart->setProperty(name.constData(), doc.property(name.constData()));
    // A copy's first block takes the format of the block it is copied into, not its own.
    QTextCursor first(m_apart.get());
    first.setBlockFormat(doc.begin().blockFormat());
    first.setBlockCharFormat(doc.begin().charFormat());
}

ParagraphsApart::~ParagraphsApart() = default;

bool ParagraphsApart::copyPart()
{
    if (!m_apart || m_next.atEnd())
        return true;
    // A part starts and ends at a paragraph of the top level that no table follows: the tables go
    // whole, and every position in the copy is that of the original. (A copy that starts with a
    // table's first position puts a paragraph in front of it.)
    const auto beforeAFrame = [](QTextFrame::iterator it) {
        return !(++it).atEnd() && it.currentFrame();
    };
    const int from = m_next.currentBlock().position();
    int characters = 0;
    while (!m_next.atEnd() && (characters < PartCharacters || m_next.currentFrame() || beforeAFrame(m_next))) {
        if (const QTextFrame* frame = m_next.currentFrame())
            characters += frame->lastPosition() - frame->firstPosition() + 2;
        else
            characters += m_next.currentBlock().length();
        ++m_next;
    }
    const int to = m_next.atEnd() ? m_doc.characterCount() - 1 : m_next.currentBlock().position();
    QTextCursor part(const_cast<QTextDocument*>(&m_doc)); // only read
    part.setPosition(from);
    part.setPosition(to, QTextCursor::KeepAnchor);
    // One edit: a cursor moved outside an edit lays out the block it lands in, each time anew.
    QTextCursor end(m_apart.get());
    end.beginEditBlock();
    end.movePosition(QTextCursor::End);
    end.insertFragment(QTextDocumentFragment(part));
    // A part that starts with a list item comes with an empty paragraph in front, to hold the list
    // where it would be pasted: the paragraph it is copied into holds it already.
    if (m_apart->characterCount() == to + 2 && m_apart->characterAt(from) == QChar::ParagraphSeparator) {
        end.setPosition(from);
        end.setPosition(from + 1, QTextCursor::KeepAnchor);
        end.removeSelectedText();
    }
    listsAsTheOriginals(from, to);
    splitMarks(to);
    end.endEditBlock();
    m_copied = m_next.atEnd() ? m_doc.characterCount() : to;
    return m_next.atEnd();
}

// A list whose items stand in several parts is one list again, as in the document.
void ParagraphsApart::listsAsTheOriginals(int from, int to)
{
    QTextBlock copy = m_apart->findBlock(from);
    for (QTextBlock block = m_doc.findBlock(from); block.isValid() && block.position() < to;
         block = block.next(), copy = copy.next()) {
        const QTextList* list = block.textList();
        if (!list)
            continue;
        QTextList*& same = m_lists[list];
        if (!same)
            same = copy.textList();
        else if (copy.textList() != same)
            same->add(copy);
    }
}

// Taking out a mark and putting a block's end in its place leaves every later position as it was.
void ParagraphsApart::splitMarks(int to)
{
    for (; m_nextMark < m_marks.size() && m_marks[m_nextMark] < to; ++m_nextMark) {
        const int position = m_marks[m_nextMark];
        if (m_apart->characterAt(position) != JoinMark)
            continue;
        QTextCursor cursor(m_apart.get());
        cursor.setPosition(position + 1);
        QTextCharFormat mark = cursor.charFormat(); // the hidden mark's own format
        const auto found = m_store->find(mark.intProperty(JoinedParagraphProperty));
        if (found == m_store->end())
            continue;
        const JoinedParagraphs& joined = found->second;
        mark.clearProperty(JoinedParagraphProperty);
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QTextBlockFormat before = cursor.blockFormat();
        if (joined.hiddenMark.isValid())
            before.setProperty(HiddenMarkProperty, joined.hiddenMark);
        else
            before.clearProperty(HiddenMarkProperty);
        cursor.setBlockFormat(before);
        cursor.setBlockCharFormat(mark);
        cursor.insertBlock(joined.block, joined.mark);
    }
}

std::unique_ptr<QTextDocument> ParagraphsApart::take()
{
    return std::move(m_apart);
}

} // namespace platform::rtf::detail
