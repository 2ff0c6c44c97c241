#include "platform/ui/measuringdelegate.h"
#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <memory>

// Columns widened to the values they show: the measuring delegate gives the widths the standard
// one gives, however often a text repeats and whatever the view's font.
class TestColumnWidths : public QObject
{
    Q_OBJECT

private slots:
    void widenedAsWithTheStandardDelegate_data();
    void widenedAsWithTheStandardDelegate();
};

namespace {

enum class Extra { None, CheckBoxes, BoldAndIcons };

// Rows whose texts repeat: the same few texts in every column, a little longer than the column.
std::unique_ptr<QStandardItemModel> model(Extra extra)
{
    auto result = std::make_unique<QStandardItemModel>(0, 3);
    const QStringList texts = {"Valladolid", "Ávila y Segovia", "León", "", "Ñandú, 12345678", "Valladolid "};
    for (int row = 0; row < 1200; ++row) {
        QList<QStandardItem*> items;
        for (int column = 0; column < 3; ++column) {
            auto* item = new QStandardItem(texts.at((row + column) % texts.size()));
            if (extra == Extra::CheckBoxes && column == 0)
                item->setCheckable(true);
            // Every other repeat of a text is bold or has an icon: it measures differently.
            if (extra == Extra::BoldAndIcons && row % 2) {
                QFont bold;
                bold.setBold(true);
                bold.setPointSize(14);
                if (column == 1)
                    item->setFont(bold);
                if (column == 2) {
                    QPixmap icon(24, 24);
                    icon.fill(Qt::red);
                    item->setIcon(icon);
                }
            }
            items.append(item);
        }
        result->appendRow(items);
    }
    return result;
}

QList<int> widened(QTreeView& view)
{
    for (int column = 0; column < 3; ++column)
        view.header()->resizeSection(column, 60);
    platform::ui::widenColumns(&view);
    QList<int> widths;
    for (int column = 0; column < 3; ++column)
        widths.append(view.header()->sectionSize(column));
    return widths;
}

} // namespace

void TestColumnWidths::widenedAsWithTheStandardDelegate_data()
{
    QTest::addColumn<Extra>("extra");
    QTest::addColumn<int>("pointSize");

    QTest::newRow("plain texts") << Extra::None << 9;
    QTest::newRow("check boxes in the first column") << Extra::CheckBoxes << 9;
    QTest::newRow("the same texts bold or with icons") << Extra::BoldAndIcons << 9;
    QTest::newRow("a larger font") << Extra::None << 16;
}

void TestColumnWidths::widenedAsWithTheStandardDelegate()
{
    QFETCH(Extra, extra);
    QFETCH(int, pointSize);

    const auto rows = model(extra);
    QTreeView standard;
    standard.setModel(rows.get());
    QTreeView measuring;
    measuring.setModel(rows.get());
    measuring.setItemDelegate(new platform::ui::MeasuringDelegate(&measuring));
    for (QTreeView* view : {&standard, &measuring})
        view->resize(400, 300);

    // Measured once with the default font, then again with the row's font: nothing remembered
    // from the first measuring may be used.
    QCOMPARE(widened(measuring), widened(standard));
    QFont font = standard.font();
    font.setPointSize(pointSize);
    standard.setFont(font);
    measuring.setFont(font);
    const QList<int> expected = widened(standard);
    QCOMPARE(widened(measuring), expected);
    QVERIFY(expected != QList<int>({60, 60, 60}));
}

QTEST_MAIN(TestColumnWidths)
#include "tst_columnwidths.moc"
