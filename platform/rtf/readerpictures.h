#pragma once

#include "platform/rtf/readerstate.h"

namespace platform::rtf::detail {

// Pictures the editor shows (\pict, {\*\shppict}, shapes): an image in the text that keeps its group.
class PictureReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    bool keepPicture(QByteArrayView raw);
    TextColumn textColumn();
};

} // namespace platform::rtf::detail
