#pragma once

#include <QByteArray>
#include <QStringView>

namespace platform::rtf::detail {

// Text as RTF: ASCII as itself, the RTF special characters escaped, everything else as \uN with
// '?' for readers without Unicode. Characters the document uses as markers are left out. Where the
// text stands in a font that follows the document's code page (`westernText`: the writer declares
// Windows-1252), the characters that code page has go as its byte (\'e1), as word processors write
// them.
void appendEscaped(QByteArray& out, QStringView text, bool westernText = false);

} // namespace platform::rtf::detail
