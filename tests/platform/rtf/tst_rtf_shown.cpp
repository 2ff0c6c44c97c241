#include "platform/rtf/picture.h"
#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using namespace rtftest;

// What the editor draws of what word processors write and it cannot edit: an embedded object's
// picture, metafiles, shaded cells, paragraphs joined by a hidden mark; each kept as read.
class TestRtfShown : public QObject
{
    Q_OBJECT

private slots:
    void objectShowsItsResult_data();
    void objectShowsItsResult();
    void metafileNotUnderstoodNamesItsKind_data();
    void metafileNotUnderstoodNamesItsKind();
    void cellShadingShownAsItsTint_data();
    void cellShadingShownAsItsTint();
    void hiddenMarkJoinsParagraphs_data();
    void hiddenMarkJoinsParagraphs();
    void joinedParagraphsFollowEdits_data();
    void joinedParagraphsFollowEdits();
    void corpusDocumentDrawn_data();
    void corpusDocumentDrawn();
};

namespace {

// The pictures of the document, in order: their formats.
QList<QTextImageFormat> pictures(const QTextDocument& doc)
{
    QList<QTextImageFormat> found;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                found.append(it.fragment().charFormat().toImageFormat());
        }
    }
    return found;
}

QImage pictureImage(const QTextDocument& doc, const QTextImageFormat& format)
{
    return doc.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
}

// The text the editor shows, one entry per block: the hidden mark between joined paragraphs shows nothing.
QStringList shownTexts(const QTextDocument& doc)
{
    QStringList texts = blockTexts(doc);
    for (QString& text : texts)
        text.remove(QChar(0x200B));
    return texts;
}

// The document drawn as the editor's page shows it, 600 pixels wide.
QImage drawn(QTextDocument& doc)
{
    doc.setTextWidth(600);
    QImage image(QSize(600, int(doc.size().height()) + 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    doc.drawContents(&painter);
    return image;
}

// The paragraphs' and cells' ends of RTF text (\par, \cell).
int paragraphEnds(const QByteArray& rtf)
{
    static const QRegularExpression ends(QStringLiteral("\\\\(par|cell)(?![a-z])"));
    return int(QString::fromLatin1(rtf).count(ends));
}

int pixelsNear(const QImage& image, QColor color, int tolerance = 6)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) <= tolerance && std::abs(pixel.green() - color.green()) <= tolerance
                && std::abs(pixel.blue() - color.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace

void TestRtfShown::objectShowsItsResult_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QSize>("size"); // as shown; empty when no picture shows
    QTest::addColumn<QColor>("color");

    const QByteArray head
        = "{\\object\\objemb{\\*\\objclass Paint.Picture}\\objw600\\objh300{\\*\\objdata 01050000020000}";
    QTest::newRow("picture of its result")
        << head + "{\\result{\\pict\\pngblip\\picwgoal600\\pichgoal300 " + pngHex(Qt::green) + "}}}" << QSize(40, 20)
        << QColor(Qt::green);
    QTest::newRow("Word's picture in its result")
        << head + "{\\result{\\*\\shppict{\\pict\\pngblip\\picwgoal600\\pichgoal300 " + pngHex(Qt::blue)
            + "}}{\\nonshppict{\\pict\\wmetafile8\\picw10\\pich10 00}}}}"
        << QSize(40, 20) << QColor(Qt::blue);
    QTest::newRow("result of text alone") << head + "{\\result \\pard Hoja de c\\'e1lculo}}" << QSize() << QColor();
    QTest::newRow("no result") << head + "}" << QSize() << QColor();
}

// An embedded object shows the picture of its result where it stands; the object goes back whole,
// as read, whether it shows or not.
void TestRtfShown::objectShowsItsResult()
{
    QFETCH(QByteArray, object);
    QFETCH(QSize, size);
    QFETCH(QColor, color);

    const auto doc = readDocument(rtf(("\\pard Muestra: " + object + " fin\\par").constData()));
    const QList<QTextImageFormat> shown = pictures(*doc);
    if (size.isEmpty()) {
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(QSizeF(shown[0].width(), shown[0].height()), QSizeF(size));
        const QImage image = pictureImage(*doc, shown[0]);
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), color);
        QCOMPARE(shownTexts(*doc).join(u'\n'), QStringLiteral("Muestra: \uFFFC fin"));
    }
    QVERIFY(platform::rtf::write(*doc).contains(object));
    QVERIFY(platform::rtf::saveChanges(*doc).isEmpty());
}

void TestRtfShown::metafileNotUnderstoodNamesItsKind_data()
{
    QTest::addColumn<QByteArray>("pict");
    QTest::addColumn<QSize>("size");

    // A WMF's header with nothing after it but its end, an inch by half an inch.
    QTest::newRow("WMF of no drawing") << QByteArray("{\\pict\\wmetafile8\\picw2540\\pich1270 "
                                                     "0100090000030c0000000000000000000000030000000000}")
                                       << QSize(96, 48);
    QTest::newRow("EMF of bytes that are none")
        << QByteArray("{\\pict\\emfblip\\picw2540\\pich2540\\picwgoal2160\\pichgoal1440 0badc0de0badc0de}")
        << QSize(144, 96);
}

// A metafile of which nothing could be drawn shows as a box of its size naming its kind, not the
// crossed box of a picture of unknown kind; its group goes back as read.
void TestRtfShown::metafileNotUnderstoodNamesItsKind()
{
    QFETCH(QByteArray, pict);
    QFETCH(QSize, size);

    const auto doc = readDocument(rtf(("\\pard " + pict + "\\par").constData()));
    const QList<QTextImageFormat> shown = pictures(*doc);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(QSizeF(shown[0].width(), shown[0].height()), QSizeF(size));
    const QImage image = pictureImage(*doc, shown[0]);
    const QColor box(235, 235, 235);
    // No line across the box: a point on each diagonal, away from the centre where the name stands.
    QCOMPARE(image.pixelColor(image.width() / 8, image.height() / 8), box);
    QCOMPARE(image.pixelColor(image.width() - 1 - image.width() / 8, image.height() / 8), box);
    QVERIFY(pixelsNear(image, QColor(90, 90, 90), 40) > 10); // the name
    QVERIFY(platform::rtf::write(*doc).contains(pict));
}

void TestRtfShown::cellShadingShownAsItsTint_data()
{
    QTest::addColumn<QByteArray>("words"); // the cell's, before its \cellx; colour 1 red, 2 blue
    QTest::addColumn<QColor>("shown");

    QTest::newRow("a percentage of black over white") << QByteArray("\\clshdng2500") << QColor(191, 191, 191);
    QTest::newRow("the pattern's colour over the background")
        << QByteArray("\\clshdng5000\\clcfpat1\\clcbpat2") << QColor(128, 0, 128);
    QTest::newRow("the background stated first")
        << QByteArray("\\clcbpat2\\clcfpat1\\clshdng5000") << QColor(128, 0, 128);
    QTest::newRow("a dark crossed pattern") << QByteArray("\\clbgdkcross\\clcfpat1") << QColor(255, 64, 64);
    QTest::newRow("a light pattern over the background")
        << QByteArray("\\clbghoriz\\clcfpat1\\clcbpat2") << QColor(64, 0, 191);
    QTest::newRow("no shading: the background") << QByteArray("\\clshdng0\\clcfpat1\\clcbpat2") << QColor(0, 0, 255);
}

// A shaded cell shows the tint of its shading; the row goes back as read, and written afresh
// after an edit of the table it states its background as read, not the tint, so that the office
// suite mixes the same tint again.
void TestRtfShown::cellShadingShownAsItsTint()
{
    QFETCH(QByteArray, words);
    QFETCH(QColor, shown);

    const QByteArray row = "\\trowd\\trgaph108" + words + "\\cellx3000\\cellx6000";
    const auto doc = readDocument(rtf((row + "\\pard\\intbl Uno\\cell Dos\\cell\\row\\pard Fin\\par").constData()));
    QTextTable* table = firstTable(*doc);
    QVERIFY(table);
    QCOMPARE(table->cellAt(0, 0).format().background().color(), shown);
    QVERIFY(table->cellAt(0, 1).format().background().style() == Qt::NoBrush);
    QVERIFY(platform::rtf::write(*doc).contains(row));

    table->appendRows(1);
    const QByteArray afresh = platform::rtf::write(*doc);
    QVERIFY2(!afresh.contains("\\red" + QByteArray::number(shown.red()) + "\\green" + QByteArray::number(shown.green())
                              + "\\blue" + QByteArray::number(shown.blue()) + ';')
                 || shown == QColor(Qt::blue),
             afresh.constData());
    const auto back = readDocument(afresh);
    QVERIFY(firstTable(*back));
    QCOMPARE(firstTable(*back)->cellAt(0, 0).format().background().color(), shown);
}

void TestRtfShown::hiddenMarkJoinsParagraphs_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("two paragraphs as one")
        << QByteArray("\\pard Uno,{\\v\\par}\\pard\\qc dos\\par\\pard Tres\\par") << QStringList {"Uno,dos", "Tres"};
    QTest::newRow("three, two marks hidden")
        << QByteArray("\\pard Uno{\\v\\par}\\pard\\qc dos{\\v\\par}\\pard\\qr tres\\par") << QStringList {"Unodostres"};
    QTest::newRow("hidden run before the mark")
        << QByteArray("\\pard Uno {\\v oculto\\par}\\pard dos\\par") << QStringList {"Uno dos"};
    QTest::newRow("a deleted mark: the paragraph shows apart")
        << QByteArray("\\pard Uno{\\deleted\\par}\\pard dos\\par") << QStringList {"Uno", "dos"};
    QTest::newRow("a list item's mark") << QByteArray(
        "\\pard{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'b7}}\\fi-200\\li200 Uno{\\v\\par}\\pard dos\\par")
                                        << QStringList {"Uno", "dos"};
    QTest::newRow("before a table") << QByteArray(
        "\\pard Uno{\\v\\par}\\trowd\\cellx3000\\pard\\intbl dos\\cell\\row\\pard fin\\par")
                                    << QStringList {"Uno", "dos", "fin"};
    QTest::newRow("in a table's cell") << QByteArray(
        "\\trowd\\cellx3000\\pard\\intbl Uno{\\v\\par}dos\\cell\\row\\pard fin\\par")
                                       << QStringList {"", "Unodos", "fin"};
}

// A paragraph whose mark is hidden shows joined with the next, as one; written back, the two
// paragraphs are apart again with the mark hidden and each its own format, and reading that
// shows the same.
void TestRtfShown::hiddenMarkJoinsParagraphs()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);

    const QByteArray source = rtf(body.constData());
    const auto doc = readDocument(source);
    QCOMPARE(shownTexts(*doc), shown);
    const QByteArray written = platform::rtf::write(*doc);
    const auto back = readDocument(written);
    QCOMPARE(shownTexts(*back), shown);
    QCOMPARE(dump(*back), dump(*doc));
    QCOMPARE(platform::rtf::write(*back), written);
    QCOMPARE(paragraphEnds(written), paragraphEnds(source));
    if (body.contains("\\qc dos"))
        QVERIFY2(written.contains("\\pard\\qc\\plain") && written.contains("\\v\\par}"), written.constData());
}

void TestRtfShown::joinedParagraphsFollowEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("written"); // the paragraphs written, their marks hidden or not

    QTest::newRow("typed in the second") << "typed in the second"
                                         << "Uno,|dos y más";
    QTest::newRow("typed at the join") << "typed at the join"
                                       << "Uno, y|dos";
    QTest::newRow("the first split") << "first split"
                                     << "U / no,|dos";
    QTest::newRow("the hidden mark deleted") << "mark deleted"
                                             << "Uno,dos";
}

// Edits of the joined paragraphs are written to the paragraph they were made in; deleting the
// hidden mark joins the two for good.
void TestRtfShown::joinedParagraphsFollowEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, written);

    const auto doc = readDocument(rtf("\\pard Uno,{\\v\\par}\\pard\\qc dos\\par"));
    QTextCursor cursor(doc.get());
    const int join = int(doc->begin().text().indexOf(QChar(0x200B)));
    QVERIFY(join > 0);
    if (edit == u"typed in the second") {
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(QStringLiteral(" y más"));
    } else if (edit == u"typed at the join") {
        cursor.setPosition(join);
        cursor.insertText(QStringLiteral(" y"));
    } else if (edit == u"first split") {
        cursor.setPosition(1);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral(" / "));
        cursor.movePosition(QTextCursor::PreviousBlock);
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.deleteChar(); // the two halves together again
    } else {
        cursor.setPosition(join);
        cursor.deleteChar();
    }
    const auto back = readDocument(platform::rtf::write(*doc));
    QStringList paragraphs;
    for (QTextBlock block = back->begin(); block.isValid(); block = block.next())
        paragraphs.append(block.text().split(QChar(0x200B)));
    QCOMPARE(paragraphs.join(u'|'), written);
}

void TestRtfShown::corpusDocumentDrawn_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("pixels"); // at least

    QTest::newRow("a WMF plan's wall") << QColor(40, 80, 200) << 1000;
    QTest::newRow("an EMF elevation's roof") << QColor(0x40, 0x80, 0xC0) << 1000;
    QTest::newRow("an object's picture") << QColor(30, 150, 60) << 1000;
    QTest::newRow("a cell shaded 20 % black") << QColor(204, 204, 204) << 1000;
    QTest::newRow("a cell of a dark crossed pattern") << QColor(64, 132, 144) << 1000;
}

// The corpus document the way the other common word processor writes one, drawn: its metafiles,
// its object and its shaded cells show in their colours; its paragraph with a hidden mark shows
// as one with the next.
void TestRtfShown::corpusDocumentDrawn()
{
    QFETCH(QColor, color);
    QFETCH(int, pixels);

    const auto doc = readDocument(fixture(QStringLiteral("anexo.rtf")));
    QVERIFY(shownTexts(*doc).contains(QStringLiteral("Primera parte del párrafo, y su continuación.")));
    const QImage page = drawn(*doc);
    const int found = pixelsNear(page, color);
    QVERIFY2(found >= pixels, qPrintable(QString::number(found)));
}

QTEST_MAIN(TestRtfShown)
#include "tst_rtf_shown.moc"
