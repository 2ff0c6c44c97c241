#include "platform/rtf/floatingpictures.h"
#include "platform/rtf/listlabels.h"
#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace rtftest;

namespace {

// A floating picture of 100 by 50 pixels, 100 pixels right of the margin and 50 down from its
// paragraph's top, in front of the text.
const QByteArray FloatingShape
    = "{\\shp{\\*\\shpinst\\shpleft1500\\shptop750\\shpright3000\\shpbottom1500\\shpwr3"
      "\\shpbxmargin\\shpbypara{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picw10\\pich10 00}}}}}";

// What `draw` paints of `doc` over `exposed` (document coordinates), on white.
QImage painted(const QRectF& exposed, const std::function<void(QPainter&)>& draw)
{
    QImage image(exposed.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-exposed.topLeft());
    draw(painter);
    return image;
}

QImage floatingPictures(const QTextDocument& doc, const QRectF& exposed)
{
    return painted(exposed,
                   [&](QPainter& painter) { platform::rtf::drawFloatingPictures(painter, doc, exposed, false); });
}

// Word's list table with a list that numbers "iii.", "iv."…: labels the layout leaves to the view.
QByteArray listDocument(const QByteArray& body)
{
    return rtf(("{\\*\\listtable{\\list{\\listlevel\\levelnfc2\\levelstartat3{\\leveltext \\'02\\'00.;}"
                "{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid7}}"
                "{\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}"
                + body)
                   .constData());
}

} // namespace

void TestRtf::floatingPicturesFollowEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("shown");

    QTest::newRow("text typed before the picture") << "typed before" << 2;
    QTest::newRow("a paragraph removed before it") << "paragraph removed" << 2;
    QTest::newRow("the picture deleted") << "picture deleted" << 1;
    QTest::newRow("a picture pasted at the end") << "picture pasted" << 3;
    QTest::newRow("a deletion undone") << "deletion undone" << 2;
    QTest::newRow("the document cleared and read again") << "read again" << 2;
    QTest::newRow("the document cleared") << "cleared" << 0;
}

// The view draws the floating pictures the document holds after any edit, at their place: what it
// draws is what it draws of the same text read afresh.
void TestRtf::floatingPicturesFollowEdits()
{
    QFETCH(QString, edit);
    QFETCH(int, shown);

    const QByteArray source = rtf(("\\pard Uno\\par\\pard Dos " + FloatingShape + "tres\\par\\pard Cuatro "
                                   + FloatingShape + "cinco\\par\\pard Seis\\par")
                                      .constData());
    const auto doc = newDocument();
    platform::rtf::placeFloatingPictures(*doc);
    QVERIFY(platform::rtf::read(source, doc.get()));
    doc->setTextWidth(600);
    const QRectF all(0, 0, 600, 400);
    floatingPictures(*doc, all); // drawn once as read

    const auto picturesAt = [&] {
        QList<int> positions;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (!platform::rtf::floatingPictureRect(*doc, it.fragment().position()).isEmpty())
                    positions.append(it.fragment().position());
            }
        }
        return positions;
    };
    QCOMPARE(picturesAt().size(), 2);
    QTextCursor cursor(doc.get());
    if (edit == u"typed before") {
        cursor.setPosition(doc->findBlockByNumber(1).position() + 2);
        cursor.insertText(QStringLiteral("texto nuevo "));
    } else if (edit == u"paragraph removed") {
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else if (edit == u"picture deleted") {
        cursor.setPosition(picturesAt().first());
        cursor.deleteChar();
    } else if (edit == u"picture pasted") {
        cursor.setPosition(picturesAt().first());
        cursor.setPosition(picturesAt().first() + 1, QTextCursor::KeepAnchor);
        const QTextDocumentFragment picture = cursor.selection();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral(" siete "));
        cursor.insertFragment(picture);
    } else if (edit == u"deletion undone") {
        doc->setUndoRedoEnabled(true);
        cursor.setPosition(picturesAt().first() - 2);
        cursor.setPosition(picturesAt().last() + 2, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QCOMPARE(picturesAt().size(), 0);
        doc->undo();
    } else if (edit == u"read again") {
        doc->clear();
        QVERIFY(platform::rtf::read(source, doc.get()));
    } else {
        doc->clear();
    }
    QCOMPARE(picturesAt().size(), shown);

    // The same text read afresh: a copy, its pictures found anew.
    const std::unique_ptr<QTextDocument> fresh(doc->clone());
    platform::rtf::placeFloatingPictures(*fresh);
    fresh->setTextWidth(600);
    const QImage drawn = floatingPictures(*doc, all);
    QCOMPARE(drawn, floatingPictures(*fresh, all));
    QCOMPARE(drawn == painted(all, [](QPainter&) {}), shown == 0);
}

void TestRtf::ownLabelsDrawnWhereShown_data()
{
    QTest::addColumn<QString>("where");

    QTest::newRow("the start") << "start";
    QTest::newRow("a table's lower rows, its cells of different heights") << "table";
    QTest::newRow("the end of a long document") << "end";
}

// The labels the view draws over part of a document are those it draws there of the whole document:
// the list items before a table, in its cells (one cell far taller than the one beside it) and after
// it, far down.
void TestRtf::ownLabelsDrawnWhereShown()
{
    QFETCH(QString, where);

    QByteArray body;
    for (int i = 0; i < 3; ++i)
        body += "\\pard\\ls1\\fi-360\\li720 Punto " + QByteArray::number(i) + "\\par\n";
    for (int i = 0; i < 200; ++i)
        body += "\\pard P\\'e1rrafo " + QByteArray::number(i) + " del contrato\\par\n";
    QByteArray tall;
    for (int i = 0; i < 30; ++i)
        tall += "L\\'ednea " + QByteArray::number(i) + "\\par ";
    const QByteArray item = "\\pard\\intbl\\ls1\\fi-360\\li720 ";
    body += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl " + tall + "fin\\cell" + item + "Uno\\par" + item
        + "Dos\\cell\\row\n\\trowd\\cellx3000\\cellx6000\\pard\\intbl " + tall + item + "Tres\\cell" + item
        + "Cuatro\\par\\pard\\intbl " + tall + item + "Cinco\\cell\\row\n";
    for (int i = 0; i < 200; ++i)
        body += "\\pard P\\'e1rrafo " + QByteArray::number(i) + " del contrato\\par\n";
    for (int i = 0; i < 5; ++i)
        body += "\\pard\\ls1\\fi-360\\li720 Final " + QByteArray::number(i) + "\\par\n";
    const auto doc = readDocument(listDocument(body));
    doc->setTextWidth(600);

    QRectF exposed;
    if (where == u"start") {
        exposed = QRectF(0, 0, 600, 200);
    } else if (where == u"table") {
        // From halfway down the second row: its tall cells end with list items.
        const QTextBlock row = doc->find(QStringLiteral("Cuatro")).block();
        exposed = QRectF(0, doc->documentLayout()->blockBoundingRect(row).top() + 200, 600, 400);
    } else {
        const qreal height = doc->documentLayout()->documentSize().height();
        exposed = QRectF(0, height - 200, 600, 200);
    }
    exposed = exposed.toRect(); // whole pixels, as the whole document's picture has
    const QImage part
        = painted(exposed, [&](QPainter& painter) { platform::rtf::drawOwnLabels(painter, *doc, exposed); });
    const QRectF whole(QPointF(0, 0), doc->documentLayout()->documentSize());
    const QImage all = painted(whole, [&](QPainter& painter) { platform::rtf::drawOwnLabels(painter, *doc, whole); });
    QCOMPARE(part, all.copy(exposed.toRect()));
    QVERIFY(part != painted(exposed, [](QPainter&) {})); // some label stands there
}

// A repaint visits the blocks of a long table's rows that it shows, not every cell before or after
// them: every block that meets the area shown, and no more than a few rows' worth besides. Tall cells
// beside short ones, a cell spanning rows and a table inside a cell stand among the rows.
void TestRtf::blocksShownOfALongTable_data()
{
    QTest::addColumn<QString>("where");

    QTest::newRow("the document's start") << "start";
    QTest::newRow("amid the table, a table in a cell") << "amid";
    QTest::newRow("where a cell spans rows") << "spanned";
    QTest::newRow("the document's end, after the table") << "end";
}

void TestRtf::blocksShownOfALongTable()
{
    QFETCH(QString, where);

    constexpr int Rows = 2000;
    const QByteArray item = "\\pard\\intbl\\ls1\\fi-360\\li720 ";
    QByteArray body;
    for (int i = 0; i < 40; ++i)
        body += "\\pard P\\'e1rrafo " + QByteArray::number(i) + " del contrato\\par\n";
    for (int row = 0; row < Rows; ++row) {
        const QByteArray n = QByteArray::number(row);
        const bool spanStarts = row == 1000;
        const bool spanGoesOn = row > 1000 && row < 1004;
        body += QByteArray("\\trowd\\cellx3000")
            + (spanStarts       ? "\\clvmgf"
                   : spanGoesOn ? "\\clvmrg"
                                : "")
            + "\\cellx6000\\cellx9000\\pard\\intbl Partida " + n + "\\cell";
        if (spanStarts) {
            for (int line = 0; line < 40; ++line)
                body += "\\pard\\intbl Fase " + QByteArray::number(line) + "\\par";
        }
        body += item + "Importe " + n + "\\cell";
        if (row % 10 == 0) {
            for (int line = 0; line < 6; ++line)
                body += item + "Nota " + QByteArray::number(line) + "\\par";
        }
        if (row == 1500) // a table inside the cell
            body += "\\pard\\intbl\\itap2 Dentro\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}"
                    "{\\nonesttables\\par}";
        body += "\\pard\\intbl Fin\\cell\\row\n";
    }
    for (int i = 0; i < 40; ++i)
        body += "\\pard P\\'e1rrafo final " + QByteArray::number(i) + "\\par\n";
    const auto doc = readDocument(listDocument(body));
    doc->setTextWidth(600);
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    const qreal height = layout->documentSize().height();
    QRectF exposed(0, 0, 600, 300);
    if (where == u"amid")
        exposed.moveTop(layout->blockBoundingRect(doc->find(QStringLiteral("Partida 1499")).block()).top());
    else if (where == u"spanned")
        exposed.moveTop(layout->blockBoundingRect(doc->find(QStringLiteral("Partida 1002")).block()).top());
    else if (where == u"end")
        exposed.moveTop(height - 300);

    std::vector<int> visited;
    platform::rtf::detail::forEachBlockShown(*doc, exposed, [&](const QTextBlock& block, const QRectF& bounds) {
        QCOMPARE(bounds, layout->blockBoundingRect(block));
        visited.push_back(block.blockNumber());
    });
    int meeting = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (!layout->blockBoundingRect(block).intersects(exposed))
            continue;
        ++meeting;
        QVERIFY2(std::find(visited.cbegin(), visited.cend(), block.blockNumber()) != visited.cend(),
                 qPrintable(block.text()));
    }
    QVERIFY(meeting > 0);
    // The rows around the area's edges, a cell of the spanned rows' lines whole.
    QVERIFY2(int(visited.size()) <= meeting + 80,
             qPrintable(QStringLiteral("%1 visited, %2 shown").arg(visited.size()).arg(meeting)));
}
