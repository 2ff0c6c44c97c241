#pragma once

#include "platform/rtf/paragraph.h"

#include <QTextCharFormat>
#include <QTextFormat>

#include <memory>
#include <vector>

class QTextBlock;
class QTextDocument;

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
// The same in steps: the positions of the join marks of each block, in order, then the copy.
void addJoinMarks(const QTextBlock& block, std::vector<int>& marks);
std::unique_ptr<QTextDocument> paragraphsApart(const QTextDocument& doc, const std::vector<int>& marks);

} // namespace platform::rtf::detail
