#include "platform/ui/twips.h"

#include "platform/ui/measuringdelegate.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

namespace platform::ui {

namespace {

constexpr double TwipsPerPixel = 15.0;
constexpr double DesignCharacterWidth = 6.0;
constexpr double DesignLineHeight = 13.0;

// The average width of the letters, measured as the desktop measures dialog units.
double averageCharacterWidth(const QFontMetricsF& metrics)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return metrics.horizontalAdvance(letters) / letters.size();
}

QFont interfaceFont(const QFont& font)
{
    // A default-constructed font stands for the application's interface font.
    return font == QFont() ? QApplication::font() : font;
}

} // namespace

TwipsScale::TwipsScale(const QFont& font)
{
    const QFontMetricsF metrics(interfaceFont(font));
    m_horizontal = std::max(1.0, averageCharacterWidth(metrics) / DesignCharacterWidth) / TwipsPerPixel;
    m_vertical = std::max(1.0, metrics.height() / DesignLineHeight) / TwipsPerPixel;
}

int TwipsScale::x(int twips) const
{
    return qRound(twips * m_horizontal);
}

int TwipsScale::y(int twips) const
{
    return qRound(twips * m_vertical);
}

QPoint TwipsScale::point(int left, int top) const
{
    return {x(left), y(top)};
}

QSize TwipsScale::size(int width, int height) const
{
    return {x(width), y(height)};
}

QRect TwipsScale::rect(int left, int top, int width, int height) const
{
    // The far edges are converted too, so that boxes laid edge to edge stay so.
    const QPoint topLeft = point(left, top);
    return {topLeft, point(left + width, top + height) - QPoint(1, 1)};
}

int twipsX(int twips)
{
    return TwipsScale().x(twips);
}

int twipsY(int twips)
{
    return TwipsScale().y(twips);
}

QRect twipsRect(int left, int top, int width, int height)
{
    return TwipsScale().rect(left, top, width, height);
}

void widenSectionsToCaptions(QHeaderView* header)
{
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
            continue;
        const int needed = header->sectionSizeHint(section);
        if (header->sectionSize(section) < needed)
            header->resizeSection(section, needed);
    }
}

} // namespace platform::ui

namespace platform::ui {

namespace {

// The widest hint that leaves each column as wide as it is: its width, less what the view adds to
// the hints of its tree column. Only a flat model's tree column has a room: in a tree, items
// further in are indented further.
QList<int> roomsToWiden(const QTreeView* view)
{
    const QHeaderView* header = view->header();
    QList<int> rooms(header->count());
    for (int column = 0; column < header->count(); ++column)
        rooms[column] = header->sectionSize(column);
    const int treeColumn = view->treePosition() >= 0 ? view->treePosition() : header->logicalIndex(0);
    const bool flat = qobject_cast<const QAbstractTableModel*>(view->model())
        || qobject_cast<const QAbstractListModel*>(view->model());
    if (treeColumn >= 0 && treeColumn < rooms.size())
        rooms[treeColumn] = flat ? rooms.at(treeColumn) - (view->rootIsDecorated() ? view->indentation() : 0) : 0;
    return rooms;
}

// Gives the room a view has to spare beside its columns to the long texts they still cut, left to
// right, now and whenever the view grows (a list searched before it is shown or enlarged): no value
// is cut while the list shows empty space.
class SpareRoom : public QObject
{
public:
    static constexpr QLatin1StringView Name {"platformSpareRoom"};

    explicit SpareRoom(QTreeView* view)
        : QObject(view)
        , m_view(view)
    {
        setObjectName(Name);
        view->viewport()->installEventFilter(this);
    }

    // cut: what each column still lacks to show its values whole.
    void share(QList<int> cut)
    {
        m_cut = std::move(cut);
        share();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            share();
        return QObject::eventFilter(watched, event);
    }

private:
    void share()
    {
        QHeaderView* header = m_view->header();
        int spare = m_view->viewport()->width() - header->length();
        for (int column = 0; column < std::min<int>(int(m_cut.size()), header->count()) && spare > 0; ++column) {
            const int growth = std::min(m_cut.at(column), spare);
            if (growth <= 0 || header->isSectionHidden(column))
                continue;
            m_cut[column] -= growth;
            spare -= growth;
            header->resizeSection(column, header->sectionSize(column) + growth);
        }
    }

    QTreeView* m_view;
    QList<int> m_cut;
};

} // namespace

void widenColumns(QTreeView* view)
{
    QHeaderView* header = view->header();
    // The values looked at are those of the rows around the ones on screen, as many as the first
    // pages of a long list show: half of what the view would measure by itself.
    header->setResizeContentsPrecision(RowsMeasuredToWiden);
    widenSectionsToCaptions(header);
    const MeasuringDelegate::Measuring measuring(qobject_cast<MeasuringDelegate*>(view->itemDelegate()),
                                                 roomsToWiden(view));
    QList<int> cut(header->count(), 0);
    for (int column = 0; column < header->count(); ++column) {
        const int width = header->sectionSize(column);
        if (header->isSectionHidden(column) || width == 0)
            continue;
        // The tree view hides its override; the item view's is the same function.
        const int needed = static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column);
        if (needed > width && needed <= 2 * width)
            header->resizeSection(column, needed);
        else if (needed > width)
            cut[column] = needed - width;
    }
    auto* room = dynamic_cast<SpareRoom*>(view->findChild<QObject*>(SpareRoom::Name, Qt::FindDirectChildrenOnly));
    if (!room)
        room = new SpareRoom(view);
    room->share(std::move(cut));
}

} // namespace platform::ui
