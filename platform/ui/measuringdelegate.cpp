#include "platform/ui/measuringdelegate.h"

namespace platform::ui {

QSize MeasuringDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only a text alone measures the same wherever it is shown.
    if (!m_measuring || index.data(Qt::DecorationRole).isValid() || index.data(Qt::FontRole).isValid()
        || index.data(Qt::SizeHintRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const QVariant text = index.data(Qt::DisplayRole);
    if (text.isValid() && text.typeId() != QMetaType::QString)
        return QStyledItemDelegate::sizeHint(option, index);
    Key key {text.toString(), index.data(Qt::CheckStateRole).isValid()};
    const auto known = m_hints.constFind(key);
    if (known != m_hints.cend())
        return *known;
    const QSize hint = QStyledItemDelegate::sizeHint(option, index);
    m_hints.insert(std::move(key), hint);
    return hint;
}

MeasuringDelegate::Measuring::Measuring(MeasuringDelegate* delegate)
    : m_delegate(delegate)
{
    if (m_delegate)
        m_delegate->m_measuring = true;
}

MeasuringDelegate::Measuring::~Measuring()
{
    if (m_delegate) {
        m_delegate->m_measuring = false;
        m_delegate->m_hints.clear();
    }
}

} // namespace platform::ui
