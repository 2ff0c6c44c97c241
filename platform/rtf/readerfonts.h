#pragma once

#include "platform/rtf/readerstate.h"

namespace platform::rtf::detail {

// The font table ({\fonttbl}): each font's number, name, character set and code page. Outside it, \f
// sets the text's font.
class FontTableReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void word(const Keyword& keyword, const Token& token);
    // The bytes of the table's text: the font being defined's name, up to the ';' that ends it.
    void nameBytes(QByteArrayView bytes);
    void nameText(const QString& text);
};

} // namespace platform::rtf::detail
