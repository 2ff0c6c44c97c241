#include "platform/rtf/fields.h"

namespace platform::rtf::detail {

QVariant toVariant(const std::vector<OpenField>& chain)
{
    QVariantList list;
    for (const OpenField& field : chain) {
        list.append(field.id);
        list.append(field.opening);
    }
    return list;
}

std::vector<OpenField> fieldChainOf(const QVariant& value)
{
    std::vector<OpenField> chain;
    const QVariantList list = value.toList();
    for (qsizetype i = 0; i + 1 < list.size(); i += 2)
        chain.push_back({list.at(i).toInt(), list.at(i + 1).toByteArray()});
    return chain;
}

} // namespace platform::rtf::detail
