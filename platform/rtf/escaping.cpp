#include "platform/rtf/escaping.h"

#include <QChar>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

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

void appendUnicode(QByteArray& out, char16_t u)
{
    out.append("\\u");
    out.append(QByteArray::number(u > 0x7fff ? int(u) - 0x10000 : int(u)));
}

// Appends the characters that stand for a layout of the text (a tab, a line break, a space that
// does not break…) as their words, and leaves out those the document uses as markers. False for
// any other character.
bool appendLayoutCharacter(QByteArray& out, char16_t u)
{
    static constexpr std::pair<char16_t, const char*> Words[] = {{u'\t', "\\tab "},
                                                                 {QChar::LineSeparator, "\\line "},
                                                                 {QChar::Nbsp, "\\~"},
                                                                 {QChar::SoftHyphen, "\\-"},
                                                                 {0x2011, "\\_"},
                                                                 {QChar::ObjectReplacementCharacter, ""},
                                                                 {QChar::ParagraphSeparator, ""},
                                                                 {0xfdd0, ""},
                                                                 {0xfdd1, ""}};
    const auto found
        = std::find_if(std::begin(Words), std::end(Words), [u](const auto& word) { return word.first == u; });
    if (found == std::end(Words))
        return false;
    out.append(found->second);
    return true;
}

// A character that stands for itself in RTF.
bool isPlain(char16_t u)
{
    return u >= 0x20 && u < 0x7f && u != u'\\' && u != u'{' && u != u'}';
}

// Appends the characters of `text` from `from` on that stand for themselves, all at once: most of a
// document's text. Returns where the first other character stands.
qsizetype appendPlain(QByteArray& out, QStringView text, qsizetype from)
{
    qsizetype to = from;
    while (to < text.size() && isPlain(text[to].unicode()))
        ++to;
    if (to > from) {
        const qsizetype at = out.size();
        out.resize(at + (to - from));
        char* into = out.data() + at;
        for (qsizetype i = from; i < to; ++i)
            *into++ = char(text[i].unicode());
    }
    return to;
}

// `asBytes` appends a character as its bytes in the code page of the text's font, and says whether
// that page has it.
template<typename AsBytes> void appendEscapedWith(QByteArray& out, QStringView text, const AsBytes& asBytes)
{
    for (qsizetype i = appendPlain(out, text, 0); i < text.size(); i = appendPlain(out, text, i + 1)) {
        const char16_t u = text[i].unicode();
        if (appendLayoutCharacter(out, u))
            continue;
        if (u == u'\\' || u == u'{' || u == u'}') {
            out.append('\\');
            out.append(char(u));
        } else if (u >= 0x80 && !asBytes(out, u)) {
            appendUnicode(out, u);
            out.append('?');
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
    if (isSymbolCodePage(codePage)) {
        appendSymbolEscaped(out, text, codePage, SymbolForm::Bytes);
        return;
    }
    appendEscapedWith(out, text, [codePage, &encoder](QByteArray& into, char16_t u) {
        const QByteArray bytes = codePage > 0 && !QChar::isSurrogate(u) ? encoder.bytesOf(codePage, u) : QByteArray();
        for (const char byte : bytes)
            appendHexByte(into, static_cast<unsigned char>(byte));
        return !bytes.isEmpty();
    });
}

// A character the symbol font has goes as its byte (a letter for 0x20 to 0x7e, as word processors
// write them), or as \uN in the form its run was read in with the byte as the fallback; any other
// character as \uN with the Windows-1252 byte of the letter, if any, as the fallback.
void appendSymbolEscaped(QByteArray& out, QStringView text, int codePage, SymbolForm form,
                         const std::function<int()>& plainFont)
{
    bool inPlainFont = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (appendLayoutCharacter(out, u))
            continue;
        const std::optional<unsigned char> byte = symbolByte(codePage, u);
        const bool plain = !byte && form == SymbolForm::Bytes && plainFont;
        if (plain != inPlainFont) {
            if (plain) {
                out.append("{\\f");
                out.append(QByteArray::number(plainFont()));
                out.append(' ');
            } else {
                out.append('}');
            }
            inPlainFont = plain;
        }
        if (plain) {
            appendEscaped(out, QStringView(&c, 1), true);
        } else if (!byte) {
            appendUnicode(out, u);
            if (const unsigned char fallback = westernByte(u))
                appendHexByte(out, fallback);
            else
                out.append('?');
        } else if (form != SymbolForm::Bytes) {
            appendUnicode(out, form == SymbolForm::PrivateUse ? char16_t(0xf000 + *byte) : u);
            appendHexByte(out, *byte);
        } else if (*byte == '\\' || *byte == '{' || *byte == '}') {
            out.append('\\');
            out.append(char(*byte));
        } else if (*byte >= 0x20 && *byte < 0x7f) {
            out.append(char(*byte));
        } else {
            appendHexByte(out, *byte);
        }
    }
    if (inPlainFont)
        out.append('}');
}

} // namespace platform::rtf::detail
