#include "lists/cotejoListas.h"
#include "lists/modeloLista.h"
#include "platform/core/error.h"

#include <QAbstractItemModelTester>
#include <QCollator>
#include <QCollatorSortKey>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QTest>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ValorLista)

// The rows of the list views: typed values, codes, ticks and the header-click sort.
class TestModeloLista : public QObject
{
    Q_OBJECT

private slots:
    void ordenPorClics_data();
    void ordenPorClics();
    void lasFilasNuevasOcupanSuSitio();
    void laFilaActualSigueASuFilaAlOrdenar();
    void filasPorCodigo();
    void casillas();
    void cumpleLoQueLaVistaEspera();
};

namespace {

// Rows of codes 0, 1, ... with the given values in their first two columns.
void rellenar(ModeloLista& modelo, const QList<QList<ValorLista>>& valores)
{
    modelo.establecerColumnas({{QStringLiteral("A"), 1000}, {QStringLiteral("B"), 1000}});
    std::vector<FilaLista> filas;
    for (int i = 0; i < valores.size(); ++i)
        filas.push_back({i, valores.at(i)});
    modelo.agregarFilas(std::move(filas));
}

// numero texts of the usual characters, nearly all different: shared beginnings, then a few
// random pieces and a number; every sixteenth repeats an earlier one, as it is or in capitals, or
// with an accent added.
QList<qint64> codigos(const ModeloLista& modelo)
{
    QList<qint64> resultado;
    for (int i = 0; i < modelo.numeroFilas(); ++i)
        resultado.append(modelo.fila(i).codigo.value_or(-1));
    return resultado;
}

} // namespace

void TestModeloLista::ordenPorClics_data()
{
    QTest::addColumn<QList<QList<ValorLista>>>("valores");
    QTest::addColumn<QList<int>>("clics");
    QTest::addColumn<QList<qint64>>("esperadas");

    using Filas = QList<QList<ValorLista>>;
    const Filas personas
        = {{u"Bueno"_s, u"2"_s}, {u"álvarez"_s, u"10"_s}, {u"Alonso"_s, u"9"_s}, {u"ZAPATA"_s, u"1"_s}};
    QTest::newRow("before any click the rows keep their order")
        << personas << QList<int>() << QList<qint64> {0, 1, 2, 3};
    QTest::newRow("first click sorts descending, accents and capitals ignored")
        << personas << QList<int> {0} << QList<qint64> {3, 0, 1, 2};
    QTest::newRow("second click on the same column sorts ascending")
        << personas << QList<int> {0, 0} << QList<qint64> {2, 1, 0, 3};
    QTest::newRow("the direction is shared: another column continues the alternation")
        << personas << QList<int> {0, 1} << QList<qint64> {3, 1, 0, 2};
    QTest::newRow("a third click on a column sorted before sorts it again")
        << personas << QList<int> {0, 1, 0} << QList<qint64> {3, 0, 1, 2};
    QTest::newRow("numbers sort as text, 10 before 9") << personas << QList<int> {1, 1} << QList<qint64> {3, 1, 0, 2};
    QTest::newRow("whole numbers sort as the text they show")
        << Filas {{qint64(9), {}}, {qint64(10), {}}, {qint64(123), {}}, {ValorLista(), {}}} << QList<int> {0, 0}
        << QList<qint64> {3, 1, 2, 0};
    QTest::newRow("negative and long whole numbers sort as the text they show")
        << Filas {{qint64(-5), {}}, {qint64(10), {}}, {qint64(9), {}}, {qint64(123456789012), {}}, {qint64(0), {}}}
        << QList<int> {0, 0} << QList<qint64> {0, 4, 1, 3, 2};
    QTest::newRow("real numbers sort as the text they show, with their comma")
        << Filas {{2.5, {}}, {10.0, {}}, {2.25, {}}} << QList<int> {0, 0} << QList<qint64> {1, 2, 0};
    QTest::newRow("dates sort as the text they show, by day first")
        << Filas {{QDate(2008, 3, 5), {}}, {QDate(2004, 1, 31), {}}, {ValorLista(), {}}, {QDate(2009, 3, 5), {}}}
        << QList<int> {0, 0} << QList<qint64> {2, 0, 3, 1};
    QTest::newRow("a date column with a stored text the list could not read")
        << Filas {{QDate(2008, 3, 5), {}}, {u"sin fecha"_s, {}}, {QDate(2004, 1, 31), {}}} << QList<int> {0, 0}
        << QList<qint64> {0, 2, 1};
    QTest::newRow("ñ after n") << Filas {{u"Ñandú"_s, {}}, {u"Nuñez"_s, {}}, {u"Olmo"_s, {}}} << QList<int> {0, 0}
                               << QList<qint64> {1, 0, 2};
    QTest::newRow("equal texts keep their order")
        << Filas {{u"García"_s, u"a"_s}, {u"garcía"_s, u"b"_s}, {u"GARCÍA"_s, u"c"_s}} << QList<int> {0, 0}
        << QList<qint64> {0, 1, 2};
}

void TestModeloLista::ordenPorClics()
{
    QFETCH(QList<QList<ValorLista>>, valores);
    QFETCH(QList<int>, clics);
    QFETCH(QList<qint64>, esperadas);

    ModeloLista modelo;
    rellenar(modelo, valores);
    for (const int columna : std::as_const(clics))
        modelo.ordenarPorClic(columna);
    QCOMPARE(codigos(modelo), esperadas);
    QCOMPARE(modelo.ordenada(), !clics.isEmpty());
    // What each row shows is drawn from its values.
    for (int posicion = 0; posicion < modelo.numeroFilas(); ++posicion) {
        const FilaLista fila = modelo.fila(posicion);
        QCOMPARE(fila.valores, valores.at(int(*fila.codigo)));
        for (int columna = 0; columna < 2; ++columna)
            QCOMPARE(modelo.data(modelo.index(posicion, columna)).toString(), textoDe(fila.valor(columna)));
    }
}

void TestModeloLista::lasFilasNuevasOcupanSuSitio()
{
    ModeloLista modelo;
    rellenar(modelo, {{u"Bueno"_s, {}}, {u"Alonso"_s, {}}});
    modelo.ordenarPorClic(0);
    // A search after the sort refills the list: it comes out sorted the same way.
    modelo.vaciar();
    modelo.agregarFilas(std::vector<FilaLista> {{1, {u"Castro"_s}}, {2, {u"Abad"_s}}, {3, {u"Díaz"_s}}});
    QCOMPARE(codigos(modelo), (QList<qint64> {3, 1, 2}));
    // A single row, such as an architect saved from the authors' list, joins in its place.
    modelo.agregarFila({99, {u"Cano"_s}, true});
    QCOMPARE(codigos(modelo), (QList<qint64> {3, 1, 99, 2}));
    QVERIFY(modelo.fila(2).marcada);
    // The next click sorts the rows added since the last one too.
    modelo.agregarFilas(std::vector<FilaLista> {{4, {u"Zurita"_s}}, {5, {u"Aaron"_s}}});
    modelo.ordenarPorClic(0);
    QCOMPARE(codigos(modelo), (QList<qint64> {5, 2, 99, 1, 3, 4}));
    modelo.quitarFila(0);
    modelo.ordenarPorClic(0);
    QCOMPARE(codigos(modelo), (QList<qint64> {4, 3, 1, 99, 2}));
}

void TestModeloLista::laFilaActualSigueASuFilaAlOrdenar()
{
    ModeloLista modelo;
    rellenar(modelo, {{u"a"_s, {}}, {u"c"_s, {}}, {u"b"_s, {}}});
    QItemSelectionModel seleccion(&modelo);
    seleccion.setCurrentIndex(modelo.index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    modelo.ordenarPorClic(0);
    QCOMPARE(seleccion.currentIndex().row(), 2);
    QCOMPARE(modelo.fila(seleccion.currentIndex().row()).codigo, std::optional<qint64>(0));
    QCOMPARE(seleccion.selectedRows().size(), 1);
    QCOMPARE(modelo.fila(seleccion.selectedRows().first().row()).codigo, std::optional<qint64>(0));
}

void TestModeloLista::filasPorCodigo()
{
    ModeloLista modelo;
    rellenar(modelo, {{u"x"_s, {}}, {u"y"_s, {}}});
    // A row without a code (a reference cost's key is its text) is found by none.
    modelo.agregarFila({std::nullopt, {u"z"_s}});
    QCOMPARE(modelo.posicion(1), 1);
    QVERIFY(modelo.contiene(0));
    QCOMPARE(modelo.posicion(7), -1);
    QCOMPARE(modelo.fila(2).codigo, std::nullopt);
    QVERIFY_THROWS_EXCEPTION(platform::Error, codigoDeRegistro(modelo.fila(2)));
    QCOMPARE(codigoDeRegistro(modelo.fila(1)), 1);
}

void TestModeloLista::casillas()
{
    ModeloLista modelo;
    rellenar(modelo, {{u"a"_s, {}}, {u"b"_s, {}}, {u"c"_s, {}}});
    QVERIFY(!modelo.setData(modelo.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!modelo.data(modelo.index(0, 0), Qt::CheckStateRole).isValid());

    modelo.establecerCasillas(true);
    QVERIFY(modelo.flags(modelo.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(!modelo.flags(modelo.index(0, 1)).testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(modelo.setData(modelo.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    modelo.marcar(0, true);
    QCOMPARE(modelo.data(modelo.index(2, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    // Ticks follow their rows through a sort.
    modelo.ordenarPorClic(0);
    const QList<FilaLista> marcadas = modelo.filasMarcadas();
    QCOMPARE(marcadas.size(), 2);
    QCOMPARE(marcadas.at(0).codigo, std::optional<qint64>(2));
    QCOMPARE(marcadas.at(1).codigo, std::optional<qint64>(0));
}

QTEST_GUILESS_MAIN(TestModeloLista)
// What a view may ask of the model, checked on every change: cells inside the table and none
// outside it or under a row, counts, headers and flags; while rows are added, sorted, marked and
// emptied.
void TestModeloLista::cumpleLoQueLaVistaEspera()
{
    ModeloLista modelo;
    const QAbstractItemModelTester comprobador(&modelo, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(!modelo.index(0, 0).isValid());
    rellenar(modelo, {{u"b"_s, qint64(2)}, {u"a"_s, qint64(1)}, {u"c"_s, qint64(3)}});
    QVERIFY(modelo.index(2, 1).isValid());
    QVERIFY(!modelo.index(3, 0).isValid());
    QVERIFY(!modelo.index(0, 2).isValid());
    QVERIFY(!modelo.index(-1, 0).isValid());
    QVERIFY(!modelo.index(0, 0, modelo.index(0, 0)).isValid());
    modelo.ordenarPorClic(0);
    modelo.establecerCasillas(true);
    modelo.marcar(1, true);
    modelo.agregarFilas(std::vector<FilaLista> {{3, {u"aa"_s, qint64(0)}}});
    QStringList primeraColumna;
    for (int fila = 0; fila < modelo.rowCount(); ++fila)
        primeraColumna << modelo.index(fila, 0).data().toString();
    QCOMPARE(primeraColumna, (QStringList {u"c"_s, u"b"_s, u"aa"_s, u"a"_s}));
    // A text its column cuts is whole in the cell's tooltip.
    QCOMPARE(modelo.index(2, 0).data(Qt::ToolTipRole).toString(), u"aa"_s);
    modelo.vaciar();
    QVERIFY(!modelo.index(0, 0).isValid());
}

#include "tst_modeloLista.moc"
