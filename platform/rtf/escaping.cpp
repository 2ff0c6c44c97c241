#include "platform/rtf/escaping.h"

#include <QChar>

namespace platform::rtf::detail {

namespace {

// Windows-1252's bytes 0x80 to 0x9f; 0 where the code page has no character.
constexpr char16_t Western80[32] = {
    0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178,
};

// The character's byte in Windows-1252; 0 where it has none.
unsigned char westernByte(char16_t u)
{
    if (u >= 0xa0 && u <= 0xff)
        return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i) {
        if (Western80[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

void appendHexByte(QByteArray& out, unsigned char byte)
{
    static constexpr char Digits[] = "0123456789abcdef";
    out.append("\\'");
    out.append(Digits[byte >> 4]);
    out.append(Digits[byte & 0xf]);
}

// `asBytes` appends a character as its bytes in the code page of the text's font, and says whether
// that page has it.
template<typename AsBytes> void appendEscapedWith(QByteArray& out, QStringView text, const AsBytes& asBytes)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\':
        case u'{':
        case u'}':
            out.append('\\');
            out.append(char(u));
            break;
        case u'\t':
            out.append("\\tab ");
            break;
        case QChar::LineSeparator:
            out.append("\\line ");
            break;
        case QChar::Nbsp:
            out.append("\\~");
            break;
        case QChar::SoftHyphen:
            out.append("\\-");
            break;
        case 0x2011:
            out.append("\\_");
            break;
        case QChar::ObjectReplacementCharacter:
        case QChar::ParagraphSeparator:
        case 0xfdd0:
        case 0xfdd1:
            break;
        default:
            if (u >= 0x20 && u < 0x7f) {
                out.append(char(u));
            } else if (u >= 0x80 && !asBytes(out, u)) {
                out.append("\\u");
                out.append(QByteArray::number(u > 0x7fff ? int(u) - 0x10000 : int(u)));
                out.append('?');
            }
            break;
        }
    }
}

} // namespace

void appendEscaped(QByteArray& out, QStringView text, bool westernText)
{
    appendEscapedWith(out, text, [westernText](QByteArray& into, char16_t u) {
        const unsigned char byte = westernText ? westernByte(u) : 0;
        if (byte)
            appendHexByte(into, byte);
        return byte != 0;
    });
}

void appendEscaped(QByteArray& out, QStringView text, int codePage, CodePageEncoder& encoder)
{
    if (codePage == WesternCodePage) {
        appendEscaped(out, text, true);
        return;
    }
    if (codePage == SymbolGlyphs) {
        appendEscapedWith(out, text, [](QByteArray& into, char16_t u) {
            into.append("\\u");
            into.append(QByteArray::number(u > 0x7fff ? int(u) - 0x10000 : int(u)));
            if (const unsigned char byte = westernByte(u))
                appendHexByte(into, byte);
            else
                into.append('?');
            return true;
        });
        return;
    }
    appendEscapedWith(out, text, [codePage, &encoder](QByteArray& into, char16_t u) {
        const QByteArray bytes = codePage > 0 && !QChar::isSurrogate(u) ? encoder.bytesOf(codePage, u) : QByteArray();
        for (const char byte : bytes)
            appendHexByte(into, static_cast<unsigned char>(byte));
        return !bytes.isEmpty();
    });
}

} // namespace platform::rtf::detail
