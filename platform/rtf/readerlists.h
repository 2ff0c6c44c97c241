#pragma once

#include "platform/rtf/readerstate.h"

namespace platform::rtf::detail {

// Lists: the list table and its overrides (read whole when their groups end), WordPad's numbering
// (\pn), the labels written for readers without lists ({\listtext}, {\pntext}), and the list item or
// marked paragraph a paragraph makes.
class ListReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    bool listTableWord(const Keyword& keyword);
    void pnWord(const Keyword& keyword);
    void listItem(const ParState& par, Paragraph& paragraph);
    void markedItem(const ParState& par, Paragraph& paragraph);
    void prependMarker();
    std::optional<QTextListFormat::Style> pnNumberStyle(const ParState& par) const;
    void groupEnded(const Group& closed, qsizetype end);
};

} // namespace platform::rtf::detail
