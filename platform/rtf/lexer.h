#pragma once

#include <QByteArrayView>

namespace platform::rtf::detail {

struct Token
{
    enum class Kind { End, GroupStart, GroupEnd, Word, Symbol, Hex, Text, Binary };

    explicit Token(Kind k = Kind::End)
        : kind(k)
    { }

    Kind kind;
    QByteArrayView text; // the control word's name (letters only), a run of plain text, or \bin's data
    bool hasParameter = false;
    int parameter = 0; // saturated to the range of int
    char symbol = 0; // the character of a control symbol (\~, \*, ...)
    unsigned char byte = 0; // the byte of \'hh
};

// Splits RTF into tokens. Line breaks are dropped, the blank that ends a control word is consumed,
// and the data of \binN is stepped over (never past the end), so any input ends after at most one
// token per byte.
class Lexer
{
public:
    explicit Lexer(QByteArrayView data)
        : m_data(data)
    { }

    Token next();
    // The offset of the next byte to read: just past the token last returned.
    qsizetype position() const { return m_pos; }

private:
    Token controlWord();
    Token hexByte();

    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

// Whether `group` (the bytes of a group, from its brace) opens with `word`, after \* or not.
bool groupOpensWith(QByteArrayView group, QByteArrayView word);

} // namespace platform::rtf::detail
