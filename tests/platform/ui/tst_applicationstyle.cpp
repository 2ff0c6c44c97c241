#include "platform/ui/applicationstyle.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTreeView>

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
    void itemsDrawnAsTheStyleDrawsThem_data();
    void itemsDrawnAsTheStyleDrawsThem();
    void standardIconsMadeOnce_data();
    void standardIconsMadeOnce();

private:
    std::unique_ptr<QStyle> m_direct;
    std::unique_ptr<ApplicationStyle> m_aplicacion;
    class VecesDibujada* m_veces = nullptr;
    // Over the desktop's style itself, as the application has it.
    std::unique_ptr<ApplicationStyle> m_sobreFusion;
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
    // Where the bar lies on the picture.
    QPoint at {6, 6};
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

QSize pictureSize(const Caso& caso)
{
    return caso.size + QSize(2 * caso.at.x(), 2 * caso.at.y());
}

// The shade of a gradient at a pixel is worked out from where the pixel lies on the device, in
// floating point: far from the device's corner, the bar drawn in place and a strip drawn at the
// corner of its own image and put in place may come a level apart in a channel. A strip out of
// place, missing, drawn twice or cut short is off by tens.
constexpr int RoundingOfAGradientsShade = 1;

int largestDifference(const QImage& one, const QImage& other)
{
    const QImage a = one.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = other.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* filaA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* filaB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max(
                {largest, std::abs(qRed(filaA[x]) - qRed(filaB[x])), std::abs(qGreen(filaA[x]) - qGreen(filaB[x])),
                 std::abs(qBlue(filaA[x]) - qBlue(filaB[x])), std::abs(qAlpha(filaA[x]) - qAlpha(filaB[x]))});
        }
    }
    return largest;
}

// The same picture, but for the rounding of a gradient's shade.
void compareDrawings(const QImage& actual, const QImage& expected)
{
    QCOMPARE(actual.size(), expected.size());
    const int difference = largestDifference(actual, expected);
    QVERIFY2(difference <= RoundingOfAGradientsShade,
             qPrintable(QStringLiteral("a channel off by %1").arg(difference)));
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

    QImage image = background(pictureSize(caso), caso.ratio);
    QPainter painter(&image);
    if (caso.painterSetUp)
        caso.painterSetUp(painter);
    barra.render(&painter, caso.at, QRegion(), QWidget::DrawChildren);
    painter.end();
    barra.setStyle(nullptr);
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Caso)

void TestApplicationStyle::initTestCase()
{
    m_direct.reset(QStyleFactory::create(QStringLiteral("Fusion")));
    m_veces = new VecesDibujada(QStyleFactory::create(QStringLiteral("Fusion")));
    m_aplicacion = std::make_unique<ApplicationStyle>(m_veces);
    m_sobreFusion = std::make_unique<ApplicationStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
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
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        const bool vertical = orientation == Qt::Vertical;
        // A size or a rectangle given as a vertical bar's, laid along the bar.
        const auto along = [vertical](int across, int length) {
            return vertical ? QSize(across, length) : QSize(length, across);
        };
        const auto rectAlong = [vertical](int left, int top, int across, int length) {
            return vertical ? QRect(left, top, across, length) : QRect(top, left, length, across);
        };
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(
                qPrintable(QStringLiteral("%1, %2").arg(vertical ? u"vertical" : u"horizontal", QLatin1String(name))));
        };
        const Caso tall {.orientation = orientation, .size = along(16, 700)};
        const auto with = [&](const std::function<void(Caso&)>& change) {
            Caso caso = tall;
            change(caso);
            return caso;
        };
        row("at the start") << tall << true;
        row("half way") << with([](Caso& c) { c.value = 50000; }) << true;
        row("at the end") << with([](Caso& c) { c.value = 100000; }) << true;
        row("length not a whole number of strips") << with([&](Caso& c) {
            c.size = along(16, 701);
            c.value = 31000;
        }) << true;
        row("one line more than a strip") << with([&](Caso& c) {
            c.size = along(16, ApplicationStyle::StripLines + 1);
            c.value = 40000;
        }) << true;
        row("shorter than a strip") << with([&](Caso& c) { c.size = along(16, ApplicationStyle::StripLines); })
                                    << false;
        row("long slider across strips") << with([](Caso& c) {
            c.maximum = 10;
            c.value = 4;
        }) << true;
        row("disabled") << with([](Caso& c) {
            c.value = 20000;
            c.enabled = false;
        }) << true;
        row("right to left") << with([](Caso& c) {
            c.value = 20000;
            c.direction = Qt::RightToLeft;
        }) << true;
        row("slider held down") << with([](Caso& c) {
            c.maximum = 10;
            c.value = 2;
            c.pressed = QStyle::SC_ScrollBarSlider;
        }) << true;
        row("far arrow held down") << with([](Caso& c) {
            c.value = 9000;
            c.pressed = QStyle::SC_ScrollBarAddLine;
        }) << true;
        row("wide") << with([&](Caso& c) {
            c.size = along(40, 500);
            c.value = 70000;
        }) << true;
        row("twice the pixels") << with([&](Caso& c) {
            c.size = along(16, 300);
            c.maximum = 40;
            c.value = 11;
            c.ratio = 2;
        }) << true;
        row("shifted by whole pixels") << with([&](Caso& c) {
            c.value = 500;
            c.painterSetUp = shifted(3, 5);
        }) << true;
        row("shifted by half a pixel, drawn directly") << with([&](Caso& c) {
            c.value = 500;
            c.painterSetUp = shifted(0.5, 0.5);
        }) << false;
        row("scaled, drawn directly") << with([](Caso& c) {
            c.value = 500;
            c.painterSetUp = [](QPainter& painter) {
                painter.scale(1.5, 0.75);
            };
        }) << false;
        row("onto a translucent painter, through an image of the bar") << with([](Caso& c) {
            c.value = 500;
            c.painterSetUp = [](QPainter& painter) {
                painter.setOpacity(0.5);
            };
        }) << true;
        row("twice the pixels, far from the picture's corner") << with([&](Caso& c) {
            c.size = along(14, 309);
            c.maximum = 245;
            c.pageStep = 309;
            c.ratio = 2;
            c.at = vertical ? QPoint(582, 6) : QPoint(6, 582);
        }) << true;
        row("part of it exposed") << with([&](Caso& c) {
            c.value = 60000;
            c.painterSetUp = [clip = rectAlong(6, 6 + 144, 16, 200)](QPainter& painter) {
                painter.setClipRect(clip);
            };
        }) << true;
    }
}

void TestApplicationStyle::samePixelsAsTheStyleItDraws()
{
    QFETCH(Caso, caso);
    QFETCH(bool, enTiras);
    const QImage expected = drawn(*m_direct, caso);
    m_veces->veces = 0;
    const QImage actual = drawn(*m_aplicacion, caso);
    QCOMPARE(m_veces->veces > 1, enTiras);
    // The bar drew something over the background, and the strips drew the same.
    QVERIFY(expected != background(pictureSize(caso), caso.ratio));
    compareDrawings(actual, expected);
}

void TestApplicationStyle::shownBarGrabbedAsTheStyleDrawsIt_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("value");
    QTest::newRow("a list's bar") << Qt::Vertical << 640 << 0;
    QTest::newRow("scrolled") << Qt::Vertical << 641 << 73000;
    QTest::newRow("a list's bar across") << Qt::Horizontal << 1200 << 0;
    QTest::newRow("scrolled across") << Qt::Horizontal << 1201 << 73000;
}

// Painted as a window paints it: through the widget, onto the picture of a shown window.
void TestApplicationStyle::shownBarGrabbedAsTheStyleDrawsIt()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, length);
    QFETCH(int, value);
    const auto grabbed = [&](QStyle* style) {
        const bool vertical = orientation == Qt::Vertical;
        QWidget ventana;
        ventana.resize(vertical ? QSize(60, length + 20) : QSize(length + 40, 37));
        auto* barra = new QScrollBar(orientation, &ventana);
        barra->setStyle(style);
        barra->setGeometry(vertical ? QRect(20, 10, 17, length) : QRect(20, 10, length, 17));
        barra->setRange(0, 100000);
        barra->setValue(value);
        ventana.show();
        const QImage image = ventana.grab().toImage();
        barra->setStyle(nullptr);
        return image;
    };
    compareDrawings(grabbed(m_aplicacion.get()), grabbed(m_direct.get()));
}

namespace {

// How a list is shown: its direction, its selection, whether it is enabled and active, its columns'
// width.
struct CasoLista
{
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool selectRows = true;
    bool enabled = true;
    bool active = true;
    bool alternatingColors = false;
    // The row selected, none when -1; and the current one, which has the focus frame.
    int selectedRow = -1;
    int currentRow = -1;
    int columnWidth = 140;
};

// A list of texts of every kind an item shows: aligned left, right and centred, too long for its
// column, of two lines, empty, with a check box and with an icon, in a view of the style's.
QImage listaPintada(QStyle* style, const CasoLista& caso)
{
    QStandardItemModel modelo(0, 5);
    QPixmap punto(10, 10);
    punto.fill(Qt::darkGreen);
    for (int fila = 0; fila < 12; ++fila) {
        QList<QStandardItem*> celdas {
            new QStandardItem(QStringLiteral("Vivienda unifamiliar %1").arg(fila)),
            new QStandardItem(QStringLiteral("%1").arg(fila * 1234)),
            new QStandardItem(QStringLiteral("%1/06/2024").arg(10 + fila)),
            new QStandardItem(fila % 3 == 0 ? QStringLiteral("Plaza de España, número %1, escalera izquierda").arg(fila)
                                            : QStringLiteral("Calle Mayor %1").arg(fila)),
            new QStandardItem(fila % 4 == 1       ? QStringLiteral("dos\nlíneas")
                                  : fila % 4 == 2 ? QString()
                                                  : u"Ávila"_qs),
        };
        celdas[1]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        celdas[2]->setTextAlignment(Qt::AlignCenter);
        if (fila % 2 == 0) {
            celdas[0]->setCheckable(true);
            celdas[0]->setCheckState(fila % 4 == 0 ? Qt::Checked : Qt::Unchecked);
        }
        if (fila % 5 == 0)
            celdas[4]->setIcon(QIcon(punto));
        modelo.appendRow(celdas);
    }
    QTreeView vista;
    vista.setStyle(style);
    // Texts of an inactive window unlike those of an active one.
    QPalette paleta = vista.palette();
    paleta.setColor(QPalette::Inactive, QPalette::Text, QColor(120, 0, 0));
    paleta.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(255, 255, 160));
    vista.setPalette(paleta);
    vista.setLayoutDirection(caso.direction);
    vista.setRootIsDecorated(false);
    vista.setUniformRowHeights(true);
    vista.setAllColumnsShowFocus(true);
    vista.setAlternatingRowColors(caso.alternatingColors);
    vista.setSelectionBehavior(caso.selectRows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    vista.setModel(&modelo);
    for (int columna = 0; columna < modelo.columnCount(); ++columna)
        vista.setColumnWidth(columna, caso.columnWidth);
    vista.resize(5 * caso.columnWidth + 30, 330);
    vista.setEnabled(caso.enabled);
    vista.show();
    if (caso.active) {
        vista.activateWindow();
        if (!QTest::qWaitForWindowActive(&vista))
            return {};
    }
    if (caso.currentRow >= 0) {
        vista.setFocus();
        vista.setCurrentIndex(modelo.index(caso.currentRow, 1));
    }
    vista.selectionModel()->clearSelection();
    if (caso.selectedRow >= 0)
        vista.selectionModel()->select(modelo.index(caso.selectedRow, 1),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QImage image = vista.viewport()->grab().toImage();
    vista.setStyle(nullptr);
    return image;
}

} // namespace

Q_DECLARE_METATYPE(CasoLista)

void TestApplicationStyle::itemsDrawnAsTheStyleDrawsThem_data()
{
    QTest::addColumn<CasoLista>("caso");
    QTest::newRow("plain") << CasoLista {};
    QTest::newRow("right to left") << CasoLista {.direction = Qt::RightToLeft, .selectedRow = 3};
    QTest::newRow("a row selected") << CasoLista {.selectedRow = 2};
    QTest::newRow("a row selected, window inactive") << CasoLista {.active = false, .selectedRow = 2};
    QTest::newRow("disabled") << CasoLista {.enabled = false, .selectedRow = 4};
    QTest::newRow("current row, its focus frame") << CasoLista {.selectedRow = 5, .currentRow = 5};
    QTest::newRow("alternating colours") << CasoLista {.alternatingColors = true, .selectedRow = 1};
    QTest::newRow("one item selected, not the row") << CasoLista {.selectRows = false, .selectedRow = 6};
    QTest::newRow("narrow columns, texts elided") << CasoLista {.selectedRow = 0, .columnWidth = 60};
}

// Every item's pixels, laid out once or by the desktop's style, are those the desktop's style
// draws.
void TestApplicationStyle::itemsDrawnAsTheStyleDrawsThem()
{
    QFETCH(CasoLista, caso);
    const QImage expected = listaPintada(m_direct.get(), caso);
    QVERIFY(!expected.isNull());
    QCOMPARE(listaPintada(m_sobreFusion.get(), caso), expected);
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
