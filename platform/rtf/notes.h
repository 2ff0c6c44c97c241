#pragma once

#include "platform/rtf/lists.h"

#include <QString>
#include <QTextFormat>

// Footnotes and endnotes: the note itself ({\footnote ...}) is kept as read, where it stands in the
// text; the mark that refers to it (\chftn, the number the word processor counts) is shown as the
// number it stands for and written back as the mark.
namespace platform::rtf::detail {

// On a run that is a note's mark: written as \chftn, whatever it shows.
inline constexpr int NoteMarkProperty = QTextFormat::UserProperty + 0x5269;

// On a run that is a note's own mark (\*, †, ‡…, written instead of \chftn): its text goes back as
// read, with the note after it inside its group.
inline constexpr int OwnNoteMarkProperty = QTextFormat::UserProperty + 0x52C0;

// The label a note's mark shows: footnotes count 1, 2, 3…, endnotes i, ii, iii…, as word processors
// number them unless told otherwise (\levelnfc 0 and 2).
inline QString noteLabel(int number, bool endnote)
{
    return numberText(number, endnote ? 2 : 0);
}

} // namespace platform::rtf::detail
