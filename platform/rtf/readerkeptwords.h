#pragma once

#include "platform/rtf/readerstate.h"

namespace platform::rtf::detail {

// Words the editor does not act on, kept as read with their run, paragraph or cell: those of known
// kinds, borders' parts, and words the reader does not know at all.
class KeptWordReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void unknownWord(const Token& token);
    void forgetUnknownWords();
    void keptWord(const Keyword& keyword, const Token& token);
    void keepWordIn(QString& words, const Token& token, KeptWordKind kind = KeptWordKind::Setting);
    void borderWord(const Keyword& keyword, const Token& token);
    void keepBorderPart(const Token& token);
};

} // namespace platform::rtf::detail
