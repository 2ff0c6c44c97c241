#pragma once

#include <QTextCharFormat>

class QTextCursor;

// What a letter typed at a cursor takes: the format of the letter before it, as anywhere, but where
// that letter ends something that belongs to the file rather than to the text, the format of the
// text round it. After a note's mark (its number, or a mark of its own such as *), the text the mark
// follows: typed letters are no part of the mark, nor raised with it, and the note stays right
// after its mark. After the last letter of a
// field's result, outside the field: the field goes on being what the file said (a date stays the
// date), and what was typed stays in the text; typed inside a result, it is the result's, and so it is
// at the end of a form's text field, whose result is what the user fills in. Typed over a selection,
// the format of the first letter replaced. Never part of another author's tracked insertion: what the
// user types is the user's own, and the editor does not track changes.
namespace platform::rtf {

QTextCharFormat formatForTyping(const QTextCursor& cursor);

} // namespace platform::rtf
