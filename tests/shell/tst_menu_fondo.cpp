/*
 * Checks the image CMdiBackground composes for the viewport of a QMdiArea, pixel by pixel. A test
 * makes an area, waits until it is exposed, attaches the painter with Client() and then sets
 * colours, style and picture. Those settings reach the image at once only with AutoRefresh(true);
 * otherwise Refresh() has to be called. The results are read from imagen(), and its cacheKey()
 * tells whether the painter composed a new image or kept the old one.
 */
#include "tests/shell/tst_menu.h"

using namespace pruebasMenu;

void TestMenu::painterCentresThePicture_data()
{
    QTest::addColumn<QSize>("cliente");
    QTest::newRow("client larger than the picture") << QSize(400, 300);
    // Here the picture overhangs the client, so its origin is negative: (60 - 101) / 2 = -20 and
    // (40 - 81) / 2 = -20. Client pixel (0, 0) then shows picture pixel (20, 20).
    QTest::newRow("client smaller than the picture") << QSize(60, 40);
}

void TestMenu::painterCentresThePicture()
{
    QFETCH(QSize, cliente);
    auto area = clienteDePrueba(cliente);
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    // The positions below are worked out from this size, so a viewport of another size would make
    // them meaningless.
    QCOMPARE(area->viewport()->size(), cliente);

    CMdiBackground fondo;
    fondo.Client(area.get());
    // Colours carry red in the lowest byte: 0x53524D is red 0x4D = 77, green 0x52 = 82 and blue
    // 0x53 = 83, the qRgb(77, 82, 83) expected around the picture.
    fondo.Color(0, 0x53524D);
    fondo.Color(1, 0x53524D);
    fondo.BackStyle(0);
    fondo.GraphicPosition(1);
    fondo.AutoRefresh(true);
    fondo.Graphic(imagenCoordenadas(101, 81));

    const QPixmap& imagen = fondo.imagen();
    QCOMPARE(imagen.size(), cliente);
    // Truncated toward zero: a larger picture is cut equally on both sides.
    const int x = (cliente.width() - 101) / 2;
    // In the 400 by 300 client the origin is (149, 109), from 299 / 2 and 219 / 2. The odd pixel
    // left over goes to the right and bottom.
    const int y = (cliente.height() - 81) / 2;
    const QRect dibujo(x, y, 101, 81);
    for (const QPoint& punto :
         {QPoint(0, 0), QPoint(cliente.width() - 1, cliente.height() - 1),
          QPoint(cliente.width() / 2, cliente.height() / 2), dibujo.topLeft(), dibujo.bottomRight()}) {
        // In the small client the picture's corners, (-20, -20) and (80, 60), fall outside the
        // image and have no pixel to compare.
        if (!imagen.rect().contains(punto))
            continue;
        const QRgb esperado = dibujo.contains(punto) ? qRgb(punto.x() - x, punto.y() - y, 200) : qRgb(77, 82, 83);
        QCOMPARE(pixel(imagen, punto.x(), punto.y()), esperado);
    }
    // Equal keys mean that the area's brush carries this very pixmap and not one composed
    // separately.
    QCOMPARE(area->background().texture().cacheKey(), imagen.cacheKey());

    // A resize recomposes at the new size.
    area->resize(cliente + QSize(50, 30));
    QTRY_COMPARE(fondo.imagen().size(), cliente + QSize(50, 30));
}

void TestMenu::painterGraphicPositions_data()
{
    QTest::addColumn<int>("posicion");
    QTest::newRow("0 draws only the background") << 0;
    QTest::newRow("1 centred") << 1;
    QTest::newRow("2 tiled") << 2;
    QTest::newRow("3 stretched") << 3;
    QTest::newRow("4 draws only the background") << 4;
}

void TestMenu::painterGraphicPositions()
{
    QFETCH(int, posicion);
    const QSize cliente(95, 70);
    auto area = clienteDePrueba(cliente);
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));

    CMdiBackground fondo;
    fondo.Client(area.get());
    // Red lies in the low byte, so 0x0000FF is pure red. Positions 0 and 4 must leave it on the
    // whole client.
    fondo.Color(0, 0x0000FF);
    fondo.GraphicPosition(posicion);
    fondo.AutoRefresh(true);
    fondo.Graphic(imagenCoordenadas(30, 20));
    const QImage imagen = fondo.imagen().toImage();
    QCOMPARE(imagen.size(), cliente);

    const QRgb rojo = qRgb(255, 0, 0);
    for (int y = 0; y < cliente.height(); ++y) {
        for (int x = 0; x < cliente.width(); ++x) {
            // Centred, the 30 by 20 picture starts at (32, 25), from 65 / 2 and 50 / 2. Tiled, it
            // repeats from the top left corner and the last column of tiles is cut: x = 94 shows
            // picture column 94 % 30 = 4. Stretched pixels depend on the scaling, so that case
            // skips the loop and compares corners only.
            QRgb esperado = rojo;
            if (posicion == 1 && QRect(32, 25, 30, 20).contains(x, y))
                esperado = qRgb(x - 32, y - 25, 200);
            else if (posicion == 2)
                esperado = qRgb(x % 30, y % 20, 200);
            else if (posicion == 3)
                continue;
            if (imagen.pixel(x, y) != esperado)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
    if (posicion == 3) {
        // The picture's corners reach the client's corners.
        QCOMPARE(imagen.pixel(0, 0), qRgb(0, 0, 200));
        // The last pixel of the picture is (29, 19), and its coordinates are its red and green.
        QCOMPARE(qRed(imagen.pixel(cliente.width() - 1, cliente.height() - 1)), 29);
        QCOMPARE(qGreen(imagen.pixel(cliente.width() - 1, cliente.height() - 1)), 19);
    }
}

void TestMenu::painterGradient_data()
{
    QTest::addColumn<quint32>("desde");
    QTest::addColumn<quint32>("hasta");
    QTest::addColumn<QList<int>>("rojos");

    QList<int> subiendo;
    QList<int> bajando;
    for (int banda = 0; banda < 64; ++banda) {
        // A band changes by the whole-number part of the difference over 64: 255 / 64 gives 3, so
        // the last band, 63, reaches 3 * 63 = 189 and not 255.
        subiendo.append(3 * banda);
        bajando.append(255 - 3 * banda);
    }
    QTest::newRow("black to white stops at 189") << quint32(0x000000) << quint32(0xFFFFFF) << subiendo;
    QTest::newRow("white to black stops at 66") << quint32(0xFFFFFF) << quint32(0x000000) << bajando;
    // Red goes from 16 to 64, a difference of 48, and 48 / 64 is 0, so all bands keep the first
    // colour.
    QTest::newRow("a difference under 64 does not change")
        << quint32(0x000010) << quint32(0x000040) << QList<int>(64, 16);
}

void TestMenu::painterGradient()
{
    QFETCH(quint32, desde);
    QFETCH(quint32, hasta);
    QFETCH(QList<int>, rojos);

    auto area = clienteDePrueba(QSize(40, 256));
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    QCOMPARE(area->viewport()->height(), 256);
    CMdiBackground fondo;
    fondo.Client(area.get());
    fondo.Color(0, desde);
    fondo.Color(1, hasta);
    fondo.BackStyle(1);
    // AutoRefresh was not turned on, so the colours and the style set after attaching need this
    // call to reach the image.
    fondo.Refresh();

    const QImage imagen = fondo.imagen().toImage();
    for (int banda = 0; banda < 64; ++banda) {
        // Each of the 64 bands is 4 pixels high here; all three components move alike.
        const int rojo = rojos.at(banda);
        const QRgb esperado = desde == 0x000010 ? qRgb(16, 0, 0) : qRgb(rojo, rojo, rojo);
        // The first and last rows of the band are both compared, which catches a boundary that is
        // off by one pixel.
        QCOMPARE(imagen.pixel(20, banda * 4), esperado);
        QCOMPARE(imagen.pixel(20, banda * 4 + 3), esperado);
    }
}

void TestMenu::painterColourIndexOutsideRange()
{
    CMdiBackground fondo;
    // A new painter starts with a system colour reference in place of a fixed colour.
    QCOMPARE(fondo.Color(0), CMdiBackground::ColorSistema | 12);
    fondo.Color(0, 0x112233);
    fondo.Color(1, 0x445566);
    fondo.Color(2, 0x778899);
    fondo.Color(-1, 0x778899);
    QCOMPARE(fondo.Color(0), 0x112233u);
    QCOMPARE(fondo.Color(1), 0x445566u);
    // An index other than 0 or 1 is ignored when set and reads as 0, and the two valid colours
    // stay as they were.
    QCOMPARE(fondo.Color(2), 0u);
    QCOMPARE(fondo.Color(-1), 0u);
}

void TestMenu::painterSystemColour()
{
    auto area = clienteDePrueba(QSize(64, 64));
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    CMdiBackground fondo;
    fondo.Client(area.get());
    const QColor espacioDeTrabajo = area->palette().color(QPalette::Dark);
    // The default colours are the application workspace, resolved when painted.
    QCOMPARE(fondo.imagen().toImage().pixel(10, 10), espacioDeTrabajo.rgb());

    const auto tabla = CMdiBackground::tablaDegradado(CMdiBackground::ColorSistema | 12, 0x000000, area->palette());
    QCOMPARE(tabla.front().rgb(), espacioDeTrabajo.rgb());
    // Toward black the step is red / 64 in whole numbers, applied 63 times. A red of 160, for
    // example, steps by 2 and ends at 160 - 126 = 34.
    QCOMPARE(tabla.back().red(), espacioDeTrabajo.red() - 63 * (espacioDeTrabajo.red() / 64));
}

void TestMenu::painterWaitsForAutoRefresh()
{
    auto area = clienteDePrueba(QSize(50, 50));
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    CMdiBackground fondo;
    fondo.Color(0, 0x00FF00);
    // Attaching paints whatever AutoRefresh says.
    fondo.Client(area.get());
    QCOMPARE(fondo.imagen().toImage().pixel(5, 5), qRgb(0, 255, 0));

    fondo.Color(0, 0xFF0000);
    // The new colour is stored but not painted: the image stays green until Refresh(), which then
    // shows 0xFF0000 as blue.
    QCOMPARE(fondo.imagen().toImage().pixel(5, 5), qRgb(0, 255, 0));
    fondo.Refresh();
    QCOMPARE(fondo.imagen().toImage().pixel(5, 5), qRgb(0, 0, 255));
    fondo.AutoRefresh(true);
    fondo.Color(0, 0x0000FF);
    QCOMPARE(fondo.imagen().toImage().pixel(5, 5), qRgb(255, 0, 0));

    // Detached, it paints nothing any more.
    fondo.Client(nullptr);
    const qint64 ultima = fondo.imagen().cacheKey();
    fondo.Refresh();
    // A repaint would have composed another pixmap with another key.
    QCOMPARE(fondo.imagen().cacheKey(), ultima);
}

void TestMenu::painterSkipsMinimisedWindow()
{
    auto area = clienteDePrueba(QSize(120, 90));
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    CMdiBackground fondo;
    fondo.Client(area.get());
    const qint64 antes = fondo.imagen().cacheKey();

    area->showMinimized();
    QTRY_VERIFY(area->isMinimized());
    area->resize(150, 100);
    // Delivers the pending resize while the window is still minimised; without this the unchanged
    // key would prove nothing.
    QCoreApplication::processEvents();
    QCOMPARE(fondo.imagen().cacheKey(), antes);

    area->showNormal();
    QTRY_VERIFY(fondo.imagen().cacheKey() != antes);
    QCOMPARE(fondo.imagen().size(), area->viewport()->size());
}
