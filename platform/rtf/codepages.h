#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <map>

namespace platform::rtf::detail {

inline constexpr int WesternCodePage = 1252;
inline constexpr int SymbolCharset = 2; // text in symbol fonts: see symbolfonts.h

// The Windows code page that a font's character set (\fcharset) implies, or 0 for the sets that
// follow the document's code page (ANSI, default) and for unknown ones.
int codePageOfCharset(int charset);

// Turns bytes of a Windows code page (or of a symbol font, symbolfonts.h) into text; a code page
// the system cannot decode is read as Windows-1252, so text never goes missing. Keeps one decoder
// per code page used.
class CodePageDecoder
{
public:
    QString decode(int codePage, QByteArrayView bytes);

private:
    QStringDecoder& decoderFor(int codePage);

    std::map<int, QStringDecoder> m_decoders;
};

// Turns a character into the bytes of a Windows code page that read back as that character (one
// byte, or two in the double-byte pages); empty where the code page lacks it or the system cannot
// encode it. Keeps what it found of each character.
class CodePageEncoder
{
public:
    QByteArray bytesOf(int codePage, char16_t character);

private:
    std::map<int, QStringEncoder> m_encoders;
    std::map<int, QHash<char16_t, QByteArray>> m_found;
    CodePageDecoder m_check;
};

} // namespace platform::rtf::detail
