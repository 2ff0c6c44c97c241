#include "platform/rtf/styles.h"

#include "platform/rtf/lexer.h"

#include <utility>

namespace platform::rtf::detail {

void StyleSheet::read(QByteArrayView group)
{
    Lexer lexer(group);
    int depth = 0;
    bool paragraphStyle = false; // the entry is a paragraph style: \sN, or style 0 stating no number
    bool firstWord = false;
    int number = 0;
    for (;;) {
        const Token token = lexer.next();
        if (token.kind == Token::Kind::End)
            return;
        if (token.kind == Token::Kind::GroupStart) {
            if (++depth == 2) {
                paragraphStyle = true;
                firstWord = true;
                number = 0;
            }
            continue;
        }
        if (token.kind == Token::Kind::GroupEnd) {
            if (depth == 2 && paragraphStyle)
                m_styles.insert(number);
            if (--depth <= 0)
                return;
            continue;
        }
        if (depth != 2)
            continue;
        const bool first = std::exchange(firstWord, false);
        if (token.kind == Token::Kind::Symbol && token.symbol == '*')
            paragraphStyle = false; // character, section and table styles: {\*\csN ...}
        else if (token.kind == Token::Kind::Word && token.text == "s" && first)
            number = token.parameter;
        else if (token.kind == Token::Kind::Word && (token.text == "cs" || token.text == "ds" || token.text == "ts"))
            paragraphStyle = false;
    }
}

} // namespace platform::rtf::detail
