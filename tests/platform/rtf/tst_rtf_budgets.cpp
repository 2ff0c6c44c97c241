#include "metafilebytes.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/savecheck.h"
#include "platform/rtf/workclock.h"
#include "rtfdocuments.h"

#include <QBuffer>
#include <QImage>
#include <QObject>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QThread>

#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using platform::rtf::detail::NotDrawnCaption;
using platform::rtf::detail::PictureBudget;
using platform::rtf::detail::PictureDecoding;
using platform::rtf::detail::pictureOf;
using platform::rtf::detail::PlaceholderCaptionKey;
using platform::rtf::detail::UnreadableCaption;
using namespace metafilebytes;
using namespace rtftest;

namespace {

// A picture of a metafile of one pixel (a red rectangle over it), shown at `twips` across and down.
QByteArray onePixelEmf(int twips)
{
    const QByteArray emf = Emf().nullPen().solidBrush(Red).record(43, {0, 0, 100, 100}).bytes();
    return "{\\pict\\emfblip\\picw1\\pich1\\picwgoal" + QByteArray::number(twips) + "\\pichgoal"
        + QByteArray::number(twips) + " " + emf.toHex() + "}";
}

// A shape of `twips` across and down holding a text box.
QByteArray textBox(int twips)
{
    return "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright" + QByteArray::number(twips) + "\\shpbottom"
        + QByteArray::number(twips) + "\\shpbypara{\\shptxt Caja de texto\\par}}}";
}

// A world transform of inf, then the clip that followed it in a document that ended the program.
QByteArray infiniteTransformThenClip()
{
    QByteArray transform;
    for (const float value : {std::numeric_limits<float>::infinity(), 0.0f, 0.0f, 1.0f, 0.0f, 0.0f})
        put32(transform, std::bit_cast<quint32>(value));
    const QByteArray emf = Emf()
                               .record(35, {}, transform)
                               .record(29, {0, 0, 50, 50})
                               .nullPen()
                               .solidBrush(Red)
                               .record(43, {0, 0, 100, 100})
                               .bytes();
    return "{\\pict\\emfblip\\picw100\\pich100\\picwgoal1500\\pichgoal1500 " + emf.toHex() + "}";
}

// A WMF whose window is 16384 by 100 holding one self-intersecting polygon near 32767, shown at
// 2,000 pixels: it froze the program for minutes.
QByteArray frozenPolygon(int points)
{
    Wmf wmf;
    wmf.record(0x020C, {100, 16384});
    QByteArray words;
    put16(words, points);
    for (int k = 0; k < points; ++k) {
        const double angle = 2 * M_PI * k * (points / 2 - 1) / points;
        put16(words, int(32767 * std::cos(angle)));
        put16(words, int(32767 * std::sin(angle)));
    }
    wmf.record(0x0324, {}, words);
    return "{\\pict\\wmetafile8\\picw100\\pich100\\picwgoal30000\\pichgoal30000 " + wmf.bytes(false).toHex() + "}";
}

// A JPEG of 16 pixels across and down whose header states `stated` pixels: its data holds far fewer,
// which its decoder makes up for, as it would for a photograph cut short.
QByteArray jpegStating(QSize stated)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    // The frame's header: marker, length (2), precision (1), height (2), width (2).
    const qsizetype frame = jpeg.indexOf(QByteArrayView("\xFF\xC0", 2));
    Q_ASSERT(frame > 0);
    jpeg[frame + 5] = char(stated.height() >> 8);
    jpeg[frame + 6] = char(stated.height() & 0xff);
    jpeg[frame + 7] = char(stated.width() >> 8);
    jpeg[frame + 8] = char(stated.width() & 0xff);
    return jpeg;
}

// The \pict of a JPEG, shown at `twips` across and down (at its own size when 0).
QByteArray jpegPicture(const QByteArray& jpeg, int twips)
{
    const QByteArray shown
        = twips > 0 ? "\\picwgoal" + QByteArray::number(twips) + "\\pichgoal" + QByteArray::number(twips) : "";
    return "{\\pict\\jpegblip" + shown + " " + jpeg.toHex() + "}";
}

// A PNG of `side` pixels whose image data is damaged past its header: the header still states its size.
QByteArray damagedPngHex(int side)
{
    QByteArray png = QByteArray::fromHex(pngHex(Qt::darkGreen, side));
    const qsizetype data = png.indexOf("IDAT");
    Q_ASSERT(data > 0);
    for (qsizetype i = data + 4; i < std::min(png.size() - 12, data + 40); ++i)
        png[i] = char(~png[i]);
    return png.toHex();
}

// Threads that keep every core of the machine busy while they live, as other programs do.
class BusyMachine
{
public:
    BusyMachine()
    {
        for (int i = 0; i < 2 * QThread::idealThreadCount(); ++i) {
            m_threads.emplace_back(QThread::create([this] {
                while (!m_stop.load())
                    m_spins.fetch_add(1, std::memory_order_relaxed);
            }));
            m_threads.back()->start();
        }
    }
    ~BusyMachine()
    {
        m_stop = true;
        for (const auto& thread : m_threads)
            thread->wait();
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::atomic<bool> m_stop = false;
    std::atomic<qint64> m_spins = 0;
    std::vector<std::unique_ptr<QThread>> m_threads;
};

QImage shownImage(const std::optional<platform::rtf::detail::Picture>& picture, PictureDecoding& decoding)
{
    if (!picture)
        return {};
    if (picture->decoding) {
        decoding.waitForDone();
        return decoding.image(*picture->decoding);
    }
    return picture->image;
}

} // namespace

// What pictures cost: each held at most at the size it is shown (and no larger than the editor
// draws any), a document's pictures within one budget of memory, beyond which they show as boxes;
// and documents whose pictures crashed, froze or exhausted the program read and written back whole.
class TestRtfBudgets : public QObject
{
    Q_OBJECT

private slots:
    void pictureHeldAtMostAtItsSize_data();
    void pictureHeldAtMostAtItsSize();
    void picturesShareTheDocumentsBudget_data();
    void picturesShareTheDocumentsBudget();
    void hostileDocumentKeptWhole_data();
    void hostileDocumentKeptWhole();
    void metafileBeyondItsBudgetSaysItIsKept();
    void photographDecodedWithinTheBudget_data();
    void photographDecodedWithinTheBudget();
    void checkReadsNoPicture_data();
    void checkReadsNoPicture();
    void photographThatDoesNotDecodeSaysSo_data();
    void photographThatDoesNotDecodeSaysSo();
    void decodingChargesItsOwnWork();
    void photographsShownWhateverTheLoad_data();
    void photographsShownWhateverTheLoad();
};

void TestRtfBudgets::pictureHeldAtMostAtItsSize_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("held");

    QTest::newRow("metafile of one pixel at 60000 twips")
        << onePixelEmf(60000) << QSize(4000, 4000) << QSize(2000, 2000);
    QTest::newRow("metafile at its size") << onePixelEmf(1500) << QSize(100, 100) << QSize(100, 100);
    // A shape's edges stand within 31680 twips (22 inches).
    QTest::newRow("text box of 60000 twips") << textBox(60000) << QSize(2112, 2112) << QSize(2000, 2000);
    QTest::newRow("text box at its size") << textBox(3000) << QSize(200, 200) << QSize(200, 200);
    QTest::newRow("photograph of 400 pixels shown at 100")
        << "{\\pict\\pngblip\\picw400\\pich400\\picwgoal1500\\pichgoal1500 " + pngHex(Qt::red, 400) + "}"
        << QSize(100, 100) << QSize(100, 100);
    QTest::newRow("photograph of 400 pixels at its own size")
        << "{\\pict\\pngblip\\picw400\\pich400 " + pngHex(Qt::red, 400) + "}" << QSize(400, 400) << QSize(400, 400);
    QTest::newRow("photograph of 50 pixels shown at 200, not enlarged")
        << "{\\pict\\pngblip\\picw50\\pich50\\picwgoal3000\\pichgoal3000 " + pngHex(Qt::red, 50) + "}"
        << QSize(200, 200) << QSize(50, 50);
}

void TestRtfBudgets::pictureHeldAtMostAtItsSize()
{
    QFETCH(QByteArray, group);
    QFETCH(QSize, shown);
    QFETCH(QSize, held);

    PictureDecoding decoding;
    const auto picture = pictureOf(group, &decoding);
    QVERIFY(picture);
    QCOMPARE(picture->size.toSize(), shown);
    QCOMPARE(shownImage(picture, decoding).size(), held);
}

void TestRtfBudgets::picturesShareTheDocumentsBudget_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QSize>("held"); // each picture within the budget
    QTest::addColumn<int>("fitting"); // how many fit a budget of three and a half of them

    QTest::newRow("metafiles at 60000 twips") << onePixelEmf(60000) << QSize(2000, 2000) << 3;
    QTest::newRow("text boxes of 60000 twips") << textBox(60000) << QSize(2000, 2000) << 3;
    QTest::newRow("photographs shown at 500 pixels")
        << "{\\pict\\pngblip\\picw500\\pich500\\picwgoal7500\\pichgoal7500 " + pngHex(Qt::red, 500) + "}"
        << QSize(500, 500) << 3;
    // Each decoded whole (600 pixels) before it is scaled: the memory of three and a half of those
    // it is held at leaves room for the decoding of only two.
    QTest::newRow("photographs of 600 pixels shown at 500")
        << "{\\pict\\pngblip\\picw600\\pich600\\picwgoal7500\\pichgoal7500 " + pngHex(Qt::red, 600) + "}"
        << QSize(500, 500) << 2;
}

// Pictures take from the budget in the order they come; those beyond it show as small boxes, of
// the size shown all the same, that say the picture was not drawn and will be kept.
void TestRtfBudgets::picturesShareTheDocumentsBudget()
{
    QFETCH(QByteArray, group);
    QFETCH(QSize, held);
    QFETCH(int, fitting);

    const qint64 each = qint64(held.width()) * held.height() * 4;
    PictureDecoding decoding(PictureBudget(each * 7 / 2));
    QList<std::optional<platform::rtf::detail::Picture>> pictures;
    for (int i = 0; i < 6; ++i)
        pictures << pictureOf(group, &decoding);
    for (int i = 0; i < pictures.size(); ++i) {
        QVERIFY(pictures[i]);
        const QImage image = shownImage(pictures[i], decoding);
        QVERIFY(!image.isNull());
        if (i < fitting)
            QCOMPARE(image.size(), held);
        else
            QVERIFY2(image.width() <= 256 && image.height() <= 256, qPrintable(QString::number(image.width())));
        QCOMPARE(image.text(PlaceholderCaptionKey), i < fitting ? QString() : NotDrawnCaption);
        QCOMPARE(pictures[i]->size.toSize(), pictures[0]->size.toSize());
    }
}

void TestRtfBudgets::hostileDocumentKeptWhole_data()
{
    QTest::addColumn<QByteArray>("picture"); // each picture's group, as read
    QTest::addColumn<int>("count");

    QTest::newRow("world transform of inf, then a clip") << infiniteTransformThenClip() << 1;
    QTest::newRow("eleven polygons that froze the program") << frozenPolygon(200) << 11;
    QTest::newRow("268 text boxes of 60000 twips") << textBox(60000) << 268;
    QTest::newRow("67 metafiles of one pixel at 60000 twips") << onePixelEmf(60000) << 67;
}

// Each document is read, every picture shown (drawn or as its box) within the document's budget of
// memory, and written back with each picture's group as read.
void TestRtfBudgets::hostileDocumentKeptWhole()
{
    QFETCH(QByteArray, picture);
    QFETCH(int, count);

    QByteArray body = "\\pard ";
    for (int i = 0; i < count; ++i)
        body += picture;
    const auto doc = readDocument(rtf((body + "\\par").constData()));
    const QList<QImage> images = documentImages(*doc);
    qint64 bytes = 0;
    for (const QImage& image : images) {
        QVERIFY(!image.isNull());
        QVERIFY(image.width() <= 2000 && image.height() <= 2000);
        bytes += image.sizeInBytes();
    }
    // Within the budget, but for the smallest boxes, of 32 pixels, which those beyond it show as.
    QVERIFY2(bytes <= PictureBudget::DocumentBytes + count * 32 * 32 * 4, qPrintable(QString::number(bytes)));
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count(picture), count);
}

// A metafile beyond the budget (here no drawing time is left) shows as a box of its size that says
// it was not drawn, unlike the box of one not understood, which names its kind only.
void TestRtfBudgets::metafileBeyondItsBudgetSaysItIsKept()
{
    const QByteArray group = onePixelEmf(1500);
    PictureDecoding noTimeLeft(PictureBudget(PictureBudget::DocumentBytes, std::chrono::milliseconds(0)));
    const QImage beyond = shownImage(pictureOf(group, &noTimeLeft), noTimeLeft);
    PictureDecoding ample;
    const QImage drawn = shownImage(pictureOf(group, &ample), ample);
    const QByteArray nothingUnderstood = Emf().record(24, {0}).bytes();
    const QImage named = shownImage(
        pictureOf("{\\pict\\emfblip\\picw1\\pich1\\picwgoal1500\\pichgoal1500 " + nothingUnderstood.toHex() + "}",
                  &ample),
        ample);

    QCOMPARE(drawn.pixelColor(50, 50), QColor(Red));
    QCOMPARE(beyond.size(), drawn.size());
    QCOMPARE(named.size(), drawn.size());
    QVERIFY(beyond.pixelColor(50, 50) != QColor(Red));
    QVERIFY(beyond != named);
}

void TestRtfBudgets::photographDecodedWithinTheBudget_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<qint64>("bytes"); // the document's budget of memory
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<bool>("decoded");

    const qint64 whole = PictureBudget::DocumentBytes;
    const QByteArray stated4000 = jpegStating(QSize(4000, 4000));
    QTest::newRow("stating 4000 pixels, shown at 100")
        << jpegPicture(stated4000, 1500) << whole << QSize(100, 100) << true;
    // Decoded at an eighth (500 pixels) before it is scaled to 100.
    QTest::newRow("stating 4000 pixels, the budget holding it shown but not decoded")
        << jpegPicture(stated4000, 1500) << qint64(100 * 100 * 4 + 500 * 500 * 4 - 4) << QSize(100, 100) << false;
    QTest::newRow("stating 4000 pixels, the budget holding it decoded")
        << jpegPicture(stated4000, 1500) << qint64(100 * 100 * 4 + 500 * 500 * 4) << QSize(100, 100) << true;
    // An eighth of it is 5,600 pixels across and down, 125 MB; decoding it reads two thousand million.
    const QByteArray stated44800 = jpegStating(QSize(44800, 44800));
    QTest::newRow("stating 44800 pixels, shown at 600")
        << jpegPicture(stated44800, 9000) << whole << QSize(600, 600) << false;
    QTest::newRow("stating 44800 pixels, shown at its own size")
        << jpegPicture(stated44800, 0) << whole << QSize(4000, 4000) << false;
}

// A photograph is decoded at the size it is shown, from the size its header states, what decoding
// it costs taken from the document's budget: the memory its decoder fills before scaling it, and the
// pixels it states, whatever its data holds. Beyond that it shows as a box of its size that says in
// words it was not drawn and will be kept; and so it is, its bytes written back whole.
void TestRtfBudgets::photographDecodedWithinTheBudget()
{
    QFETCH(QByteArray, group);
    QFETCH(qint64, bytes);
    QFETCH(QSize, shown);
    QFETCH(bool, decoded);

    PictureDecoding decoding {PictureBudget(bytes)};
    const auto picture = pictureOf(group, &decoding);
    QVERIFY(picture);
    QCOMPARE(picture->size.toSize(), shown);
    const QImage image = shownImage(picture, decoding);
    QVERIFY(!image.isNull());
    // A box is drawn in its own grey, its words darker, no larger than 256 pixels; a photograph cut
    // short is made up of the colour of its data, at the pixels it is held at.
    const QRgb box = qRgb(235, 235, 235);
    QCOMPARE(image.pixel(2, 2) != box, decoded);
    if (decoded) {
        QCOMPARE(image.size(), shown);
        QVERIFY(image.text(PlaceholderCaptionKey).isEmpty());
    } else {
        QVERIFY(image.width() <= 256 && image.height() <= 256);
        QCOMPARE(image.text(PlaceholderCaptionKey), NotDrawnCaption);
        int lettersPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lettersPixels += qGray(image.pixel(x, y)) < 130 ? 1 : 0;
        QVERIFY2(lettersPixels > 20, qPrintable(QString::number(lettersPixels)));
    }

    // The same in a document read within that budget: shown as the same box, written back whole.
    QTextDocument doc;
    const QByteArray document = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard a" + group + "b\\par}";
    QVERIFY(platform::rtf::detail::readWithin(document, &doc, nullptr, {}, PictureBudget(bytes)));
    const QList<QImage> images = documentImages(doc);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().text(PlaceholderCaptionKey), decoded ? QString() : NotDrawnCaption);
    QCOMPARE(platform::rtf::write(doc).count(group), 1);
}

void TestRtfBudgets::checkReadsNoPicture_data()
{
    QTest::addColumn<QByteArray>("body");

    const QByteArray photograph
        = "{\\pict\\pngblip\\picw40\\pich40\\picwgoal600\\pichgoal600 " + pngHex(Qt::red, 40) + "}";
    QTest::newRow("photographs in the text, shown at their size and at their own")
        << "\\pard Uno " + photograph + " dos " + jpegPicture(jpegStating(QSize(16, 16)), 0) + "\\par";
    QTest::newRow("a metafile") << "\\pard " + onePixelEmf(1500) + "\\par";
    QTest::newRow("a text box") << "\\pard Antes " + textBox(3000) + "\\par";
    QTest::newRow("a picture the text wraps round")
        << "\\pard Antes {\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1500\\shpbottom1500\\shpbypara\\shpwr2"
           "{\\sp{\\sn pib}{\\sv "
            + photograph + "}}}} despu\\'e9s\\par";
}

// The save check reads the document again only for what the writer writes of it: read with no
// picture decoded or drawn, it is written as when read with them all.
void TestRtfBudgets::checkReadsNoPicture()
{
    QFETCH(QByteArray, body);

    const QByteArray file = rtf(body.constData());
    QTextDocument shown;
    QVERIFY(platform::rtf::read(file, &shown));
    QTextDocument counted;
    QVERIFY(platform::rtf::detail::readWithin(file, &counted, nullptr, {}, PictureBudget::none()));
    const QList<QImage> images = documentImages(counted);
    QCOMPARE(images.size(), documentImages(shown).size());
    for (const QImage& image : images)
        QVERIFY(image.width() <= 32 && image.height() <= 32);
    QCOMPARE(platform::rtf::write(counted), platform::rtf::write(shown));
}

void TestRtfBudgets::photographThatDoesNotDecodeSaysSo_data()
{
    QTest::addColumn<QByteArray>("group");

    const QByteArray damaged = damagedPngHex(60);
    QTest::newRow("PNG damaged past its header, shown at a size stated")
        << "{\\pict\\pngblip\\picw60\\pich60\\picwgoal900\\pichgoal900 " + damaged + "}";
    QTest::newRow("PNG damaged past its header, at its own size") << "{\\pict\\pngblip " + damaged + "}";
    QTest::newRow("no PNG at all, shown at a size stated")
        << QByteArray("{\\pict\\pngblip\\picwgoal900\\pichgoal900 0123456789abcdef0123456789abcdef}");
    QTest::newRow("no JPEG at all, at its own size")
        << QByteArray("{\\pict\\jpegblip\\picw60\\pich60 0123456789abcdef0123456789abcdef}");
}

// A photograph whose data does not decode shows as a box that says it could not be read (not that
// it passed the budget, which would name the wrong cause), its group written back whole.
void TestRtfBudgets::photographThatDoesNotDecodeSaysSo()
{
    QFETCH(QByteArray, group);

    PictureDecoding decoding;
    const QImage image = shownImage(pictureOf(group, &decoding), decoding);
    QVERIFY(!image.isNull());
    QCOMPARE(image.text(PlaceholderCaptionKey), UnreadableCaption);

    QTextDocument doc;
    QVERIFY(platform::rtf::read(rtf(("\\pard a" + group + "b\\par").constData()), &doc));
    const QList<QImage> images = documentImages(doc);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().text(PlaceholderCaptionKey), UnreadableCaption);
    QCOMPARE(platform::rtf::write(doc).count(group), 1);
}

// What a picture's decoding or drawing is charged is the work of its own thread: the time its thread
// waits for the processor, as the other threads of a loaded machine run, costs the budget nothing.
void TestRtfBudgets::decodingChargesItsOwnWork()
{
    const platform::rtf::detail::ThreadCpuTimer waiting;
    QThread::msleep(300);
    QVERIFY2(waiting.elapsed() < std::chrono::milliseconds(150),
             qPrintable(QString::number(waiting.elapsed().count())));

    const platform::rtf::detail::ThreadCpuTimer working;
    volatile quint64 sum = 0;
    for (quint64 i = 0; i < 20'000'000; ++i)
        sum = sum + i;
    QVERIFY(working.elapsed() > std::chrono::nanoseconds(0));
}

void TestRtfBudgets::photographsShownWhateverTheLoad_data()
{
    QTest::addColumn<bool>("loaded");

    QTest::newRow("quiet machine") << false;
    QTest::newRow("every core kept busy") << true;
}

// Ordinary photographs, many of them, are all shown, on a quiet machine and on one whose every core
// other threads keep busy: the pictures a document shows do not depend on what else the machine does.
void TestRtfBudgets::photographsShownWhateverTheLoad()
{
    QFETCH(bool, loaded);

    QByteArray body;
    for (int i = 0; i < 60; ++i) {
        const QColor color = QColor::fromHsv(i * 6, 200, 200);
        body += "\\pard Foto " + QByteArray::number(i) + " {\\pict\\pngblip\\picw300\\pich300\\picwgoal4500"
            + "\\pichgoal4500 " + pngHex(color, 300) + "}\\par\n";
    }
    const auto busy = loaded ? std::make_unique<BusyMachine>() : nullptr;
    QTextDocument doc;
    QVERIFY(platform::rtf::read(rtf(body.constData()), &doc));
    const QList<QImage> images = documentImages(doc);
    QCOMPARE(images.size(), 60);
    for (const QImage& image : images) {
        QCOMPARE(image.text(PlaceholderCaptionKey), QString());
        QCOMPARE(image.size(), QSize(300, 300));
    }
}

QTEST_MAIN(TestRtfBudgets)
#include "tst_rtf_budgets.moc"
