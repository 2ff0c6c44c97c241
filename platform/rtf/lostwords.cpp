#include "platform/rtf/lostwords.h"

#include <algorithm>

namespace platform::rtf::detail {

namespace {

// A word named keeps this many characters; a longer one is cut, an ellipsis after it.
constexpr qsizetype MostCharacters = 40;
// A word of hex digits this long or longer is a picture's data.
constexpr qsizetype ShortestData = 16;

// What text is made of: letters, digits, punctuation and the signs of money. Other signs and control
// characters stand in a word only where bytes of data were read as text.
bool inText(QChar c)
{
    return c.isLetterOrNumber() || c.isPunct() || c == u'€' || c == u'$';
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

void LostWords::add(const Token& token)
{
    switch (token.kind) {
    case Token::Kind::Text:
        for (const char byte : token.text) {
            if (m_fallbackLeft > 0) {
                --m_fallbackLeft;
                continue;
            }
            // Most documents' code page; the words are only named.
            append(QChar(char16_t(static_cast<unsigned char>(byte))));
        }
        break;
    case Token::Kind::Hex:
        if (m_fallbackLeft > 0)
            --m_fallbackLeft;
        else
            append(QChar(char16_t(token.byte)));
        break;
    case Token::Kind::Word:
        if (token.text == "u" && token.hasParameter) {
            append(QChar(char16_t(token.parameter)));
            m_fallbackLeft = 1;
        } else {
            m_fallbackLeft = 0;
            endWord();
        }
        break;
    case Token::Kind::Symbol:
        if (token.symbol == '\\' || token.symbol == '{' || token.symbol == '}')
            append(QChar(char16_t(token.symbol)));
        else
            endWord();
        break;
    case Token::Kind::GroupStart:
    case Token::Kind::GroupEnd:
    case Token::Kind::Binary:
    case Token::Kind::End:
        m_fallbackLeft = 0;
        endWord();
        break;
    }
}

void LostWords::addAll(QByteArrayView rtf)
{
    Lexer lexer(rtf);
    for (Token token = lexer.next(); token.kind != Token::Kind::End; token = lexer.next())
        add(token);
    endWord();
}

void LostWords::keepFirst(qsizetype count)
{
    endWord();
    if (count < m_named.size()) {
        m_named.resize(count);
        m_more = 0;
    } else {
        m_more = std::min(m_more, count - m_named.size());
    }
}

QString LostWords::sample() const
{
    QString sample = m_named.join(u' ');
    if (m_more > 0)
        sample += QStringLiteral(" … y %1 palabras más").arg(m_more);
    return sample;
}

void LostWords::append(QChar c)
{
    if (c.isSpace() || c.category() == QChar::Other_Control) {
        endWord();
        return;
    }
    if (m_named.size() < MostNamed && m_word.size() < MostCharacters)
        m_word.append(c);
    ++m_wordLength;
    m_letters = m_letters || c.isLetterOrNumber();
    m_data = m_data || !inText(c);
    m_hexDigits = m_hexDigits && isHexDigit(c);
}

void LostWords::endWord()
{
    if (m_wordLength == 0)
        return;
    if (m_letters && !m_data && !(m_hexDigits && m_wordLength >= ShortestData)) {
        if (m_named.size() < MostNamed)
            m_named.append(m_wordLength > m_word.size() ? m_word + u'…' : m_word);
        else
            ++m_more;
    }
    m_word.clear();
    m_wordLength = 0;
    m_letters = false;
    m_data = false;
    m_hexDigits = true;
}

} // namespace platform::rtf::detail
