#include "lists/modeloLista.h"
#include "lists/rangosCotejo.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QTest>

#include <algorithm>
#include <numeric>

// The rows of the list views: keys, ticks and the header-click sort.
class TestModeloLista : public QObject
{
    Q_OBJECT

private slots:
    void ordenPorClics_data();
    void ordenPorClics();
    void rangosComoElCotejoDeQt_data();
    void rangosComoElCotejoDeQt();
    void lasFilasNuevasOcupanSuSitio();
    void laFilaActualSigueASuFilaAlOrdenar();
    void clavesSinDistinguirMayusculas();
    void casillas();
    void cadaFilaGuardaSusTextosMarcaYColor();
};

namespace {

// Rows keyed K0, K1, ... with the given texts in their first two columns.
void rellenar(ModeloLista& modelo, const QList<QStringList>& textos)
{
    modelo.establecerColumnas({{QStringLiteral("A"), 1000}, {QStringLiteral("B"), 1000}});
    std::vector<FilaLista> filas;
    for (int i = 0; i < textos.size(); ++i)
        filas.emplace_back(QStringLiteral("K%1").arg(i), textos.at(i));
    modelo.agregarFilas(std::move(filas));
}

QStringList claves(const ModeloLista& modelo)
{
    QStringList resultado;
    for (int i = 0; i < modelo.numeroFilas(); ++i)
        resultado.append(modelo.fila(i).clave);
    return resultado;
}

} // namespace

void TestModeloLista::ordenPorClics_data()
{
    QTest::addColumn<QList<QStringList>>("textos");
    QTest::addColumn<QList<int>>("clics");
    QTest::addColumn<QStringList>("esperadas");

    const QList<QStringList> personas = {{"Bueno", "2"}, {"álvarez", "10"}, {"Alonso", "9"}, {"ZAPATA", "1"}};
    QTest::newRow("before any click the rows keep their order")
        << personas << QList<int>() << QStringList {"K0", "K1", "K2", "K3"};
    QTest::newRow("first click sorts descending, accents and capitals ignored")
        << personas << QList<int> {0} << QStringList {"K3", "K0", "K1", "K2"};
    QTest::newRow("second click on the same column sorts ascending")
        << personas << QList<int> {0, 0} << QStringList {"K2", "K1", "K0", "K3"};
    QTest::newRow("the direction is shared: another column continues the alternation")
        << personas << QList<int> {0, 1} << QStringList {"K3", "K1", "K0", "K2"};
    QTest::newRow("numbers sort as text, 10 before 9")
        << personas << QList<int> {1, 1} << QStringList {"K3", "K1", "K0", "K2"};
    QTest::newRow("dates sort as text, by day first")
        << QList<QStringList> {{"05/03/2008", ""}, {"31/01/2004", ""}, {"", ""}} << QList<int> {0, 0}
        << QStringList {"K2", "K0", "K1"};
    QTest::newRow("ñ after n") << QList<QStringList> {{"Ñandú", ""}, {"Nuñez", ""}, {"Olmo", ""}} << QList<int> {0, 0}
                               << QStringList {"K1", "K0", "K2"};
    QTest::newRow("equal texts keep their order")
        << QList<QStringList> {{"García", "a"}, {"garcía", "b"}, {"GARCÍA", "c"}} << QList<int> {0, 0}
        << QStringList {"K0", "K1", "K2"};
}

void TestModeloLista::ordenPorClics()
{
    QFETCH(QList<QStringList>, textos);
    QFETCH(QList<int>, clics);
    QFETCH(QStringList, esperadas);

    ModeloLista modelo;
    rellenar(modelo, textos);
    for (const int columna : std::as_const(clics))
        modelo.ordenarPorClic(columna);
    QCOMPARE(claves(modelo), esperadas);
    QCOMPARE(modelo.ordenada(), !clics.isEmpty());
}

void TestModeloLista::rangosComoElCotejoDeQt_data()
{
    QTest::addColumn<QList<QByteArray>>("textos");

    // Texts that Spanish, case-insensitive collation tells apart or not in every way: accents
    // (only when the rest is equal), ñ, case, punctuation and spaces, digits, decomposed accents,
    // other scripts, ligatures, empty and invalid UTF-8.
    const QList<QByteArray> dificiles = {
        "",      "a",        "A",         "á",      "Á",      "a\xcc\x81", "ab",      "aB",     "ñ",     "n\xcc\x83",
        "Ñandú", "nandu",    "Nuñez",     "Núñez",  "nz",     "o",         "10",      "9",      "1 0",   "1-0",
        "1,0",   "-1",       " a",        "a ",     "_",      "%",         "'",       "\\",     "ch",    "cz",
        "ll",    "lz",       "æ",         "ae",     "ß",      "ss",        "ﬁ",       "fi",     "Ωμέγα", "ωμεγα",
        "日本",  "\xff\xfe", "García",    "GARCIA", "garcía", "Álvarez",   "Alvarez", "Alonso", "Peña",  "Pena",
        "Pé",    "Pe",       "e\xcc\x81", "é",      "\x01",   "\t",
    };
    QTest::newRow("texts hard to collate") << dificiles;

    // A long list makes its keys in slices: the ranks must not depend on the slice a text fell in.
    QList<QByteArray> largos;
    for (int i = 0; i < 50000; ++i)
        largos.append(dificiles.at(i % dificiles.size()) + ' ' + QByteArray::number(i % 997)
                      + dificiles.at((i / 7) % dificiles.size()));
    QTest::newRow("fifty thousand texts, repeated") << largos;
}

void TestModeloLista::rangosComoElCotejoDeQt()
{
    QFETCH(QList<QByteArray>, textos);

    FilasLista filas;
    for (int i = 0; i < textos.size(); ++i) {
        filas.nuevaFila();
        filas.agregarCelda("K", QByteArray::number(i));
        filas.agregarCelda(textos.at(i));
    }
    const Rangos rangos = rangosDeCotejo(filas, 0);

    // In the order of Qt's collation keys, the ranks rise exactly where the keys do.
    QCollator cotejo(QLocale(QLocale::Spanish, QLocale::Spain));
    cotejo.setCaseSensitivity(Qt::CaseInsensitive);
    cotejo.setNumericMode(false);
    std::vector<QCollatorSortKey> claves;
    for (const QByteArray& texto : textos)
        claves.push_back(cotejo.sortKey(QString::fromUtf8(texto)));
    std::vector<int> enOrden(size_t(textos.size()));
    std::iota(enOrden.begin(), enOrden.end(), 0);
    std::stable_sort(enOrden.begin(), enOrden.end(),
                     [&](int a, int b) { return claves[size_t(a)].compare(claves[size_t(b)]) < 0; });
    for (size_t i = 1; i < enOrden.size(); ++i) {
        const int anterior = enOrden[i - 1];
        const int actual = enOrden[i];
        const bool iguales = claves[size_t(anterior)].compare(claves[size_t(actual)]) == 0;
        const int subida = rangos.deFila[size_t(actual)] - rangos.deFila[size_t(anterior)];
        if (iguales ? subida != 0 : subida != 1)
            QFAIL(qPrintable(QStringLiteral("«%1» / «%2»: rangos %3 y %4")
                                 .arg(QString::fromUtf8(textos.at(anterior)), QString::fromUtf8(textos.at(actual)))
                                 .arg(rangos.deFila[size_t(anterior)])
                                 .arg(rangos.deFila[size_t(actual)])));
    }
    QCOMPARE(rangos.numero, enOrden.empty() ? 0 : rangos.deFila[size_t(enOrden.back())] + 1);
    QCOMPARE(rangos.deFila[size_t(enOrden.front())], 0);
}

void TestModeloLista::lasFilasNuevasOcupanSuSitio()
{
    ModeloLista modelo;
    rellenar(modelo, {{"Bueno", ""}, {"Alonso", ""}});
    modelo.ordenarPorClic(0);
    // A search after the sort refills the list: it comes out sorted the same way.
    modelo.vaciar();
    std::vector<FilaLista> filas;
    for (const char* texto : {"Castro", "Abad", "Díaz"})
        filas.emplace_back(QStringLiteral("K") + QString::fromUtf8(texto), QStringList {QString::fromUtf8(texto)});
    modelo.agregarFilas(std::move(filas));
    QCOMPARE(claves(modelo), (QStringList {"KDíaz", "KCastro", "KAbad"}));
    // A single row, such as an architect saved from the authors' list, joins in its place.
    modelo.agregarFila({QStringLiteral("K99"), {QStringLiteral("Cano")}, true});
    QCOMPARE(claves(modelo), (QStringList {"KDíaz", "KCastro", "K99", "KAbad"}));
    QVERIFY(modelo.fila(2).marcada);
}

void TestModeloLista::laFilaActualSigueASuFilaAlOrdenar()
{
    ModeloLista modelo;
    rellenar(modelo, {{"a", ""}, {"c", ""}, {"b", ""}});
    QItemSelectionModel seleccion(&modelo);
    seleccion.setCurrentIndex(modelo.index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    modelo.ordenarPorClic(0);
    QCOMPARE(seleccion.currentIndex().row(), 2);
    QCOMPARE(modelo.fila(seleccion.currentIndex().row()).clave, QStringLiteral("K0"));
    QCOMPARE(seleccion.selectedRows().size(), 1);
    QCOMPARE(modelo.fila(seleccion.selectedRows().first().row()).clave, QStringLiteral("K0"));
}

void TestModeloLista::clavesSinDistinguirMayusculas()
{
    ModeloLista modelo;
    rellenar(modelo, {{"x", ""}, {"y", ""}});
    QCOMPARE(modelo.posicion(QStringLiteral("k1")), 1);
    QVERIFY(modelo.contiene(QStringLiteral("K0")));
    QCOMPARE(modelo.posicion(QStringLiteral("K7")), -1);
    QCOMPARE(modelo.data(modelo.index(1, 1), ModeloLista::RolClave).toString(), QStringLiteral("K1"));
}

void TestModeloLista::casillas()
{
    ModeloLista modelo;
    rellenar(modelo, {{"a", ""}, {"b", ""}, {"c", ""}});
    QVERIFY(!modelo.setData(modelo.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!modelo.data(modelo.index(0, 0), Qt::CheckStateRole).isValid());

    modelo.establecerCasillas(true);
    QVERIFY(modelo.flags(modelo.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(!modelo.flags(modelo.index(0, 1)).testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(modelo.setData(modelo.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    modelo.marcar(0, true);
    QCOMPARE(modelo.data(modelo.index(2, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    const QList<FilaLista> marcadas = modelo.filasMarcadas();
    QCOMPARE(marcadas.size(), 2);
    QCOMPARE(marcadas.at(0).clave, QStringLiteral("K0"));
    QCOMPARE(marcadas.at(1).clave, QStringLiteral("K2"));
}

void TestModeloLista::cadaFilaGuardaSusTextosMarcaYColor()
{
    ModeloLista modelo;
    modelo.establecerColumnas({{QStringLiteral("A"), 1000}, {QStringLiteral("B"), 1000}, {QStringLiteral("C"), 1000}});
    FilaLista azul(QStringLiteral("K1"), {"Ñandú", "", "tercera"}, true);
    azul.color = Qt::blue;
    FilaLista rojaSinTextos(QStringLiteral("K2"), {});
    rojaSinTextos.color = Qt::red;
    modelo.agregarFilas(std::vector<FilaLista> {azul, rojaSinTextos});
    // A second batch goes after the first, with its own texts, ticks and colours.
    FilaLista otraAzul(QStringLiteral("K3"), {"Álamo"}, true);
    otraAzul.color = Qt::blue;
    modelo.agregarFilas(std::vector<FilaLista> {otraAzul, FilaLista(QStringLiteral("K4"), {"zeta", "b"})});
    // Edits in place: a text past the row's last one adds empty texts up to it.
    modelo.establecerTexto(1, 2, QStringLiteral("nueva"));
    modelo.establecerTexto(0, 0, QStringLiteral("Ñu"));
    modelo.establecerColor(3, Qt::green);
    modelo.ordenarPorClic(0); // descending
    modelo.ordenarPorClic(0); // ascending: "", Álamo, Ñu, zeta

    const auto comparar = [&](int posicion, const FilaLista& esperada) {
        const FilaLista fila = modelo.fila(posicion);
        QCOMPARE(fila.clave, esperada.clave);
        QCOMPARE(fila.textos, esperada.textos);
        QCOMPARE(fila.marcada, esperada.marcada);
        QCOMPARE(fila.color, esperada.color);
        for (int columna = 0; columna < 3; ++columna)
            QCOMPARE(modelo.data(modelo.index(posicion, columna)).toString(), esperada.texto(columna));
        QCOMPARE(modelo.data(modelo.index(posicion, 1), Qt::ForegroundRole).value<QColor>(), esperada.color);
    };
    FilaLista roja(QStringLiteral("K2"), {"", "", "nueva"});
    roja.color = Qt::red;
    comparar(0, roja);
    comparar(1, otraAzul);
    FilaLista editada = azul;
    editada.textos[0] = QStringLiteral("Ñu");
    comparar(2, editada);
    FilaLista verde(QStringLiteral("K4"), {"zeta", "b"});
    verde.color = Qt::green;
    comparar(3, verde);
    QCOMPARE(modelo.filasMarcadas().size(), 2);
    QCOMPARE(modelo.posicion(QStringLiteral("k4")), 3);
}

QTEST_GUILESS_MAIN(TestModeloLista)
#include "tst_modeloLista.moc"
