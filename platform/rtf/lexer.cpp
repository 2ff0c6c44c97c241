/*
 * Cuts RTF bytes into tokens whose text is a view into the caller's data, so those bytes must
 * outlive the tokens. next() looks at one byte and hands control words and hex escapes to two
 * helpers, which share its read position and leave it just past what they consumed. Braces are not
 * matched here: an unbalanced one comes out as a token like any other.
 */
#include "platform/rtf/lexer.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <limits>

namespace platform::rtf::detail {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes that end a run of plain text: braces, backslashes, line breaks and NULs.
constexpr std::array<bool, 256> EndsText = [] {
    std::array<bool, 256> ends {};
    // These bytes must match the cases of the switch in next(): one listed here without a case
    // there would give empty text tokens for ever, as the position would not move.
    for (const unsigned char c : {'{', '}', '\\', '\r', '\n', '\0'})
        ends[c] = true;
    return ends;
}();

} // namespace

Token Lexer::next()
{
    while (m_pos < m_data.size()) {
        const char c = m_data[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            return Token(Token::Kind::GroupStart);
        case '}':
            ++m_pos;
            return Token(Token::Kind::GroupEnd);
        case '\\':
            ++m_pos;
            if (m_pos >= m_data.size())
                return Token();
            if (isLetter(m_data[m_pos]))
                return controlWord();
            if (m_data[m_pos] == '\'')
                return hexByte();
            {
                Token symbol(Token::Kind::Symbol);
                symbol.symbol = m_data[m_pos++];
                return symbol;
            }
        case '\r':
        case '\n':
        case '\0':
            ++m_pos;
            break;
        default: {
            const qsizetype start = m_pos;
            // The cast keeps bytes from 0x80 up from giving a negative index where char is signed.
            while (m_pos < m_data.size() && !EndsText[static_cast<unsigned char>(m_data[m_pos])])
                ++m_pos;
            Token text(Token::Kind::Text);
            text.text = m_data.sliced(start, m_pos - start);
            return text;
        }
        }
    }
    return Token();
}

Token Lexer::controlWord()
{
    Token word(Token::Kind::Word);
    const qsizetype start = m_pos;
    while (m_pos < m_data.size() && isLetter(m_data[m_pos]))
        ++m_pos;
    word.text = m_data.sliced(start, m_pos - start);

    // A minus counts only before a digit; otherwise it stays unread and begins the next text.
    const bool negative = m_pos + 1 < m_data.size() && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1]);
    if (negative)
        ++m_pos;
    if (m_pos < m_data.size() && isDigit(m_data[m_pos])) {
        constexpr qint64 limit = std::numeric_limits<int>::max();
        qint64 value = 0;
        while (m_pos < m_data.size() && isDigit(m_data[m_pos])) {
            // Capping at each digit keeps the product within qint64 however long the number is:
            // 99999999999 ends as 2147483647.
            value = std::min(limit, value * 10 + (m_data[m_pos] - '0'));
            ++m_pos;
        }
        word.hasParameter = true;
        word.parameter = int(negative ? -value : value);
    }
    // Only one blank belongs to the word; a second one is text.
    if (m_pos < m_data.size() && m_data[m_pos] == ' ')
        ++m_pos;

    if (word.text == "bin" && word.hasParameter) {
        // A negative count reads nothing, and one past the end takes what is left.
        const qsizetype bytes = std::clamp<qsizetype>(word.parameter, 0, m_data.size() - m_pos);
        word.text = m_data.sliced(m_pos, bytes);
        m_pos += bytes;
        word.kind = Token::Kind::Binary;
    }
    return word;
}

Token Lexer::hexByte()
{
    ++m_pos; // the quote
    int value = 0;
    int digits = 0;
    // One digit is enough: \'4g gives byte 4 and leaves the g as text, while \'e9 gives 14 * 16 +
    // 9 = 233.
    while (digits < 2 && m_pos < m_data.size()) {
        const int digit = hexValue(m_data[m_pos]);
        if (digit < 0)
            break;
        value = value * 16 + digit;
        ++digits;
        ++m_pos;
    }
    if (digits == 0) {
        Token symbol(Token::Kind::Symbol);
        symbol.symbol = '\'';
        return symbol;
    }
    Token hex(Token::Kind::Hex);
    hex.byte = static_cast<unsigned char>(value);
    return hex;
}

bool groupOpensWith(QByteArrayView group, QByteArrayView word)
{
    Lexer lexer(group);
    Token token = lexer.next();
    if (token.kind != Token::Kind::GroupStart)
        return false;
    token = lexer.next();
    if (token.kind == Token::Kind::Symbol && token.symbol == '*')
        token = lexer.next();
    // The whole name must match, but a numeric parameter is ignored.
    return token.kind == Token::Kind::Word && token.text == word;
}

} // namespace platform::rtf::detail
