#pragma once

#include "platform/rtf/readerstate.h"

namespace platform::rtf::detail {

// Notes' and comments' marks in the text: a note's mark shows its number; the note itself and the
// comment are kept groups.
class NoteReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void noteMarkWord(const Keyword& keyword, const Token& token);
    void commentMarkWord(const Keyword& keyword, const Token& token);
    bool endnoteFollows() const;
    void noteKept();
};

} // namespace platform::rtf::detail
