#pragma once

#include "platform/rtf/readerstate.h"

namespace platform::rtf::detail {

// Destinations the editor does not show, kept whole where they stood; hidden text and tracked
// deletions as groups of their own.
class KeptGroupReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void skipDestination(QByteArrayView word);
    void keepGroup(const Group& closed, qsizetype end);
    void dropGroupsKeptSince(int firstId);
    void keepHiddenText(const QString& text);
    QByteArray formattingWords(const CharState& chr) const;
};

} // namespace platform::rtf::detail
