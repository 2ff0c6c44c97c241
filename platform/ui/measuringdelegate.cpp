/*
 * Answers size hints during a measuring pass from the cheapest source that will do: a remembered
 * hint, then an estimate from a width bound, then the standard delegate. Each exact measurement is
 * remembered and may teach the frame that later estimates add to their bound. A Measuring object
 * opens the pass by setting the flag and rooms, and its destruction clears all of that state.
 */
#include "platform/ui/measuringdelegate.h"

#include <QtMath>

namespace platform::ui {

QSize MeasuringDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only a text alone measures the same wherever it is shown.
    if (!m_measuring || index.data(Qt::DecorationRole).isValid() || index.data(Qt::FontRole).isValid()
        || index.data(Qt::SizeHintRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const QVariant text = index.data(Qt::DisplayRole);
    // Numbers and dates go to the standard delegate, which formats them by locale, so toString()
    // could differ from the text drawn. Invalid data passes as an empty text.
    if (text.isValid() && text.typeId() != QMetaType::QString)
        return QStyledItemDelegate::sizeHint(option, index);
    Key key {text.toString(), index.data(Qt::CheckStateRole).isValid()};
    const auto known = m_hints.constFind(key);
    if (known != m_hints.cend())
        return *known;
    if (const std::optional<QSize> bounded = boundedHint(key, option, index.column()))
        return *bounded;
    const QSize hint = QStyledItemDelegate::sizeHint(option, index);
    learnFrame(key, option, hint);
    m_hints.insert(std::move(key), hint);
    return hint;
}

std::optional<QSize> MeasuringDelegate::boundedHint(const Key& key, const QStyleOptionViewItem& option,
                                                    int column) const
{
    // A frame is only ever set after m_bound, so testing the frame first below keeps m_bound from
    // being dereferenced while empty.
    const std::optional<Frame>& frame = m_frames[key.checkable ? 1 : 0];
    // An empty text's line may be lower than a written one's; a wrapped text's width depends on
    // where it wraps.
    if (column < 0 || column >= m_rooms.size() || m_rooms.at(column) <= 0 || !frame || key.text.isEmpty()
        || option.features.testFlag(QStyleOptionViewItem::WrapText) || option.font != m_bound->font())
        return std::nullopt;
    const std::optional<qreal> width = m_bound->of(key.text);
    if (!width)
        return std::nullopt;
    // With a bound of 80.3 and 8 added, the hint is 81 + 8 = 89: returned for a room of 100,
    // measured exactly for one of 85.
    const int hintWidth = qCeil(*width) + frame->addedWidth;
    if (hintWidth > m_rooms.at(column))
        return std::nullopt;
    return QSize(hintWidth, frame->height);
}

void MeasuringDelegate::learnFrame(const Key& key, const QStyleOptionViewItem& option, QSize hint) const
{
    if (key.text.isEmpty() || option.features.testFlag(QStyleOptionViewItem::WrapText))
        return;
    if (!m_bound || m_bound->font() != option.font) {
        m_bound.emplace(option.font);
        // Frames learnt under the previous font do not hold for the new one.
        m_frames = {};
    }
    std::optional<Frame>& frame = m_frames[key.checkable ? 1 : 0];
    // Only a text of characters the font has alone tells the height every such text's line has.
    if (frame || !m_bound->of(key.text))
        return;
    frame = Frame {hint.width() - qCeil(naturalTextWidth(key.text, option.font)), hint.height()};
}

void MeasuringDelegate::forget()
{
    m_measuring = false;
    m_rooms.clear();
    m_hints.clear();
    m_bound.reset();
    m_frames = {};
}

MeasuringDelegate::Measuring::Measuring(MeasuringDelegate* delegate, QList<int> rooms)
    : m_delegate(delegate)
{
    // A null delegate makes the whole object do nothing.
    if (m_delegate) {
        m_delegate->m_measuring = true;
        m_delegate->m_rooms = std::move(rooms);
    }
}

MeasuringDelegate::Measuring::~Measuring()
{
    if (m_delegate)
        m_delegate->forget();
}

} // namespace platform::ui
