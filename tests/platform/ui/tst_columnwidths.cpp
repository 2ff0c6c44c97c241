/*
 * Widens the columns of two tree views over one model, one with the default delegate and one with
 * MeasuringDelegate, and requires the same widths and row height from both. The rows come from
 * model(), and widened() sets the starting widths, widens and reads the result, so each
 * measurement starts afresh. The other two tests question TextWidthBound directly: for a text it
 * answers for, the width must not fall below the measured one, and for certain texts and fonts it
 * must give no answer.
 */
#include "platform/ui/measuringdelegate.h"
#include "platform/ui/textwidthbound.h"
#include "platform/ui/twips.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;

// Columns widened to the values they show: the measuring delegate gives the widths and the row
// height the standard one gives, however often a text repeats, however far it is from filling its
// column, whatever its characters and whatever the view's font.
class TestColumnWidths : public QObject
{
    Q_OBJECT

private slots:
    void widenedAsWithTheStandardDelegate_data();
    void widenedAsWithTheStandardDelegate();
    void boundNeverShort_data();
    void boundNeverShort();
    void noBoundForWhatCharactersCannotTell_data();
    void noBoundForWhatCharactersCannotTell();
};

namespace {

// What varies besides the text: a check box in column 0, or, on odd rows, a 14 point bold font in
// column 1 and a 24 pixel icon in column 2.
enum class Extra { None, CheckBoxes, BoldAndIcons };

// The first and last entries differ only by a trailing space, so they are separate texts to
// anything that remembers widths by text.
const QStringList RepeatedTexts = {"Valladolid", "Ávila y Segovia", "León", "", "Ñandú, 12345678", "Valladolid "};

// Rows whose texts repeat: the given texts in every column, shifted by one from column to column.
std::unique_ptr<QStandardItemModel> model(const QStringList& texts, Extra extra)
{
    // The texts are picked by remainder, so the list must not be empty. With six texts, row 0
    // shows texts 0, 1 and 2, row 5 shows 5, 0 and 1, and each text comes up 200 times in every
    // column.
    auto result = std::make_unique<QStandardItemModel>(0, 3);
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
        // The model takes ownership of the items here, so nothing else has to delete them.
        result->appendRow(items);
    }
    return result;
}

// The columns' widths after widening from width, and the height of the rows.
QList<int> widened(QTreeView& view, int width)
{
    // Back to the starting width first, or columns left wide by an earlier call would hide what
    // this widening does.
    for (int column = 0; column < 3; ++column)
        view.header()->resizeSection(column, width);
    platform::ui::widenColumns(&view);
    QList<int> widths;
    for (int column = 0; column < 3; ++column)
        widths.append(view.header()->sectionSize(column));
    // The height goes last, after the three widths; the caller relies on that order when it takes
    // the first three alone.
    widths.append(view.visualRect(view.model()->index(0, 0)).height());
    return widths;
}

} // namespace

void TestColumnWidths::widenedAsWithTheStandardDelegate_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("width");
    QTest::addColumn<Extra>("extra");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("widens");

    QTest::newRow("plain texts") << RepeatedTexts << 60 << Extra::None << 9 << true;
    QTest::newRow("check boxes in the first column") << RepeatedTexts << 60 << Extra::CheckBoxes << 9 << true;
    QTest::newRow("the same texts bold or with icons") << RepeatedTexts << 60 << Extra::BoldAndIcons << 9 << true;
    QTest::newRow("a larger font") << RepeatedTexts << 60 << Extra::None << 16 << true;
    // Texts far narrower than their columns are not shaped; the one wider than the column is.
    QTest::newRow("short texts and one a little too wide")
        << QStringList {"Soria", "León", "12/05/2024", "Plaza de España, 3 y Avenida Real"} << 150 << Extra::None << 9
        << true;
    QTest::newRow("short texts with check boxes and one a little too wide")
        << QStringList {"Soria", "León", "12/05/2024", "Plaza de España, 3 y Avenida Real"} << 150 << Extra::CheckBoxes
        << 9 << true;
    // The one row that expects no change: three columns start at 150 and must all still be 150
    // afterwards.
    QTest::newRow("short texts only") << QStringList {"Soria", "León", "12/05/2024", "AVAVAVAV", "ffi fl Te"} << 150
                                      << Extra::None << 9 << false;
    // Several texts here and in the next row are of kinds for which TextWidthBound must give no
    // width, so the comparison also covers columns holding such texts.
    QTest::newRow("texts in other scripts or with marks")
        << QStringList {"東京都千代田区", "Ελλάδα", "مرحبا بالعالم", "Me\u0301xico", "Soria"} << 40 << Extra::None << 9
        << true;
    QTest::newRow("tabs, line breaks and soft hyphens")
        << QStringList {"uno\tdos\ttres", "uno\ndos", "Arqui\u00adtec\u00adtura", "Soria"} << 40 << Extra::None << 9
        << true;
}

void TestColumnWidths::widenedAsWithTheStandardDelegate()
{
    QFETCH(QStringList, texts);
    QFETCH(int, width);
    QFETCH(Extra, extra);
    QFETCH(int, pointSize);
    QFETCH(bool, widens);

    // Declared before the views so that it outlives them; neither view owns the model it is given.
    const auto rows = model(texts, extra);
    QTreeView standard;
    standard.setModel(rows.get());
    QTreeView measuring;
    measuring.setModel(rows.get());
    // The view does not take ownership of a delegate, so the parent passed here is what deletes
    // it.
    measuring.setItemDelegate(new platform::ui::MeasuringDelegate(&measuring));
    for (QTreeView* view : {&standard, &measuring}) {
        view->resize(400, 300);
        // With uniform heights the view uses one height for all its rows, so the height widened()
        // reads from row 0 stands for every row.
        view->setUniformRowHeights(true);
    }

    // Measured once with the default font, then again with the row's font: nothing remembered
    // from the first measuring may be used.
    QCOMPARE(widened(measuring, width), widened(standard, width));
    QFont font = standard.font();
    font.setPointSize(pointSize);
    standard.setFont(font);
    measuring.setFont(font);
    const QList<int> expected = widened(standard, width);
    QCOMPARE(widened(measuring, width), expected);
    // Leaves out the height and checks that the case does what its row says. Without this, two
    // views that both failed to widen would still compare equal.
    QCOMPARE(expected.first(3) != QList<int>({width, width, width}), widens);
}

void TestColumnWidths::boundNeverShort_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");

    // Four families at four sizes. A family that is not installed is replaced by Qt's font
    // matching, so the row still runs, with whatever font is found.
    for (const QString& family :
         {QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), u"Serif"_s, u"Monospace"_s, u"Sans"_s}) {
        for (const int size : {8, 12, 17, 30})
            QTest::addRow("%s, %d px", qPrintable(family), size) << family << size;
    }
}

void TestColumnWidths::boundNeverShort()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);

    QFont font(family);
    font.setPixelSize(pixelSize);
    // One bound serves all the texts, as it depends on the font and not on the text.
    const platform::ui::TextWidthBound bound(font);
    // Pairs a font brings together or joins, accents, digits and spaces.
    const QStringList texts = {u"AVAVAVAV To Te Ty Yo LT"_s,  u"ffi ffl fi fl"_s,         u"1111/11111"_s,
                               u"Ávila y Segovia, ñandú"_s,   u"   espacios   "_s,        u"W"_s,
                               u"Vivienda unifamiliar 123"_s, u"ÀÉÎÕÜ àéîõü ÇçÑñ ßøæœ"_s, u"a\u00a0b"_s};
    for (const QString& text : texts) {
        const std::optional<qreal> width = bound.of(text);
        // An empty result must stop the test here, because the next checks dereference it.
        QVERIFY2(width, qPrintable(text));
        // Only the lower side is checked: a generous bound passes, while one below either
        // measurement could make a text look as if it fits a column it overflows.
        QVERIFY2(*width >= platform::ui::naturalTextWidth(text, font), qPrintable(text));
        QVERIFY2(*width >= QFontMetricsF(font).horizontalAdvance(text), qPrintable(text));
    }
}

void TestColumnWidths::noBoundForWhatCharactersCannotTell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("spaced");

    QTest::newRow("a tab") << u"uno\tdos"_s << false;
    QTest::newRow("a line break") << u"uno\ndos"_s << false;
    QTest::newRow("a line separator") << u"uno\u2028dos"_s << false;
    QTest::newRow("a soft hyphen") << u"arqui\u00adtectura"_s << false;
    QTest::newRow("a combining accent") << u"Me\u0301xico"_s << false;
    QTest::newRow("Greek") << u"Ελλάδα"_s << false;
    QTest::newRow("Chinese") << u"東京都"_s << false;
    QTest::newRow("an emoji") << u"casa 🏠"_s << false;
    // The text is plain, so only the font's letter spacing can be the reason for giving no bound.
    QTest::newRow("a plain text in a spaced font") << u"Soria"_s << true;
}

void TestColumnWidths::noBoundForWhatCharactersCannotTell()
{
    QFETCH(QString, text);
    QFETCH(bool, spaced);

    QFont font;
    // Adds 2 pixels between letters; the other rows keep the default font, so there the text alone
    // decides.
    if (spaced)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    QVERIFY(!platform::ui::TextWidthBound(font).of(text));
}

// Creates the application object before any test runs, which the fonts, pixmaps and views used
// above need.
QTEST_MAIN(TestColumnWidths)
#include "tst_columnwidths.moc"
