#pragma once

#include "platform/ui/textwidthbound.h"

#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

#include <array>
#include <optional>

namespace platform::ui {

// The standard item delegate, except while the view's columns are being measured for widening:
// then it remembers the size hint of each plain text (no icon, font or size of its own), since
// measuring a text shapes it and long lists repeat their towns, provinces and names a lot; and a
// text that surely fits in its column as it is wide already is not shaped at all, since it cannot
// widen the column. widenColumns measures through it when the view has one.
class MeasuringDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Hints are remembered while a Measuring lives, for one set of fonts and styles: it forgets
    // them when it ends. rooms holds, by column, the widest hint that cannot widen it (none, or 0,
    // for a column whose every text is to be measured). A plain text whose bound fits in that room
    // is given as the bound, its line's height kept: the widest hint of a column is then the
    // standard delegate's whenever it is wider than the room.
    class Measuring
    {
    public:
        explicit Measuring(MeasuringDelegate* delegate, QList<int> rooms = {});
        ~Measuring();
        Measuring(const Measuring&) = delete;
        Measuring& operator=(const Measuring&) = delete;

    private:
        MeasuringDelegate* m_delegate;
    };

private:
    struct Key
    {
        QString text;
        bool checkable = false;
        bool operator==(const Key& other) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.checkable); }

    // What a text's hint adds to the text's width, and the hint's height, as one text of bounded
    // characters measured exactly showed them; by whether the item has a check box.
    struct Frame
    {
        int addedWidth = 0;
        int height = 0;
    };

    std::optional<QSize> boundedHint(const Key& key, const QStyleOptionViewItem& option, int column) const;
    void learnFrame(const Key& key, const QStyleOptionViewItem& option, QSize hint) const;
    void forget();

    bool m_measuring = false;
    QList<int> m_rooms;
    mutable QHash<Key, QSize> m_hints;
    mutable std::optional<TextWidthBound> m_bound;
    mutable std::array<std::optional<Frame>, 2> m_frames;
};

} // namespace platform::ui
