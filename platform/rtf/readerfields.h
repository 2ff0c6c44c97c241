#pragma once

#include "platform/rtf/readerstate.h"

namespace platform::rtf::detail {

// Fields of the body (\field, its \fldrslt read as text that stands in it), and a form's check box
// kept whole.
class FieldReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void fieldWord(const Keyword& keyword, const Token& token);
    void showCheckBox(const Group& closed, qsizetype end);
    void groupEnded(const Group& closed, qsizetype end);
};

} // namespace platform::rtf::detail
