#include "platform/ui/applicationstyle.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

using platform::ui::ApplicationStyle;

// The application's style draws as the desktop's: scroll bars painted in strips look as the
// desktop's style paints them, in every state and on every painter the strips are used for, and
// the standard icons it makes once are the desktop's.
class TestApplicationStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void samePixelsAsTheStyleItDraws_data();
    void samePixelsAsTheStyleItDraws();
    void shownBarGrabbedAsTheStyleDrawsIt_data();
    void shownBarGrabbedAsTheStyleDrawsIt();
    void standardIconsMadeOnce_data();
    void standardIconsMadeOnce();

private:
    std::unique_ptr<QStyle> m_direct;
    std::unique_ptr<ApplicationStyle> m_aplicacion;
    class VecesDibujada* m_veces = nullptr;
};

// The desktop's style, counting the times it draws a scroll bar.
class VecesDibujada : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    mutable int veces = 0;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control == CC_ScrollBar)
            ++veces;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
};

namespace {

struct Caso
{
    Qt::Orientation orientation = Qt::Vertical;
    QSize size {16, 700};
    int maximum = 100000;
    int value = 0;
    int pageStep = 30;
    bool enabled = true;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // The part the mouse holds down.
    QStyle::SubControl pressed = QStyle::SC_None;
    qreal ratio = 1;
    std::function<void(QPainter&)> painterSetUp = nullptr;
};

// An opaque background of bands of colour, so that what the bar leaves translucent shows.
QImage background(QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    for (int y = 0; y < image.height(); y += 7)
        painter.fillRect(0, y, image.width(), 7, QColor::fromHsv((y * 3) % 360, 120, 220));
    return image;
}

// The bar painted by itself, as a window paints it, onto a background.
QImage drawn(QStyle& style, const Caso& caso)
{
    QScrollBar barra(caso.orientation);
    barra.setStyle(&style);
    barra.resize(caso.size);
    barra.setRange(0, caso.maximum);
    barra.setPageStep(caso.pageStep);
    barra.setValue(caso.value);
    barra.setEnabled(caso.enabled);
    barra.setLayoutDirection(caso.direction);
    if (caso.pressed != QStyle::SC_None) {
        QStyleOptionSlider opcion;
        opcion.initFrom(&barra);
        opcion.orientation = caso.orientation;
        opcion.minimum = barra.minimum();
        opcion.maximum = barra.maximum();
        opcion.sliderPosition = barra.sliderPosition();
        opcion.sliderValue = barra.value();
        opcion.pageStep = barra.pageStep();
        opcion.singleStep = barra.singleStep();
        const QRect parte = style.subControlRect(QStyle::CC_ScrollBar, &opcion, caso.pressed, &barra);
        QTest::mousePress(&barra, Qt::LeftButton, {}, parte.center());
    }

    QImage image = background(caso.size + QSize(12, 12), caso.ratio);
    QPainter painter(&image);
    if (caso.painterSetUp)
        caso.painterSetUp(painter);
    barra.render(&painter, QPoint(6, 6), QRegion(), QWidget::DrawChildren);
    painter.end();
    barra.setStyle(nullptr);
    return image;
}

// Where the bar leaves a pixel translucent, the strip's pixel is composed over the window's after
// the bar's shapes are composed with each other, not one by one: a channel may come out a level or
// two apart. A strip out of place, missing or drawn twice is off by tens.
constexpr int RoundingOfTranslucentPixels = 2;

int largestDifference(const QImage& one, const QImage& other)
{
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    }
    return largest;
}

} // namespace

Q_DECLARE_METATYPE(Caso)

void TestApplicationStyle::initTestCase()
{
    m_direct.reset(QStyleFactory::create(QStringLiteral("Fusion")));
    m_veces = new VecesDibujada(QStyleFactory::create(QStringLiteral("Fusion")));
    m_aplicacion = std::make_unique<ApplicationStyle>(m_veces);
    QVERIFY(m_direct);
}

void TestApplicationStyle::samePixelsAsTheStyleItDraws_data()
{
    QTest::addColumn<Caso>("caso");
    // Whether the bar is drawn in strips, or once, directly.
    QTest::addColumn<bool>("enTiras");
    const auto shifted = [](qreal dx, qreal dy) {
        return [dx, dy](QPainter& painter) {
            painter.translate(dx, dy);
        };
    };
    QTest::newRow("tall, at the top") << Caso {} << true;
    QTest::newRow("tall, half way") << Caso {.value = 50000} << true;
    QTest::newRow("tall, at the end") << Caso {.value = 100000} << true;
    QTest::newRow("lines not a whole number of strips") << Caso {.size = {16, 701}, .value = 31000} << true;
    QTest::newRow("one line more than a strip")
        << Caso {.size = {16, ApplicationStyle::StripLines + 1}, .value = 40000} << true;
    QTest::newRow("shorter than a strip") << Caso {.size = {16, ApplicationStyle::StripLines}} << false;
    QTest::newRow("long slider across strips") << Caso {.maximum = 10, .value = 4, .pageStep = 30} << true;
    QTest::newRow("disabled") << Caso {.value = 20000, .enabled = false} << true;
    QTest::newRow("right to left") << Caso {.value = 20000, .direction = Qt::RightToLeft} << true;
    QTest::newRow("slider held down") << Caso {.maximum = 10, .value = 2, .pressed = QStyle::SC_ScrollBarSlider}
                                      << true;
    QTest::newRow("lower arrow held down") << Caso {.value = 9000, .pressed = QStyle::SC_ScrollBarAddLine} << true;
    QTest::newRow("wide") << Caso {.size = {40, 500}, .value = 70000} << true;
    QTest::newRow("twice the pixels") << Caso {.size = {16, 300}, .maximum = 40, .value = 11, .ratio = 2} << true;
    QTest::newRow("shifted by whole pixels") << Caso {.value = 500, .painterSetUp = shifted(3, 5)} << true;
    QTest::newRow("shifted by half a pixel, drawn directly")
        << Caso {.value = 500, .painterSetUp = shifted(0.5, 0.5)} << false;
    QTest::newRow("scaled, drawn directly") << Caso {
        .value = 500, .painterSetUp = [](QPainter& painter) {
            painter.scale(1.5, 0.75);
        }} << false;
    QTest::newRow("onto a translucent painter, through an image of the bar") << Caso {
        .value = 500, .painterSetUp = [](QPainter& painter) {
            painter.setOpacity(0.5);
        }} << true;
    QTest::newRow("part of it exposed") << Caso {
        .value = 60000, .painterSetUp = [](QPainter& painter) {
            painter.setClipRect(6, 6 + 144, 16, 200);
        }} << true;
    QTest::newRow("horizontal, drawn directly")
        << Caso {.orientation = Qt::Horizontal, .size = {700, 16}, .value = 50000} << false;
}

void TestApplicationStyle::samePixelsAsTheStyleItDraws()
{
    QFETCH(Caso, caso);
    QFETCH(bool, enTiras);
    const QImage expected = drawn(*m_direct, caso);
    m_veces->veces = 0;
    const QImage actual = drawn(*m_aplicacion, caso);
    QCOMPARE(m_veces->veces > 1, enTiras);
    QCOMPARE(actual.size(), expected.size());
    // The bar drew something over the background, and the strips drew the same.
    QVERIFY(expected != background(caso.size + QSize(12, 12), caso.ratio));
    const int difference = largestDifference(actual, expected);
    QVERIFY2(difference <= RoundingOfTranslucentPixels,
             qPrintable(QStringLiteral("a channel off by %1").arg(difference)));
}

void TestApplicationStyle::shownBarGrabbedAsTheStyleDrawsIt_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("value");
    QTest::newRow("a list's bar") << 640 << 0;
    QTest::newRow("scrolled") << 641 << 73000;
}

// Painted as a window paints it: through the widget, onto the picture of a shown window.
void TestApplicationStyle::shownBarGrabbedAsTheStyleDrawsIt()
{
    QFETCH(int, height);
    QFETCH(int, value);
    const auto grabbed = [&](QStyle* style) {
        QWidget ventana;
        ventana.resize(60, height + 20);
        auto* barra = new QScrollBar(Qt::Vertical, &ventana);
        barra->setStyle(style);
        barra->setGeometry(20, 10, 17, height);
        barra->setRange(0, 100000);
        barra->setValue(value);
        ventana.show();
        const QImage image = ventana.grab().toImage();
        barra->setStyle(nullptr);
        return image;
    };
    QCOMPARE(grabbed(m_aplicacion.get()), grabbed(m_direct.get()));
}

void TestApplicationStyle::standardIconsMadeOnce_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("icono");
    QTest::addColumn<Qt::LayoutDirection>("direccion");
    QTest::newRow("a window's close button") << QStyle::SP_TitleBarCloseButton << Qt::LeftToRight;
    QTest::newRow("a window's restore button") << QStyle::SP_TitleBarNormalButton << Qt::LeftToRight;
    QTest::newRow("back, left to right") << QStyle::SP_ArrowBack << Qt::LeftToRight;
    QTest::newRow("back, right to left") << QStyle::SP_ArrowBack << Qt::RightToLeft;
}

// The icon asked for again is the one made the first time, and it looks as the desktop's style
// draws it for the application's direction of writing; asked for with an option, it is the style's
// own.
void TestApplicationStyle::standardIconsMadeOnce()
{
    QFETCH(QStyle::StandardPixmap, icono);
    QFETCH(Qt::LayoutDirection, direccion);
    QWidget ventana;
    const auto comoElEscritorio = [&] {
        return m_aplicacion->standardIcon(icono, nullptr, &ventana).pixmap(16).toImage()
            == m_direct->standardIcon(icono, nullptr, &ventana).pixmap(16).toImage();
    };
    const auto restaurar = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    // Asked for first with the other direction, then with this one.
    QGuiApplication::setLayoutDirection(direccion == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
    QVERIFY(comoElEscritorio());
    QGuiApplication::setLayoutDirection(direccion);
    QVERIFY(comoElEscritorio());
    const QIcon primera = m_aplicacion->standardIcon(icono, nullptr, &ventana);
    QCOMPARE(m_aplicacion->standardIcon(icono, nullptr, &ventana).cacheKey(), primera.cacheKey());

    QStyleOption opcion;
    opcion.initFrom(&ventana);
    QVERIFY(m_aplicacion->standardIcon(icono, &opcion, &ventana).cacheKey() != primera.cacheKey());
}

QTEST_MAIN(TestApplicationStyle)
#include "tst_applicationstyle.moc"
