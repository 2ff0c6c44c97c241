#include "platform/rtf/fields.h"

namespace platform::rtf::detail {

namespace {

// The number after the control word `word` in `rtf`; nullopt where the word is not there.
std::optional<int> valueOf(QByteArrayView rtf, QByteArrayView word)
{
    for (qsizetype at = rtf.indexOf(word); at >= 0; at = rtf.indexOf(word, at + 1)) {
        qsizetype end = at + word.size();
        qsizetype digits = end;
        while (digits < rtf.size() && digits - end < 9 && rtf[digits] >= '0' && rtf[digits] <= '9')
            ++digits;
        if (digits > end)
            return rtf.sliced(end, digits - end).toInt();
    }
    return std::nullopt;
}

} // namespace

std::optional<bool> checkBoxTicked(QByteArrayView field)
{
    if (!field.contains("FORMCHECKBOX"))
        return std::nullopt;
    const std::optional<int> result = valueOf(field, "\\ffres");
    if (result && *result != 25)
        return *result != 0;
    return valueOf(field, "\\ffdefres").value_or(0) != 0;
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
    for (qsizetype i = 0; i + 2 < list.size(); i += 3)
        chain.push_back({list.at(i).toInt(), list.at(i + 1).toByteArray(), list.at(i + 2).toBool()});
    return chain;
}

} // namespace platform::rtf::detail
