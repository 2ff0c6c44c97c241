/*
 * Answers questions about fields from their raw RTF bytes, by searching for words instead of
 * parsing the whole group. The form functions first check the field's kind and then read its
 * numbers through valueOf; only the text of a chosen drop-down entry goes through the lexer and
 * the code page decoder. The last two functions pack a chain of fields into a QVariant and back,
 * and must agree on the order of its values.
 */
#include "platform/rtf/fields.h"

#include "platform/rtf/codepages.h"
#include "platform/rtf/lexer.h"

#include <cctype>

namespace platform::rtf::detail {

namespace {

// The number after the control word `word` in `rtf`; nullopt where the word is not there.
std::optional<int> valueOf(QByteArrayView rtf, QByteArrayView word)
{
    for (qsizetype at = rtf.indexOf(word); at >= 0; at = rtf.indexOf(word, at + 1)) {
        qsizetype end = at + word.size();
        qsizetype digits = end;
        // Nine digits at most, so the number fits an int. A match with no digit right after it,
        // such as a longer word, is passed over and the search goes on.
        while (digits < rtf.size() && digits - end < 9 && rtf[digits] >= '0' && rtf[digits] <= '9')
            ++digits;
        if (digits > end)
            return rtf.sliced(end, digits - end).toInt();
    }
    return std::nullopt;
}

} // namespace

QByteArrayView instructionName(QByteArrayView opening)
{
    const qsizetype found = opening.indexOf(QByteArrayView("fldinst"));
    if (found < 0)
        return {};
    // Skips the 7 letters of fldinst, then words, spaces and braces up to the instruction's text:
    // "\fldinst PAGE}" gives PAGE. The result is a view into the caller's bytes.
    qsizetype at = found + 7;
    while (at < opening.size()) {
        const char c = opening[at];
        if (c == '\\' && at + 1 < opening.size() && std::isalpha(static_cast<unsigned char>(opening[at + 1]))) {
            ++at; // a word before the instruction's text, with its parameter
            while (at < opening.size() && (std::isalnum(static_cast<unsigned char>(opening[at])) || opening[at] == '-'))
                ++at;
        } else if (c == ' ' || c == '{' || c == '}' || c == '\r' || c == '\n') {
            ++at;
        } else {
            break;
        }
    }
    qsizetype end = at;
    while (end < opening.size() && std::isalpha(static_cast<unsigned char>(opening[end])))
        ++end;
    return opening.sliced(at, end - at);
}

bool isFormText(const OpenField& field)
{
    return instructionName(field.opening).compare(QByteArrayView("FORMTEXT"), Qt::CaseInsensitive) == 0;
}

std::optional<bool> checkBoxTicked(QByteArrayView field)
{
    if (!field.contains("FORMCHECKBOX"))
        return std::nullopt;
    const std::optional<int> result = valueOf(field, "\\ffres");
    // 25 defers to the default: \ffres25 with \ffdefres1 is ticked.
    if (result && *result != 25)
        return *result != 0;
    return valueOf(field, "\\ffdefres").value_or(0) != 0;
}

std::optional<QString> chosenEntry(QByteArrayView field)
{
    if (!field.contains("FORMDROPDOWN"))
        return std::nullopt;
    const std::optional<int> result = valueOf(field, "\\ffres");
    const int chosen = result && *result != 25 ? *result : valueOf(field, "\\ffdefres").value_or(0);
    // The entries in order: the text of each {\*\ffl} group, its bytes in the western code page.
    int entry = 0;
    for (qsizetype at = field.indexOf("\\ffl"); at >= 0; at = field.indexOf("\\ffl", at + 1)) {
        const qsizetype start = at + 4;
        if (start < field.size() && std::isalpha(static_cast<unsigned char>(field[start])))
            continue; // \fflist…, another word
        // Entries count from 0, and each one passed raises the count: for a choice of 1 the first
        // \ffl is skipped and the second read.
        if (entry++ != chosen)
            continue;
        QByteArray bytes;
        QString text;
        CodePageDecoder decoder;
        int skip = 0;
        Lexer lexer(field.sliced(start));
        for (Token token = lexer.next(); token.kind != Token::Kind::End && token.kind != Token::Kind::GroupEnd;
             token = lexer.next()) {
            if (token.kind == Token::Kind::Word && token.text == "u" && token.hasParameter) {
                text += decoder.decode(WesternCodePage, std::exchange(bytes, {}));
                text += QChar(char16_t(token.parameter));
                skip = 1;
            } else if (token.kind == Token::Kind::Hex && std::exchange(skip, 0) == 0) {
                bytes.append(char(token.byte));
            } else if (token.kind == Token::Kind::Text) {
                bytes.append(token.text.sliced(std::min<qsizetype>(std::exchange(skip, 0), token.text.size())));
            }
        }
        return (text + decoder.decode(WesternCodePage, bytes)).trimmed();
    }
    // A drop-down list without the chosen entry gives an empty string, which callers can tell from
    // the nullopt of another field.
    return QString();
}

QVariant toVariant(const std::vector<OpenField>& chain)
{
    QVariantList list;
    for (const OpenField& field : chain) {
        list.append(field.id);
        list.append(field.opening);
        list.append(field.statesWords);
    }
    return list;
}

std::vector<OpenField> fieldChainOf(const QVariant& value)
{
    std::vector<OpenField> chain;
    const QVariantList list = value.toList();
    // Reads whole triples only: a value that is no list gives an empty chain, and 7 values give
    // two fields.
    for (qsizetype i = 0; i + 2 < list.size(); i += 3)
        chain.push_back({list.at(i).toInt(), list.at(i + 1).toByteArray(), list.at(i + 2).toBool()});
    return chain;
}

} // namespace platform::rtf::detail
