#pragma once

#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

namespace platform::ui {

// The standard item delegate, except that while the view's columns are being measured it
// remembers the size hint of each plain text (no icon, font or size of its own): measuring a text
// shapes it, and long lists repeat their towns, provinces and names a lot. widenColumns measures
// through it when the view has one.
class MeasuringDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Hints are remembered while a Measuring lives, for one set of fonts and styles: it forgets
    // them when it ends.
    class Measuring
    {
    public:
        explicit Measuring(MeasuringDelegate* delegate);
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

    bool m_measuring = false;
    mutable QHash<Key, QSize> m_hints;
};

} // namespace platform::ui
