#pragma once

#include "platform/rtf/readerstate.h"

namespace platform::rtf::detail {

// The colour table ({\colortbl}): \red, \green and \blue state a colour that ';' ends; an entry that
// states none is the automatic colour.
class ColorTableReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void word(const Keyword& keyword, const Token& token);
    void text(QByteArrayView bytes);
};

} // namespace platform::rtf::detail
