#include "platform/rtf/floatingpictures.h"
#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

using namespace rtftest;

void TestRtf::picturesShown_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QColor>("pixel"); // of the image shown, at its centre

    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    QByteArray jpeg;
    QBuffer jpegBuffer(&jpeg);
    jpegBuffer.open(QIODevice::WriteOnly);
    logo.save(&jpegBuffer, "JPEG", 100);

    QTest::newRow("PNG at its own size") << "{\\pict\\pngblip\\picw30\\pich20 " + png.toHex() + "}" << QSize(30, 20)
                                         << QColor(200, 30, 30);
    QTest::newRow("PNG at the size wanted, scaled")
        << "{\\pict\\pngblip\\picw30\\pich20\\picwgoal900\\pichgoal600\\picscalex50\\picscaley50\r\n" + png.toHex()
            + "}"
        << QSize(30, 20) << QColor(200, 30, 30);
    QTest::newRow("PNG cropped: the room of what is left of it, scaled")
        << "{\\pict\\pngblip\\picw60\\pich40\\picwgoal900\\pichgoal600\\piccropl150\\piccropr150\\piccropt300"
           "\\picscalex200\\picscaley200\r\n"
            + png.toHex() + "}"
        << QSize(80, 40) << QColor(200, 30, 30);
    QTest::newRow("JPEG inside Word's shape picture") << "{\\*\\shppict{\\pict\\jpegblip\\picwgoal450\\pichgoal300 "
            + jpeg.toHex() + "}}" << QSize(30, 20) << QColor(200, 30, 30);
    QTest::newRow("PNG that does not decode: a placeholder of the size wanted")
        << QByteArray("{\\pict\\pngblip\\picwgoal1440\\pichgoal720 89504e470d0a1a0a00}") << QSize(96, 48)
        << QColor(235, 235, 235);
    // A WMF whose window of 20 by 10 a rectangle of the colour fills.
    QTest::newRow("metafile drawn at its size") << QByteArray(
        "{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 "
        "0100090000032f0000000200070000000000050000000c020a00140007000000fc020000c81e1e000000040000002d0100"
        "0008000000fa0205000000000000000000040000002d010100070000001b040a00140000000000030000000000}")
                                                << QSize(96, 48) << QColor(200, 30, 30);
}

// Pictures are shown in their place at their size, and written back to the byte.
void TestRtf::picturesShown()
{
    QFETCH(QByteArray, group);
    QFETCH(QSize, shown);
    QFETCH(QColor, pixel);

    const auto doc = readDocument(rtf(("\\pard Logo " + group + " fin\\par").constData()));
    QCOMPARE(doc->toPlainText(), QStringLiteral("Logo \uFFFC fin"));
    QTextCursor cursor(doc.get());
    cursor.setPosition(6);
    const QTextImageFormat image = cursor.charFormat().toImageFormat();
    QVERIFY(image.isValid());
    QCOMPARE(QSizeF(image.width(), image.height()).toSize(), shown);
    const QImage resource = doc->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    QVERIFY(!resource.isNull());
    const QColor centre = resource.pixelColor(resource.width() / 2, resource.height() / 2);
    QVERIFY2(qAbs(centre.red() - pixel.red()) < 8 && qAbs(centre.green() - pixel.green()) < 8,
             qPrintable(centre.name()));

    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count(group), 1);
    QVERIFY(written.contains("Logo " + group + " fin"));
    QCOMPARE(platform::rtf::write(*readDocument(written)), written);
}

// A picture given as binary data (\binN, its bytes as they are, braces and backslashes among them)
// shows as one given as hex does, and goes back byte for byte; so does the picture of a picture
// bullet ({\*\listpicture}, kept with the list table). Nothing is lost on saving.
void TestRtf::binaryPicturesKept()
{
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    png.append("{}\\"); // bytes that would end the group, or start a word, outside binary data
    const QByteArray picture
        = "{\\pict\\pngblip\\picw30\\pich20\\bin" + QByteArray::number(png.size()) + " " + png + "}";
    const QByteArray bullet
        = "{\\*\\listpicture{\\pict\\pngblip\\picw30\\pich20\\bin" + QByteArray::number(png.size()) + " " + png + "}}";
    QByteArray document = rtf("");
    document.chop(1);
    document += "{\\*\\listtable" + bullet
        + "{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelpicture0{\\leveltext \\'01\\u8226 ?;}"
          "{\\levelnumbers;}\\fi-360\\li720}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1"
          "\\listoverridecount0\\ls1}}\\pard Logo "
        + picture + " fin\\par\\pard\\ls1\\ilvl0 Punto\\par}";

    const auto doc = readDocument(document);
    QCOMPARE(blockTexts(*doc).value(0), QStringLiteral("Logo \uFFFC fin"));
    QTextCursor cursor(doc.get());
    cursor.setPosition(6);
    const QTextImageFormat image = cursor.charFormat().toImageFormat();
    QVERIFY(image.isValid());
    QCOMPARE(QSizeF(image.width(), image.height()).toSize(), QSize(30, 20));
    const QImage resource = doc->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    QCOMPARE(resource.pixelColor(15, 10), QColor(200, 30, 30));
    QVERIFY(!platform::rtf::changesOnSave(*doc));
    QCOMPARE(lostNames(platform::rtf::saveChanges(*doc)), QStringList());

    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY(written.contains("Logo " + picture + " fin"));
    QCOMPARE(written.count(bullet), 1);
    QVERIFY(written.contains("\\levelpicture0"));
    QCOMPARE(platform::rtf::write(*readDocument(written)), written);
}

// Many photographs, more than are decoded at once, some at a size stated and some at their own:
// each shows its own image in its place, whatever order they are decoded in; stopping the reading
// among them leaves an empty document.
void TestRtf::manyPicturesShownEachAsItsOwn()
{
    constexpr int Pictures = 40;
    QByteArray body;
    QRandomGenerator random(46);
    for (int i = 0; i < Pictures; ++i) {
        // Noise round a colour of its own, so that the data is long and the centre tells which it is.
        QImage photo(160, 120, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            for (int x = 0; x < photo.width(); ++x) {
                const int noise = int(random.bounded(9));
                photo.setPixel(x, y, qRgb(6 * i + noise, 250 - 6 * i, 100 + noise));
            }
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
        const QByteArray size = i % 3 == 0 ? "" : "\\picwgoal3000\\pichgoal2250";
        body += "\\pard Foto " + QByteArray::number(i) + " {\\pict\\pngblip" + size + "\n" + png.toHex() + "}\\par\n";
    }
    const QByteArray data = rtf(body.constData());

    const auto doc = readDocument(data);
    int shown = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            if (!image.isValid())
                continue;
            const int i = block.text().section(u' ', 1, 1).toInt();
            QCOMPARE(QSizeF(image.width(), image.height()).toSize(), i % 3 == 0 ? QSize(160, 120) : QSize(200, 150));
            const QImage resource = doc->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
            QCOMPARE(resource.size(), QSize(160, 120));
            const QColor centre = resource.pixelColor(80, 60);
            QVERIFY2(qAbs(centre.red() - 6 * i) < 10 && qAbs(centre.green() - (250 - 6 * i)) < 10,
                     qPrintable(QStringLiteral("%1: %2").arg(i).arg(centre.name())));
            ++shown;
        }
    }
    QCOMPARE(shown, Pictures);
    QCOMPARE(platform::rtf::write(*doc).count("\\pngblip"), Pictures);

    QString error;
    int calls = 0;
    QVERIFY(data.size() > 4 * 256 * 1024); // read in several steps
    QVERIFY(!platform::rtf::read(data, doc.get(), &error, [&](qint64, qint64) { return ++calls < 3; }));
    QCOMPARE(error, QStringLiteral("cancelled"));
    QVERIFY(doc->isEmpty());
}

// A contract made with an office suite (oficina.rtf, converted from oficina.fodt as the corpus
// above): letterhead with a logo in the header, footer, footnote, a table with a merged heading,
// nested list items, landscape paper with its own margins. Read, written and read again, it keeps
// the same text, the same header, footer and note, the picture's bytes and the page set-up.
void TestRtf::officeDocumentSurvivesRewrite()
{
    QFile file(QStringLiteral(RTF_TEST_DATA "oficina.rtf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    const auto first = readDocument(original);
    const QByteArray written = platform::rtf::write(*first);
    const auto second = readDocument(written);

    QCOMPARE(second->toPlainText(), first->toPlainText());
    QCOMPARE(textOutsideTables(*first),
             QStringLiteral("Contrato de servicios profesionales1.|Objeto|Alcance|Planos|"
                            "Honorarios|Fin del contrato."));
    QCOMPARE(describeTables(*second), describeTables(*first));
    QCOMPARE(platform::rtf::pageSetup(*second), platform::rtf::pageSetup(*first));
    QVERIFY(platform::rtf::pageSetup(*first).has_value());
    QVERIFY(platform::rtf::pageSetup(*first)->landscape);
    QCOMPARE(platform::rtf::pageSetup(*first)->marginLeft, 1134);

    // The picture's data, to the byte, and the texts of header, footer and note, in their order.
    const qsizetype pictAt = original.indexOf("\\pngblip");
    QVERIFY(pictAt > 0);
    const qsizetype dataEnd = original.indexOf('}', pictAt);
    const QByteArray pictData = original.mid(pictAt, dataEnd - pictAt);
    QCOMPARE(written.count(pictData), original.count(pictData));
    qsizetype from = 0;
    for (const char* text : {"Estudio de Arquitectura Ejemplo", "Calle Mayor 1 - 28001 Madrid", "Contrato de servicios",
                             "Seg\\u250\\'fan las normas del colegio", "Fin del contrato."}) {
        const qsizetype at = written.indexOf(text, from);
        QVERIFY2(at >= 0, text);
        from = at;
    }
    QCOMPARE(platform::rtf::write(*second), written);
}

// The office suite's floating pictures (imagenes.rtf: shapes anchored to paragraphs, at their
// position and wrapping) show where they are anchored, as an inline one does, and go back as they
// came, in the same paragraph before the same text.
void TestRtf::floatingPicturesShownAndKept()
{
    const QByteArray original = fixture(QStringLiteral("imagenes.rtf"));
    const auto doc = readDocument(original);
    QVERIFY(!platform::rtf::changesOnSave(*doc));
    QStringList shown;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            if (!image.isValid())
                continue;
            const QImage resource = doc->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
            QVERIFY(!resource.isNull());
            shown.append(QStringLiteral("%1x%2 %3")
                             .arg(qRound(image.width()))
                             .arg(qRound(image.height()))
                             .arg(block.text().remove(QChar::ObjectReplacementCharacter).left(12)));
        }
    }
    QCOMPARE(
        shown,
        QStringList({"151x101 Situación: l", "227x151 Alzado princ", "37x25 Detalle en l", "113x75 Planta baja:"}));

    const QByteArray written = platform::rtf::write(*doc);
    qsizetype from = 0;
    for (int shape = 0; shape < 3; ++shape) {
        from = original.indexOf("{\\shp{", from + 1);
        QVERIFY(from > 0);
        int depth = 0;
        qsizetype end = from;
        do
            depth += original[end] == '{' ? 1 : original[end] == '}' ? -1 : 0;
        while (depth > 0 && ++end < original.size());
        const QByteArray group = original.mid(from, end + 1 - from);
        QByteArray textAfter = original.mid(end + 1, 40);
        while (textAfter.startsWith('}'))
            textAfter.remove(0, 1);
        const qsizetype at = written.indexOf(group);
        QVERIFY2(at >= 0, group.left(80).constData());
        QVERIFY2(written.mid(at + group.size(), 200).contains(textAfter.left(8)), textAfter.constData());
    }
    QCOMPARE(platform::rtf::write(*readDocument(written)), written);
}

void TestRtf::floatingPicturesPlaced_data()
{
    QTest::addColumn<QByteArray>("shape");
    QTest::addColumn<QString>("against"); // "paragraph", "text" (the text area) or "page"; "" in the text
    QTest::addColumn<bool>("behindText");

    // Each box is 1500 to 3000 twips across and 750 to 1500 down: 100 by 50 pixels, 100 and 50 in.
    const auto shape = [](const char* place, const char* wrap = "\\shpwr3") {
        return "{\\shp{\\*\\shpinst\\shpleft1500\\shptop750\\shpright3000\\shpbottom1500" + QByteArray(wrap)
            + QByteArray(place) + "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picw10\\pich10 00}}}}}";
    };
    QTest::newRow("as the office suite writes it")
        << shape("\\shpbxignore\\shpbyignore{\\sp{\\sn posrelh}{\\sv 3}}") << "paragraph" << false;
    QTest::newRow("against the page") << shape("\\shpbxpage\\shpbypage") << "page" << false;
    QTest::newRow("against the margins") << shape("\\shpbxmargin\\shpbymargin") << "text" << false;
    QTest::newRow("page and margin as properties")
        << shape("\\shpbxignore\\shpbyignore{\\sp{\\sn posrelh}{\\sv 1}}{\\sp{\\sn posrelv}{\\sv 1}}") << "page"
        << false;
    QTest::newRow("behind the text") << shape("\\shpbypara\\shpfblwtxt1") << "paragraph" << true;
    QTest::newRow("behind the text as a property")
        << shape("\\shpbypara{\\sp{\\sn fBehindDocument}{\\sv 1}}") << "paragraph" << true;
    // One with the text above and below takes its room in the text where it is anchored, never over
    // the text (those the text wraps round at a side float beside it: tst_rtf_wrapped.cpp).
    QTest::newRow("text above and below: in the text") << shape("\\shpbxpage\\shpbypara", "\\shpwr1") << "" << false;
    QTest::newRow("wrapping through: in the text") << shape("\\shpbxmargin\\shpbypara", "\\shpwr5") << "" << false;
    QTest::newRow("Word's inline picture stands in the text")
        << QByteArray("{\\*\\shppict{\\pict\\pngblip\\picwgoal1500\\pichgoal750 00}}") << "" << false;
}

// A floating picture is shown at the place its shape states, against its paragraph, the text area or
// the page, taking no room in the text, in front of the text or behind it; an inline one takes its
// room in the line.
void TestRtf::floatingPicturesPlaced()
{
    QFETCH(QByteArray, shape);
    QFETCH(QString, against);
    QFETCH(bool, behindText);

    const auto doc
        = readDocument(rtf(("\\margl1500\\margt1500\\pard Uno\\par\\pard Dos " + shape + "tres\\par").constData()));
    platform::rtf::placeFloatingPictures(*doc);
    doc->setTextWidth(600);
    const QTextBlock anchor = doc->begin().next();
    const int at = anchor.position() + 4;
    const qreal textStartsAfter = anchor.layout()->lineAt(0).cursorToX(5) - anchor.layout()->lineAt(0).cursorToX(4);

    const QRectF place = platform::rtf::floatingPictureRect(*doc, at);
    if (against.isEmpty()) {
        QVERIFY(place.isEmpty());
        QCOMPARE(qRound(textStartsAfter), 100);
        return;
    }
    QCOMPARE(textStartsAfter, 0.0);
    const qreal margin = doc->documentMargin();
    const QPointF origin = against == u"page" ? QPointF(margin - 100, margin - 100)
        : against == u"text"                  ? QPointF(margin, margin)
                                              : QPointF(margin, doc->documentLayout()->blockBoundingRect(anchor).top());
    QCOMPARE(place, QRectF(origin + QPointF(100, 50), QSizeF(100, 50)));

    QImage behind(700, 300, QImage::Format_RGB32);
    behind.fill(Qt::white);
    {
        QPainter painter(&behind);
        painter.translate(100, 100);
        platform::rtf::drawFloatingPictures(painter, *doc, QRectF(-100, -100, 700, 300), true);
    }
    const QPoint middle = (place.center() + QPointF(100, 100)).toPoint();
    QCOMPARE(behind.pixel(middle) != qRgb(255, 255, 255), behindText);
}

void TestRtf::pictureNotShownIsKeptAndWarned_data()
{
    QTest::addColumn<QByteArray>("shape");
    QTest::addColumn<bool>("shown");

    QTest::newRow("a text box: its text in a frame")
        << QByteArray("{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright3000\\shpbottom600\\shpbypara"
                      "{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt \\pard Nota del cuadro\\par}}}")
        << true;
    QTest::newRow("a rectangle with no text: not shown")
        << QByteArray("{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright2000\\shpbottom1000\\shpbypara"
                      "{\\sp{\\sn shapeType}{\\sv 1}}}}")
        << false;
}

// A text box shows its text in a frame, at the shape's size, where the shape stands; a drawing the
// editor cannot show at all is kept in its place, and the document says that saving it may change
// it. Either goes back as read.
void TestRtf::pictureNotShownIsKeptAndWarned()
{
    QFETCH(QByteArray, shape);
    QFETCH(bool, shown);

    const auto doc = readDocument(rtf(("\\pard Antes " + shape + "despu\\'e9s\\par").constData()));
    const QString object(QChar::ObjectReplacementCharacter);
    QCOMPARE(doc->toPlainText(), QStringLiteral("Antes ") + (shown ? object : QString()) + QStringLiteral("después"));
    QCOMPARE(platform::rtf::changesOnSave(*doc), !shown);
    QVERIFY(platform::rtf::write(*doc).contains(shape));
    if (!shown)
        return;
    const QTextCursor at = doc->find(object);
    const QTextImageFormat box = at.charFormat().toImageFormat();
    QCOMPARE(qRound(box.width()), 200); // 3000 twips
    QCOMPARE(qRound(box.height()), 40);
    const QImage drawn = doc->resource(QTextDocument::ImageResource, QUrl(box.name())).value<QImage>();
    QCOMPARE(drawn.size(), QSize(200, 40));
    QCOMPARE(drawn.pixelColor(0, 20), QColor(Qt::black)); // the frame
    int ink = 0;
    for (int x = 5; x < 195; ++x)
        ink += drawn.pixelColor(x, 12).lightness() < 128 ? 1 : 0;
    QVERIFY2(ink > 5, "the text is drawn inside the frame");
}
