#include "platform/ui/filedialogfit.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace platform::ui {

namespace {

// The column of the detail view that shows the modification date, as Qt's file system model
// numbers them.
constexpr int ModifiedColumn = 3;

// The widest date the view writes: two-digit day and month, an afternoon hour.
QString widestDate()
{
    return QLocale::system().toString(QDateTime(QDate(2000, 12, 28), QTime(22, 58)), QLocale::ShortFormat);
}

// What a cell needs besides its text: the item's margins on both sides and the grid.
int cellMargin(const QTreeView& view)
{
    return 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1)
        + 2 * view.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &view);
}

void fitColumns(QTreeView& view)
{
    QHeaderView* header = view.header();
    for (int column = 0; column < header->count(); ++column) {
        int width = header->sectionSizeHint(column);
        if (column == ModifiedColumn)
            width = std::max(width, QFontMetrics(view.font()).horizontalAdvance(widestDate()) + cellMargin(view));
        header->resizeSection(column, std::max(header->sectionSize(column), width));
    }
}

// The width the places need to show every name whole.
int placesWidth(const QListView& places)
{
    return places.sizeHintForColumn(0) + 2 * places.frameWidth();
}

// Once the dialog is laid out, just before it first shows: widens it by what its columns and
// places lack, or to hold its title, then gives the places their width.
class Widener final : public QObject
{
public:
    Widener(QFileDialog& dialog, QTreeView& view, QListView* places, QSplitter* splitter)
        : QObject(&dialog)
        , m_dialog(dialog)
        , m_view(view)
        , m_places(places)
        , m_splitter(splitter)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::Show) {
            m_dialog.removeEventFilter(this);
            widen();
            deleteLater();
        }
        return false;
    }

private:
    // The width a window manager's title bar needs for the dialog's title: the text in a bold
    // font, the icon and the buttons beside it.
    int titleWidth() const
    {
        constexpr int IconAndButtons = 120;
        QFont bold = m_dialog.font();
        bold.setBold(true);
        return QFontMetrics(bold).horizontalAdvance(m_dialog.windowTitle()) + IconAndButtons;
    }

    void widen()
    {
        int lacking = std::max(0, m_view.header()->length() - m_view.viewport()->width());
        const bool placesShown = m_places && m_splitter && m_places->isVisible();
        const int places = placesShown ? placesWidth(*m_places) : 0;
        if (placesShown)
            lacking += std::max(0, places - m_places->width());
        lacking = std::max(lacking, titleWidth() - m_dialog.width());
        if (lacking > 0) {
            int width = m_dialog.width() + lacking;
            if (const QScreen* screen = m_dialog.screen())
                width = std::min(width, screen->availableGeometry().width());
            m_dialog.resize(std::max(width, m_dialog.width()), m_dialog.height());
        }
        if (placesShown && m_places->width() < places) {
            QList<int> sizes = m_splitter->sizes();
            const int total = sizes.value(0) + sizes.value(1);
            sizes[0] = std::min(places, total / 2);
            sizes[1] = total - sizes[0];
            m_splitter->setSizes(sizes);
        }
    }

    QFileDialog& m_dialog;
    QTreeView& m_view;
    QListView* m_places;
    QSplitter* m_splitter;
};

} // namespace

void fitFileDialog(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    fitColumns(*view);
    new Widener(dialog, *view, dialog.findChild<QListView*>(QStringLiteral("sidebar")),
                dialog.findChild<QSplitter*>(QStringLiteral("splitter")));
}

void keepFileDialogsWithoutSettingsFile()
{
    // Qt writes them through QSettings' user scope; a folder below a device can never be made, so
    // the dialogs read nothing there and their write fails quietly, whoever runs the program.
    const QString nowhere = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

} // namespace platform::ui
