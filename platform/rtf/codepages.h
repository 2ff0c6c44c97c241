#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <map>

namespace platform::rtf::detail {

inline constexpr int WesternCodePage = 1252;
inline constexpr int SymbolCharset = 2;

// The Windows code page that a font's character set (\fcharset) implies, or 0 for the sets that
// follow the document's code page (ANSI, default) and for unknown ones.
int codePageOfCharset(int charset);

// Turns bytes of a Windows code page into text; a code page the system cannot decode is read as
// Windows-1252, so text never goes missing. Keeps one decoder per code page used.
class CodePageDecoder
{
public:
    QString decode(int codePage, QByteArrayView bytes);

private:
    QStringDecoder& decoderFor(int codePage);

    std::map<int, QStringDecoder> m_decoders;
};

} // namespace platform::rtf::detail
