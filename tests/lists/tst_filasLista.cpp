#include "lists/filasLista.h"

#include <QTest>

#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ValorLista)

// The list rows over the compact table: a record's code, its columns' values and the texts the list
// shows for them, and its tick, kept through insertions and joins.
class TestFilasLista : public QObject
{
    Q_OBJECT

private slots:
    void valoresTipadosVuelvenIguales_data();
    void valoresTipadosVuelvenIguales();
    void filasEscritasTrasAjustarSiguenCreciendo();
    void filasAnexadasConservanSusValores();
};

namespace {

// A row written in place as a search writes it: the key, then its texts.
void escribirFila(FilasLista& filas, qint64 clave, const QList<QByteArray>& textos)
{
    filas.nuevaFila();
    filas.agregarEntero(clave);
    for (const QByteArray& texto : textos)
        filas.agregarTexto(texto);
}

} // namespace

void TestFilasLista::valoresTipadosVuelvenIguales_data()
{
    QTest::addColumn<ValorLista>("valor");
    QTest::addColumn<QString>("texto");

    QTest::newRow("Null") << ValorLista() << QString();
    QTest::newRow("code") << ValorLista(qint64(1234)) << u"1234"_s;
    QTest::newRow("negative number") << ValorLista(qint64(-5)) << u"-5"_s;
    // Past the 29 bits a cell holds in place: kept apart, and still whole.
    QTest::newRow("whole number past 29 bits") << ValorLista(qint64(1) << 28) << u"268435456"_s;
    QTest::newRow("negative whole number past 29 bits") << ValorLista(-(qint64(1) << 28) - 1) << u"-268435457"_s;
    QTest::newRow("largest whole number") << ValorLista(std::numeric_limits<qint64>::max()) << u"9223372036854775807"_s;
    QTest::newRow("smallest whole number")
        << ValorLista(std::numeric_limits<qint64>::min()) << u"-9223372036854775808"_s;
    QTest::newRow("real number, decimal comma") << ValorLista(1.5) << u"1,5"_s;
    QTest::newRow("date, day first") << ValorLista(QDate(2008, 3, 5)) << u"05/03/2008"_s;
    QTest::newRow("date of a year before 1000") << ValorLista(QDate(3, 8, 20)) << u"20/08/0003"_s;
    QTest::newRow("text") << ValorLista(u"Ávila"_s) << u"Ávila"_s;
    QTest::newRow("empty text") << ValorLista(QString()) << QString();
    // A long text's length takes several bytes before it.
    const QString largo(16 * 1024 * 1024 + 3, u'x');
    QTest::newRow("text of 16 MB") << ValorLista(largo) << largo;
}

void TestFilasLista::valoresTipadosVuelvenIguales()
{
    QFETCH(ValorLista, valor);
    QFETCH(QString, texto);

    FilasLista filas(2);
    filas.agregar({7, {valor, u"tras"_s}});
    // Rows that hold a text, a real, a large number and a long text before this one: joined after
    // them, the row's cells point at its own values.
    FilasLista primeras(2);
    primeras.agregar({1, {u"antes"_s, 2.25}});
    primeras.agregar({2, {std::numeric_limits<qint64>::min(), QString(16 * 1024 * 1024, u'y')}});
    primeras.anexar(filas);

    for (const auto& [lista, posicion] : {std::pair {&filas, 0}, std::pair {&primeras, 2}}) {
        QCOMPARE(lista->fila(posicion).valor(0), valor);
        QCOMPARE(lista->valor(posicion, 0), valor);
        QCOMPARE(lista->texto(posicion, 0), texto);
        QCOMPARE(lista->texto(posicion, 1), u"tras"_s);
        QCOMPARE(lista->codigo(posicion), std::optional<qint64>(7));
    }
    QCOMPARE(primeras.valor(0, 1), ValorLista(2.25));
    QCOMPARE(primeras.valor(1, 0), ValorLista(std::numeric_limits<qint64>::min()));
    QCOMPARE(textoDe(valor), texto);
}

void TestFilasLista::filasEscritasTrasAjustarSiguenCreciendo()
{
    // A search's rows: room reserved, rows written, room given back.
    FilasLista filas(2);
    filas.reservarEspacio();
    escribirFila(filas, 1, {"Ávila", ""});
    escribirFila(filas, 2, {"", "fin"});
    filas.ajustarEspacio();
    QCOMPARE(filas.numero(), 2);
    QCOMPARE(filas.texto(1, 1), u"fin"_s);
    QCOMPARE(filas.texto(0, 1), QString());
    QVERIFY(!filas.texto(0, 1).isNull());
    QCOMPARE(filas.texto(1, 5), QString());

    // Rows added to the list afterwards, as a saved record joins an open list; the buffers
    // grow from their adjusted size many times over. A row with fewer values has Null in the
    // others.
    for (int i = 0; i < 20000; ++i)
        filas.agregar({i + 3, {u"Núñez %1"_s.arg(i)}, false});
    filas.insertar(0, {0, {u"primera"_s, QDate(2024, 6, 30)}, true});

    QCOMPARE(filas.numero(), 20003);
    QCOMPARE(filas.fila(0).valores, (QList<ValorLista> {u"primera"_s, QDate(2024, 6, 30)}));
    QVERIFY(filas.marcada(0));
    QVERIFY(!filas.marcada(1));
    QCOMPARE(filas.codigo(2), std::optional<qint64>(2));
    QCOMPARE(filas.texto(2, 1), u"fin"_s);
    QCOMPARE(filas.codigo(20002), std::optional<qint64>(20002));
    QCOMPARE(filas.fila(20002).valores, (QList<ValorLista> {u"Núñez 19999"_s, ValorLista()}));
}

void TestFilasLista::filasAnexadasConservanSusValores()
{
    FilasLista primeras(2);
    escribirFila(primeras, 1, {"uno", "1"});
    FilasLista otras(2);
    for (const int clave : {2, 3, 4, 5})
        escribirFila(otras, clave, {"texto " + QByteArray::number(clave), "viejo"});
    otras.marcar(2, true);
    // A removed row leaves its cells stored: the joined rows read only what the other list shows.
    otras.quitar(1);

    primeras.anexar(otras);
    primeras.anexar(otras);
    QCOMPARE(primeras.numero(), 7);
    const QList<qint64> esperadas = {1, 2, 4, 5, 2, 4, 5};
    for (int i = 0; i < primeras.numero(); ++i)
        QCOMPARE(primeras.codigo(i), std::optional<qint64>(esperadas.at(i)));
    QCOMPARE(primeras.texto(0, 0), u"uno"_s);
    QCOMPARE(primeras.fila(4).valores, (QList<ValorLista> {u"texto 2"_s, u"viejo"_s}));
    QCOMPARE(primeras.fila(5).valores, (QList<ValorLista> {u"texto 4"_s, u"viejo"_s}));
    QVERIFY(primeras.marcada(5));
    QVERIFY(!primeras.marcada(6));
    // The rows joined are copies: the other list is unchanged.
    QCOMPARE(otras.numero(), 3);
    QCOMPARE(otras.texto(1, 0), u"texto 4"_s);
}

QTEST_GUILESS_MAIN(TestFilasLista)
#include "tst_filasLista.moc"
