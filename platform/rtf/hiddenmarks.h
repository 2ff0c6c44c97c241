#pragma once

#include "platform/rtf/paragraph.h"

#include <QHash>
#include <QTextCharFormat>
#include <QTextFormat>
#include <QTextFrame>

#include <memory>
#include <unordered_map>
#include <vector>

class QTextBlock;
class QTextDocument;
class QTextList;
class QTextObject;

// A paragraph whose mark is hidden (\v at its \par) shows joined with the paragraph after it, the two
// as one, as word processors show them. The joined paragraphs are one block; the hidden mark stands
// in it as an invisible character (JoinMark) whose format leads to what the writer needs to put the
// two paragraphs back apart: the hidden mark as read (HiddenMarkProperty) and the second paragraph's
// block and mark formats, kept in a store the document holds (the copies the writer makes of it
// share it), found by a number on the mark's format. A format holding them would be one of its own
// for each mark, which the document's table of formats, telling lists apart by their length only,
// would compare with every other mark's. The block's own format is the first paragraph's, its mark
// that of the last paragraph joined.
namespace platform::rtf::detail {

inline constexpr char16_t JoinMark = u'\u200B';
// On a JoinMark: the key of what it joins in the document's store.
inline constexpr int JoinedParagraphProperty = QTextFormat::UserProperty + 0x52D9;

// Whether the paragraph shows joined with the next one: its mark hidden (not deleted), no list,
// break or section ending there.
bool joinsNext(const Paragraph& paragraph);
// Whether the paragraph can show joined to the one before it: no table, list, break or picture
// floating beside it.
bool joinable(const Paragraph& paragraph);
// The format of the JoinMark between `first` and `next`, kept in the store of `doc`.
QTextCharFormat joinMarkFormat(QTextDocument& doc, const Paragraph& first, const Paragraph& next);

// The document as the writer writes it: a copy with its joined paragraphs apart again; nothing when
// no paragraph is joined.
std::unique_ptr<QTextDocument> paragraphsApart(const QTextDocument& doc);
// The positions of the join marks of `block`, in order, added to `marks`.
void addJoinMarks(const QTextBlock& block, std::vector<int>& marks);

// What a JoinMark joins (in the document's store).
struct JoinedParagraphs;

// That copy made in steps, for a caller that does other work between them: each step copies the
// document's top level up to about PartCharacters characters further (a table whole), and puts
// apart the paragraphs joined in that part. The document must not change until the copy is taken.
class ParagraphsApart
{
public:
    static constexpr int PartCharacters = 8192;

    // `marks`: the positions of the join marks of `doc`, in order.
    ParagraphsApart(const QTextDocument& doc, std::vector<int> marks);
    ~ParagraphsApart();
    ParagraphsApart(const ParagraphsApart&) = delete;
    ParagraphsApart& operator=(const ParagraphsApart&) = delete;

    // Copies the next part: true once the whole document is copied.
    bool copyPart();
    // How many of the document's characters are copied.
    int copied() const { return m_copied; }
    // The copy, once whole; nothing when no paragraph was joined.
    std::unique_ptr<QTextDocument> take();

private:
    void listsAsTheOriginals(int from, int to);
    void splitMarks(int to);

    const QTextDocument& m_doc;
    std::vector<int> m_marks;
    std::size_t m_nextMark = 0;
    std::shared_ptr<const std::unordered_map<int, JoinedParagraphs>> m_store;
    std::unique_ptr<QTextDocument> m_apart;
    QTextFrame::iterator m_next; // the next item of the top frame to copy
    int m_copied = 0;
    // Each list of the document, by its copy: a part copies the lists it holds anew.
    QHash<const QTextObject*, QTextList*> m_lists;
};

} // namespace platform::rtf::detail
