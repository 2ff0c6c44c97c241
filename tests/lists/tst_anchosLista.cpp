#include "lists/controlesLista.h"
#include "lists/modeloLista.h"
#include "platform/ui/twips.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

// The widths of the result list's columns after a search, as the list windows widen them: a column
// grows to the longest text it shows (within twice its width), looked for among the rows a long
// list shows first, so that a million rows are not all measured.
class TestAnchosLista : public QObject
{
    Q_OBJECT

private slots:
    void anchoTrasBuscar_data();
    void anchoTrasBuscar();
    void textoMuyLargo_ocupaElSitioLibre_data();
    void textoMuyLargo_ocupaElSitioLibre();
};

namespace {

const QString Corto = u"Ávila"_s;
const QString Largo = u"Vivienda unifamiliar en Ávila"_s;
constexpr int AnchoTwips = 1500;

// The width of the only column after a search that found filas rows, all of them Corto but the one
// at largoEn (none when -1), which is Largo.
int anchoDeLaColumna(int filas, int largoEn)
{
    QWidget ventana;
    ventana.resize(800, 600);
    ModeloLista modelo;
    modelo.establecerColumnas({{u"Emplazamiento"_s, AnchoTwips}});
    QTreeView* vista = crearVistaResultados(&ventana, &modelo);
    vista->resize(780, 580);
    vista->header()->resizeSection(0, platform::ui::twipsX(AnchoTwips));
    FilasLista encontradas(1);
    for (int fila = 0; fila < filas; ++fila)
        encontradas.agregar({fila, {fila == largoEn ? Largo : Corto}});
    modelo.agregarFilas(std::move(encontradas));
    platform::ui::widenColumns(vista);
    return vista->header()->sectionSize(0);
}

} // namespace

void TestAnchosLista::anchoTrasBuscar_data()
{
    QTest::addColumn<int>("filas");
    QTest::addColumn<int>("largoEn");
    QTest::addColumn<bool>("ensanchada");

    QTest::newRow("a few rows, the long text first") << 5 << 0 << true;
    QTest::newRow("a few rows of short texts") << 5 << -1 << false;
    QTest::newRow("a long text in the last row of a short list") << 300 << 299 << true;
    QTest::newRow("a list longer than the sample, the long text among its first rows") << 5000 << 10 << true;
    QTest::newRow("a list longer than the sample, the long text past it") << 5000 << 4999 << false;
    constexpr int Medidas = platform::ui::RowsMeasuredToWiden;
    QTest::newRow("the long text among the last rows measured") << 5000 << Medidas - 20 << true;
    QTest::newRow("the long text just past the rows measured") << 5000 << Medidas + 20 << false;
}

void TestAnchosLista::anchoTrasBuscar()
{
    QFETCH(int, filas);
    QFETCH(int, largoEn);
    QFETCH(bool, ensanchada);

    // What the long text alone needs, and the column's own width, which the short text fits in.
    const int anchoLargo = anchoDeLaColumna(1, 0);
    const int anchoPropio = platform::ui::twipsX(AnchoTwips);
    QVERIFY(anchoLargo > anchoPropio);
    QCOMPARE(anchoDeLaColumna(1, -1), anchoPropio);

    QCOMPARE(anchoDeLaColumna(filas, largoEn), ensanchada ? anchoLargo : anchoPropio);
}

void TestAnchosLista::textoMuyLargo_ocupaElSitioLibre_data()
{
    QTest::addColumn<int>("anchoVista");
    QTest::addColumn<bool>("entero");
    QTest::newRow("room to spare: shown whole") << 780 << true;
    QTest::newRow("a narrow list: up to its edge") << 260 << false;
}

// A title more than twice as long as its column, with a short column after it: the title takes
// the room the list has to spare (never more), so that it is not cut beside an empty band.
void TestAnchosLista::textoMuyLargo_ocupaElSitioLibre()
{
    QFETCH(int, anchoVista);
    QFETCH(bool, entero);
    QWidget ventana;
    ventana.resize(800, 600);
    ModeloLista modelo;
    modelo.establecerColumnas({{u"Proyecto"_s, AnchoTwips}, {u"Fecha"_s, AnchoTwips}});
    QTreeView* vista = crearVistaResultados(&ventana, &modelo);
    vista->resize(anchoVista, 300);
    for (const int columna : {0, 1})
        vista->header()->resizeSection(columna, platform::ui::twipsX(AnchoTwips));
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    FilasLista encontradas(2);
    const QString titulo = Largo + u", con garaje y trastero en la planta sótano del edificio"_s;
    encontradas.agregar({1, {titulo, u"1/2/2024"_s}});
    modelo.agregarFilas(std::move(encontradas));
    platform::ui::widenColumns(vista);
    QHeaderView* encabezado = vista->header();
    const int necesario = static_cast<const QAbstractItemView*>(vista)->sizeHintForColumn(0);
    QVERIFY(necesario > 2 * platform::ui::twipsX(AnchoTwips));
    if (entero)
        QCOMPARE(encabezado->sectionSize(0), necesario);
    else
        QCOMPARE(encabezado->length(), vista->viewport()->width());
    QVERIFY(encabezado->length() <= std::max(vista->viewport()->width(), necesario));
}

QTEST_MAIN(TestAnchosLista)
#include "tst_anchosLista.moc"
