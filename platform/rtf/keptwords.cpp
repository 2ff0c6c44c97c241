#include "platform/rtf/keptwords.h"

namespace platform::rtf::detail {

bool keepWord(QString& words, QByteArrayView name, bool hasParameter, int parameter)
{
    QString word = u'\\' + QString::fromLatin1(name);
    if (hasParameter)
        word += QString::number(parameter);
    if (words.endsWith(word))
        return true;
    if (words.size() + word.size() > MaxKeptWords)
        return false;
    words += word;
    return true;
}

} // namespace platform::rtf::detail
