#pragma once

#include "platform/rtf/readerstate.h"

namespace platform::rtf::detail {

// The style sheet and the document's character defaults ({\*\defchp}), read whole when their groups
// end in front of the text; \s and \cs give the text what their style states.
class StyleReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void styleWord(const Keyword& keyword, const Token& token);
    // A group kept whole in front of the body's text: the style sheet or the character defaults.
    void groupKept(const Group& closed, QByteArrayView raw);
    void applyStyleWords(const std::vector<StyleWord>& words, CharState& chr);
};

} // namespace platform::rtf::detail
