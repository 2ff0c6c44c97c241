#include "platform/rtf/keptwords.h"

namespace platform::rtf::detail {

namespace {

// Where the word `name` stands in `words`, with its parameter: its start and length; -1 when not there.
std::pair<qsizetype, qsizetype> findWord(const QString& words, const QString& name)
{
    for (qsizetype at = words.indexOf(name); at >= 0; at = words.indexOf(name, at + 1)) {
        qsizetype end = at + name.size();
        if (end < words.size() && words.at(end).isLetter())
            continue;
        if (end < words.size() && words.at(end) == u'-')
            ++end;
        while (end < words.size() && words.at(end).isDigit())
            ++end;
        return {at, end - at};
    }
    return {-1, 0};
}

} // namespace

bool keepWord(QString& words, KeptWordKind kind, QByteArrayView name, bool hasParameter, int parameter)
{
    const QString bare = u'\\' + QString::fromLatin1(name);
    const QString word = hasParameter ? bare + QString::number(parameter) : bare;
    if (kind == KeptWordKind::Setting) {
        if (const auto [at, length] = findWord(words, bare); at >= 0) {
            words.replace(at, length, word);
            return true;
        }
    } else if (words.endsWith(word)) {
        return true;
    }
    if (words.size() + word.size() > MaxKeptWords)
        return false;
    words += word;
    return true;
}

} // namespace platform::rtf::detail
