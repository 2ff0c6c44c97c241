#include "platform/rtf/listlabels.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/wrappedpictures.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QtTest>

using namespace rtftest;

namespace {

// A shape of a 10 by 10 picture in a box 1500 twips across (100 pixels) and 750 down (50 pixels),
// as the office suite writes one the text wraps round, its box at `left` twips in its column.
QByteArray wrappedShape(int left, const char* words = "\\shpwr2\\shpwrk0", const char* properties = "")
{
    return "{\\shp{\\*\\shpinst" + QByteArray(words) + "\\shpbypara\\shpbyignore\\shptop0\\shpbottom750"
        + "\\shpbxcolumn\\shpbxignore\\shpleft" + QByteArray::number(left) + "\\shpright"
        + QByteArray::number(left + 1500) + "{\\sp{\\sn shapeType}{\\sv 75}}" + properties
        + "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picw10\\pich10 00}}}}}";
}

// The column of rtf()'s documents: A4 with margins of 1800 twips.
constexpr int ColumnTwips = 11906 - 2 * 1800;

const QTextFrame* onlyFrame(const QTextFrame& parent)
{
    const QList<QTextFrame*> children = parent.childFrames();
    return children.size() == 1 ? children.front() : nullptr;
}

// The lines of `block` beside the frame, each clear of it.
int linesBeside(const QTextDocument& doc, const QTextBlock& block, const QRectF& frame)
{
    const QRectF bounds = doc.documentLayout()->blockBoundingRect(block);
    int beside = 0;
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
        const QRectF line = block.layout()->lineAt(i).naturalTextRect().translated(bounds.topLeft());
        if (line.top() < frame.bottom() && line.bottom() > frame.top() && !line.isEmpty()) {
            ++beside;
            if (line.intersects(frame))
                return -1;
        }
    }
    return beside;
}

} // namespace

void TestRtf::wrappedPictureFloats_data()
{
    QTest::addColumn<QByteArray>("shape");
    QTest::addColumn<QByteArray>("before"); // the paragraph's text before the shape
    QTest::addColumn<int>("position"); // QTextFrameFormat::Position; InFlow: stands in the text

    const QByteArray right = wrappedShape(ColumnTwips - 1500);
    QTest::newRow("at the left, as the office suite writes it")
        << wrappedShape(0) << QByteArray() << int(QTextFrameFormat::FloatLeft);
    QTest::newRow("at the right of its column") << right << QByteArray() << int(QTextFrameFormat::FloatRight);
    QTest::newRow("nearer the left") << wrappedShape(2000) << QByteArray() << int(QTextFrameFormat::FloatLeft);
    QTest::newRow("aligned right, whatever its box")
        << wrappedShape(0, "\\shpwr2\\shpwrk0", "{\\sp{\\sn posh}{\\sv 3}}") << QByteArray()
        << int(QTextFrameFormat::FloatRight);
    QTest::newRow("the text on its left only")
        << wrappedShape(0, "\\shpwr2\\shpwrk1") << QByteArray() << int(QTextFrameFormat::FloatRight);
    QTest::newRow("tight wrapping") << wrappedShape(0, "\\shpwr4\\shpwrk0") << QByteArray()
                                    << int(QTextFrameFormat::FloatLeft);
    QTest::newRow("as Word writes it, inside the paragraph's text")
        << QByteArray("{\\shp{\\*\\shpinst\\shpleft1500\\shptop750\\shpright3000\\shpbottom1500\\shpwr2\\shpwrk0"
                      "\\shpbxcolumn\\shpbypara{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picw10\\pich10 00}}}}}")
        << QByteArray("Dos ") << int(QTextFrameFormat::FloatLeft);
    QTest::newRow("text above and below: in the text")
        << wrappedShape(0, "\\shpwr1") << QByteArray() << int(QTextFrameFormat::InFlow);
    QTest::newRow("placed down the page: in the text")
        << QByteArray("{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1500\\shpbottom750\\shpwr2\\shpbxcolumn"
                      "\\shpbypage{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picw10\\pich10 00}}}}}")
        << QByteArray() << int(QTextFrameFormat::InFlow);
    QTest::newRow("the result of a field: in the text") << "{\\field{\\*\\fldinst SHAPE }{\\fldrslt " + wrappedShape(0)
            + "}}" << QByteArray() << int(QTextFrameFormat::InFlow);
}

// A picture the text wraps round floats at the left or right of its paragraph, at its size, the
// paragraph's text flowing round it; it goes back once, where it stood in the paragraph.
void TestRtf::wrappedPictureFloats()
{
    QFETCH(QByteArray, shape);
    QFETCH(QByteArray, before);
    QFETCH(int, position);

    const QByteArray words = "palabras que rodean la imagen, " + QByteArray(40, 'x').replace("x", "y ");
    const QByteArray body = "\\pard Uno\\par\\pard " + before + shape + words + "\\par\\pard Fin\\par";
    const auto doc = readDocument(rtf(body.constData()));
    QVERIFY(!platform::rtf::changesOnSave(*doc));
    const QString text = QString::fromLatin1(before + words);

    const QTextFrame* frame = onlyFrame(*doc->rootFrame());
    if (position == QTextFrameFormat::InFlow) {
        QVERIFY(!frame);
        QVERIFY(doc->toPlainText().contains(QChar::ObjectReplacementCharacter));
    } else {
        QVERIFY(frame);
        QCOMPARE(int(frame->frameFormat().position()), position);
        QVERIFY(platform::rtf::detail::isWrappedPictureFrame(*frame));
        const QTextImageFormat picture = platform::rtf::detail::wrappedPicture(*frame);
        QCOMPARE(QSizeF(picture.width(), picture.height()), QSizeF(100, 50));
        QVERIFY(!doc->resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>().isNull());
        // The paragraph's text in one block, after the frame; nothing else between "Uno" and it.
        const QTextBlock paragraph = doc->findBlock(frame->lastPosition() + 1);
        QCOMPARE(paragraph.text(), text);
        QCOMPARE(doc->findBlock(frame->firstPosition() - 1).text(), QStringLiteral("Uno"));
        QCOMPARE(paragraph.next().text(), QStringLiteral("Fin"));

        doc->setTextWidth(500);
        const QRectF place = doc->documentLayout()->frameBoundingRect(const_cast<QTextFrame*>(frame));
        const QRectF shown = doc->documentLayout()->blockBoundingRect(frame->firstCursorPosition().block());
        QCOMPARE(shown.size(), QSizeF(100, 50));
        QVERIFY2(position == QTextFrameFormat::FloatLeft ? shown.left() < 250 : shown.left() > 250,
                 "at its side of the column");
        QVERIFY2(linesBeside(*doc, paragraph, place) >= 2, "the text flows beside the picture, clear of it");
    }

    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count(shape), 1);
    const qsizetype at = written.indexOf(shape);
    QVERIFY(written.lastIndexOf("Uno", at) >= 0);
    const qsizetype wordsAt = written.indexOf(words.left(12), at);
    QVERIFY(wordsAt > at);
    QVERIFY2(!written.mid(at, wordsAt - at).contains("\\par"), "in the paragraph it stood in");
    if (!before.isEmpty())
        QVERIFY(written.mid(at - before.size(), before.size()) == before);
    const auto again = readDocument(written);
    QCOMPARE(again->toPlainText(), doc->toPlainText());
    QCOMPARE(platform::rtf::write(*again), written);
}

// A picture deleted from its frame, or its frame deleted with the text round it, leaves no shape in
// the file; text typed beside the picture, in its frame, goes on in the picture's paragraph.
void TestRtf::wrappedPictureEdited_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("text"); // the edited paragraphs as written
    QTest::addColumn<bool>("shape");
    QTest::newRow("the picture deleted") << "picture" << QByteArray(" Texto\\par") << false;
    QTest::newRow("the frame deleted, with the text round it") << "frame" << QByteArray(" Unxto\\par") << false;
    QTest::newRow("text typed beside the picture") << "typed" << QByteArray(" nota }") << true;
}

void TestRtf::wrappedPictureEdited()
{
    QFETCH(QString, edit);
    QFETCH(QByteArray, text);
    QFETCH(bool, shape);
    const QByteArray picture = wrappedShape(0);
    const auto doc = readDocument(rtf(("\\pard Uno\\par\\pard " + picture + "Texto\\par").constData()));
    const QTextFrame* frame = onlyFrame(*doc->rootFrame());
    QVERIFY(frame);
    QTextCursor cursor(doc.get());
    if (edit == u"frame") {
        cursor.setPosition(2);
        cursor.setPosition(frame->lastPosition() + 3, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else if (edit == u"picture") {
        cursor.setPosition(frame->firstPosition());
        cursor.setPosition(frame->firstPosition() + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        cursor.setPosition(frame->lastPosition());
        cursor.insertText(QStringLiteral("nota "));
    }
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.contains(picture), shape);
    QCOMPARE(written.count("\\pict"), shape ? 1 : 0);
    QVERIFY2(written.contains(text), written.constData());
    const auto again = readDocument(written);
    QCOMPARE(again->lastBlock().text(),
             edit == u"frame"       ? QStringLiteral("Unxto")
                 : edit == u"typed" ? QStringLiteral("nota Texto")
                                    : QStringLiteral("Texto"));
    const QByteArray rewritten = platform::rtf::write(*again);
    QCOMPARE(platform::rtf::write(*readDocument(rewritten)), rewritten);
}

// In a table's cell the picture floats at its side of the cell, the cell's text round it, and goes
// back into the cell; the editor's print keeps the frame.
void TestRtf::wrappedPictureInCellAndPrint()
{
    const QByteArray shape = wrappedShape(3000);
    const auto doc = readDocument(rtf(("\\trowd\\cellx1000\\cellx5000\\pard\\intbl Uno\\cell\\pard\\intbl " + shape
                                       + "Texto de la celda que rodea la imagen\\cell\\row\\pard Fin\\par")
                                          .constData()));
    const QList<QTextFrame*> children = doc->rootFrame()->childFrames();
    QCOMPARE(children.size(), 1);
    auto* table = qobject_cast<QTextTable*>(children.front());
    QVERIFY(table);
    const QTextFrame* frame = onlyFrame(*table);
    QVERIFY(frame);
    QCOMPARE(frame->frameFormat().position(), QTextFrameFormat::FloatRight); // 3000 to 4500 in 4000
    QCOMPARE(table->cellAt(frame->firstPosition()).column(), 1);
    QCOMPARE(doc->findBlock(frame->lastPosition() + 1).text(), QStringLiteral("Texto de la celda que rodea la imagen"));

    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count(shape), 1);
    const qsizetype at = written.indexOf(shape);
    QVERIFY(written.lastIndexOf("Uno\\cell", at) >= 0);
    QVERIFY(written.indexOf("Texto de la celda", at) > at);
    QVERIFY(written.indexOf("\\row", at) > written.indexOf("Texto de la celda", at));
    QCOMPARE(platform::rtf::write(*readDocument(written)), written);

    const auto printed = platform::rtf::printableCopy(*doc);
    const QList<QTextFrame*> printedTables = printed->rootFrame()->childFrames();
    QCOMPARE(printedTables.size(), 1);
    const QTextFrame* printedFrame = onlyFrame(*printedTables.front());
    QVERIFY(printedFrame);
    QCOMPARE(printedFrame->frameFormat().position(), QTextFrameFormat::FloatRight);
}

void TestRtf::damagedShapesRewriteStably_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArrayList>("kept"); // groups of the original, each to go back as often
    // (a field's opening is written afresh; the groups inside it go back as read)

    const QByteArray picture = "{\\pict\\pngblip\\picw10\\pich10 00}";
    const QByteArray shape
        = "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1500\\shpbottom750\\shpwr3{\\sp{\\sn pib}{\\sv " + picture
        + "}}}}";
    const QByteArray field = "{\\field{\\*\\fldinst SHAPE }{\\fldrslt" + shape + "}}";
    const QByteArray noValue = "{\\shp{\\*\\shpinst{\\sp{\\sn pib}}}}";
    const QByteArray noValueField = "{\\field{\\*\\fldinst SHAPE }{\\fldrslt" + noValue + "}}";
    const QByteArray noInstructions = "{\\shp\\shpleft0\\shptop0\\shpright1500\\shpbottom750\\shpwr2}";
    const QByteArray noName = "{\\shp{\\*\\shpinst\\shpwr2{\\sp{\\sv " + picture + "}}}}";

    QTest::newRow("a field's shape without its picture, first in the document")
        << "\\pard " + noValueField + field + "despu\\'e9s\\par\\pard Fin\\par" << QByteArrayList {noValueField, shape};
    QTest::newRow("the same first in a cell") << "\\trowd\\cellx3000\\pard\\intbl " + noValueField + field
            + "x\\cell\\row\\pard Fin\\par" << QByteArrayList {noValueField, shape};
    QTest::newRow("the same after text") << "\\pard Antes " + noValueField + field + "despu\\'e9s\\par"
                                         << QByteArrayList {noValueField, shape};
    QTest::newRow("the same after the first section's words")
        << "\\sectd\\lndscpsxn\\pard " + noValueField + "\\pard Fin\\par" << QByteArrayList {noValueField};
    QTest::newRow("a shape without its instructions beside a field")
        << "\\pard " + noInstructions + field + "x\\par" << QByteArrayList {noInstructions, shape};
    QTest::newRow("a shape's property without its name beside a field")
        << "\\pard " + field + noName + "x\\par" << QByteArrayList {shape, noName};
    QTest::newRow("a shape's property without its value inside a field's result with text")
        << "\\pard {\\field{\\*\\fldinst SHAPE }{\\fldrslt" + noValue + "x}}\\par" << QByteArrayList {noValue};
}

// A damaged shape beside or inside a shape's field goes back once, as read, and writing what was
// written gives the same again.
void TestRtf::damagedShapesRewriteStably()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArrayList, kept);

    const QByteArray original = rtf(body.constData());
    const QByteArray written = platform::rtf::write(*readDocument(original));
    for (const QByteArray& group : kept)
        QCOMPARE(written.count(group), original.count(group));
    QCOMPARE(platform::rtf::write(*readDocument(written)), written);
}

void TestRtf::drawingsKeptWhole_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("drawing");

    const QByteArray rectangle = "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1500\\shpbottom750\\shpbypara\\shpwr3"
                                 "{\\sp{\\sn shapeType}{\\sv 1}}}}";
    const QByteArray group
        = "{\\shpgrp{\\*\\shpinst\\shpleft0\\shptop0\\shpright3000\\shpbottom1500\\shpbypara\\shpwr3"
          "{\\sp{\\sn groupRight}{\\sv 20000}}"
          "{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}{\\sp{\\sn relRight}{\\sv 10000}}}}"
          "{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 20}}{\\sp{\\sn relLeft}{\\sv 10000}}}}}"
          "{\\shprslt{\\*\\do\\dobxcolumn\\dobypara\\dodhgt8192{\\dprect\\dpx0\\dpy0\\dpxsize500\\dpysize500}}}}";
    QTest::newRow("a drawn shape") << "\\pard Uno " + rectangle + "\\par\\pard Dos\\par" << rectangle;
    QTest::newRow("a drawing of shapes") << "\\pard Uno " + group + "\\par\\pard Dos\\par" << group;
    QTest::newRow("a drawing of shapes first in a cell")
        << "\\trowd\\cellx3000\\pard\\intbl " + group + "x\\cell\\row\\pard Fin\\par" << group;
}

// Shapes beyond pictures and text boxes are kept, not drawn: they go back whole where they stood,
// a drawing of several shapes as one group (read as words and groups of their own, it printed in
// other places), and the save warns that the document holds what the editor does not show.
void TestRtf::drawingsKeptWhole()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, drawing);

    const auto doc = readDocument(rtf(body.constData()));
    QVERIFY(platform::rtf::changesOnSave(*doc));
    QCOMPARE(platform::rtf::saveChanges(*doc), QList<platform::rtf::SaveChange>());
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count(drawing), 1);
    const auto again = readDocument(written);
    QCOMPARE(again->toPlainText(), doc->toPlainText());
    QCOMPARE(platform::rtf::write(*again), written);
}

// On pages, a picture that would cross a page's end goes to the next page whole, the text of its
// paragraph beside it there, wherever the paragraph starts on the page.
void TestRtf::wrappedPictureAtPageEnd()
{
    constexpr qreal PageHeight = 200;
    for (int before = 0; before < 14; ++before) {
        QByteArray body;
        for (int i = 0; i < before; ++i)
            body += "\\pard L\\'ednea " + QByteArray::number(i) + "\\par";
        body += "\\pard " + wrappedShape(0) + QByteArray(60, 'x').replace("x", "palabra ") + "\\par";
        const auto doc = readDocument(rtf(body.constData()));
        doc->setPageSize(QSizeF(400, PageHeight));
        const QTextFrame* frame = onlyFrame(*doc->rootFrame());
        QVERIFY(frame);
        const QRectF place = doc->documentLayout()->frameBoundingRect(const_cast<QTextFrame*>(frame));
        QCOMPARE(std::floor(place.top() / PageHeight), std::floor((place.bottom() - 1) / PageHeight));
        const QTextBlock paragraph = doc->findBlock(frame->lastPosition() + 1);
        QVERIFY2(linesBeside(*doc, paragraph, place) >= 2, qPrintable(QString::number(before)));
    }
}

// Laid out for a printer's resolution, as the editor prints, the text still flows round the picture.
void TestRtf::wrappedPictureInPrint()
{
    const auto doc = readDocument(
        rtf(("\\pard Uno\\par\\pard " + wrappedShape(0) + QByteArray(60, 'x').replace("x", "palabra ") + "\\par")
                .constData()));
    const auto printed = platform::rtf::printableCopy(*doc);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter printer(&pdf);
    printer.setResolution(1200);
    printed->documentLayout()->setPaintDevice(&printer);
    printed->setPageSize(QSizeF(printer.width(), printer.height()));
    const QTextFrame* frame = onlyFrame(*printed->rootFrame());
    QVERIFY(frame);
    const QRectF place = printed->documentLayout()->frameBoundingRect(const_cast<QTextFrame*>(frame));
    const QRectF shown = printed->documentLayout()->blockBoundingRect(frame->firstCursorPosition().block());
    QVERIFY2(place.contains(shown), "the frame holds its picture");
    QVERIFY(linesBeside(*printed, printed->findBlock(frame->lastPosition() + 1), place) >= 2);
}

// Two pictures the text wraps round in one paragraph, one at each side: both float, and both go back
// into the paragraph, in their order.
void TestRtf::twoWrappedPicturesInOneParagraph()
{
    const QByteArray left = wrappedShape(0);
    const QByteArray right = wrappedShape(ColumnTwips - 1500);
    const QByteArray words = QByteArray(60, 'x').replace("x", "palabra ");
    for (const QByteArray& before : {QByteArray("\\pard Uno\\par"), QByteArray()}) {
        const auto doc = readDocument(rtf((before + "\\pard " + left + right + words + "\\par").constData()));
        const QList<QTextFrame*> frames = doc->rootFrame()->childFrames();
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames.front()->frameFormat().position(), QTextFrameFormat::FloatLeft);
        QCOMPARE(frames.back()->frameFormat().position(), QTextFrameFormat::FloatRight);
        QCOMPARE(doc->findBlock(frames.back()->lastPosition() + 1).text(), QString::fromLatin1(words));

        const QByteArray written = platform::rtf::write(*doc);
        QCOMPARE(written.count(left), 1);
        QCOMPARE(written.count(right), 1);
        QVERIFY(written.contains(left + right));
        QVERIFY(written.indexOf(words.left(16)) > written.indexOf(right));
        QCOMPARE(written.count("\\par\r\n"), before.isEmpty() ? 1 : 2);
        QCOMPARE(platform::rtf::write(*readDocument(written)), written);
    }
}

void TestRtf::corpusWrappedPictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("shown"); // each frame's side and the paragraph it floats beside

    // Written by the office suite from flotantes.fodt: frames wrapped in parallel, left and right.
    QTest::newRow("office suite") << "flotantes.rtf"
                                  << QStringList {"left La parcela tiene for", "right El alzado principal "};
    // As the other common word processor writes: square wrapping, aligned left by its properties.
    QTest::newRow("word processor") << "encargo.rtf" << QStringList {"left El arquitecto redact"};
}

// The corpus' pictures the text wraps round float beside their paragraphs, and each shape goes back
// once, in front of the same text.
void TestRtf::corpusWrappedPictures()
{
    QFETCH(QString, file);
    QFETCH(QStringList, shown);

    const QByteArray original = fixture(file);
    const auto doc = readDocument(original);
    QStringList frames;
    for (const QTextFrame* frame : doc->rootFrame()->childFrames()) {
        if (!platform::rtf::detail::isWrappedPictureFrame(*frame))
            continue;
        QVERIFY(platform::rtf::detail::wrappedPicture(*frame).isValid());
        frames << (frame->frameFormat().position() == QTextFrameFormat::FloatLeft ? QStringLiteral("left ")
                                                                                  : QStringLiteral("right "))
                + doc->findBlock(frame->lastPosition() + 1).text().left(20);
    }
    QCOMPARE(frames, shown);

    const QByteArray written = platform::rtf::write(*doc);
    qsizetype from = -1;
    for (const QString& frame : shown) {
        from = original.indexOf("{\\shp{", from + 1);
        QVERIFY(from >= 0);
        int depth = 0;
        qsizetype end = from;
        do
            depth += original[end] == '{' ? 1 : original[end] == '}' ? -1 : 0;
        while (depth > 0 && ++end < original.size());
        const QByteArray shape = original.mid(from, end + 1 - from);
        QCOMPARE(written.count(shape), 1);
        const qsizetype at = written.indexOf(shape);
        const qsizetype text = written.indexOf(frame.section(u' ', 1).left(10).toLatin1(), at);
        QVERIFY2(text > at && !written.mid(at, text - at).contains("\\par"), qPrintable(frame));
    }
    QCOMPARE(platform::rtf::write(*readDocument(written)), written);
}
