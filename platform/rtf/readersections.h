#pragma once

#include "platform/rtf/readerstate.h"

namespace platform::rtf::detail {

// Sections and the page: the words of each section, kept for its break, and the page set-up.
class SectionReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void sectionWord(const Keyword& keyword, const Token& token);
    bool keepSectionWord(const Token& token);
    void endSection();
    void breakBeforeSection(const QByteArray& words, bool startsPage);
    void pageWord(const Keyword& keyword, const Token& token);
};

} // namespace platform::rtf::detail
