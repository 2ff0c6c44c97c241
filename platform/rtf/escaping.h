#pragma once

#include <QByteArray>
#include <QStringView>

namespace platform::rtf::detail {

// Text as RTF: ASCII as itself, the RTF special characters escaped, everything else as \uN with
// '?' for readers without Unicode. Characters the document uses as markers are left out.
void appendEscaped(QByteArray& out, QStringView text);

} // namespace platform::rtf::detail
