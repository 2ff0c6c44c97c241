#include "lists/filasLista.h"
#include "lists/zonaContigua.h"

#include <QTest>

#include <algorithm>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ValorLista)

// The compact storage of the list rows: buffers that grow in place, and typed rows written into
// them and joined.
class TestFilasLista : public QObject
{
    Q_OBJECT

private slots:
    void zonaGuardaSusElementos_data();
    void zonaGuardaSusElementos();
    void zonaCopiadaEsIndependiente();
    void zonaSobrePaginasLiberadasEmpiezaVacia_data();
    void zonaSobrePaginasLiberadasEmpiezaVacia();
    void zonaGrandeLiberadaSeDevuelve();
    void valoresTipadosVuelvenIguales_data();
    void valoresTipadosVuelvenIguales();
    void filasEscritasTrasAjustarSiguenCreciendo();
    void filasAnexadasConservanSusValores();
    void textosRepetidosSeGuardanUnaVez();
    void textosMasAllaDeLoQueApuntaUnaCelda();
};

namespace {

template<typename T> std::vector<T> elementos(const ZonaContigua<T>& zona)
{
    return std::vector<T>(zona.datos(), zona.datos() + zona.numero());
}

// A row written in place as a search writes it: the key, then its texts.
void escribirFila(FilasLista& filas, qint64 clave, const QList<QByteArray>& textos)
{
    filas.nuevaFila();
    filas.agregarEntero(clave);
    for (const QByteArray& texto : textos)
        filas.agregarTexto(texto);
}

} // namespace

void TestFilasLista::zonaGuardaSusElementos_data()
{
    QTest::addColumn<int>("numero");

    // Within the first page, just past it, and past the size from which huge pages are asked for.
    QTest::newRow("a few") << 3;
    QTest::newRow("one page of ints") << 1024;
    QTest::newRow("one past a page") << 1025;
    QTest::newRow("past 2 MB") << 600 * 1024;
}

void TestFilasLista::zonaGuardaSusElementos()
{
    QFETCH(int, numero);

    // Every operation is done on a std::vector too: the contents must match at each step.
    ZonaContigua<int> zona;
    std::vector<int> esperados;
    for (int i = 0; i < numero; ++i) {
        zona.anadir(i);
        esperados.push_back(i);
    }
    QCOMPARE(elementos(zona), esperados);

    // A block written in place after the single elements, growing the stretch again.
    int* bloque = zona.anadirSinValor(numero);
    for (int i = 0; i < numero; ++i) {
        bloque[i] = -i;
        esperados.push_back(-i);
    }
    QCOMPARE(elementos(zona), esperados);

    // Room given back, then the zone grows from its adjusted size.
    zona.ajustar();
    QVERIFY(zona.capacidad() >= zona.numero());
    zona.anadir(7);
    esperados.push_back(7);
    zona.insertar(0, 11);
    esperados.insert(esperados.begin(), 11);
    zona.insertar(zona.numero() / 2, 12);
    esperados.insert(esperados.begin() + qsizetype(esperados.size()) / 2, 12);
    zona.insertar(zona.numero(), 13);
    esperados.push_back(13);
    QCOMPARE(elementos(zona), esperados);

    zona.quitar(0);
    esperados.erase(esperados.begin());
    zona.quitar(zona.numero() / 2);
    esperados.erase(esperados.begin() + qsizetype(esperados.size()) / 2);
    zona.quitar(zona.numero() - 1);
    esperados.pop_back();
    QCOMPARE(elementos(zona), esperados);

    // Growing by resize fills with zeros; shrinking keeps the first elements.
    zona.redimensionar(zona.numero() + 3);
    esperados.resize(esperados.size() + 3);
    QCOMPARE(elementos(zona), esperados);
    zona.redimensionar(2);
    esperados.resize(2);
    QCOMPARE(elementos(zona), esperados);

    // Emptied, it starts again from nothing.
    zona.vaciar();
    QCOMPARE(zona.numero(), 0);
    zona.anadir(5);
    QCOMPARE(elementos(zona), std::vector<int> {5});
}

void TestFilasLista::zonaCopiadaEsIndependiente()
{
    ZonaContigua<char> original;
    original.anadir("abc", 3);
    ZonaContigua<char> copia = original;
    copia[0] = 'x';
    copia.anadir('d');
    QCOMPARE(QByteArrayView(original.datos(), original.numero()), QByteArrayView("abc"));
    QCOMPARE(QByteArrayView(copia.datos(), copia.numero()), QByteArrayView("xbcd"));

    ZonaContigua<char> movida = std::move(copia);
    QCOMPARE(copia.numero(), 0);
    QCOMPARE(QByteArrayView(movida.datos(), movida.numero()), QByteArrayView("xbcd"));
    movida = original;
    QCOMPARE(QByteArrayView(movida.datos(), movida.numero()), QByteArrayView("abc"));
}

void TestFilasLista::zonaSobrePaginasLiberadasEmpiezaVacia_data()
{
    QTest::addColumn<int>("liberados");
    QTest::addColumn<int>("numero");

    // The stretch freed before is as large as the new one's room, smaller, or larger than the
    // room asked (then it is not the one taken).
    QTest::newRow("same size") << 600 * 1024 << 600 * 1024;
    QTest::newRow("freed smaller than the room asked") << 1024 << 600 * 1024;
    QTest::newRow("freed larger than the room asked") << 600 * 1024 << 3;
}

void TestFilasLista::zonaSobrePaginasLiberadasEmpiezaVacia()
{
    QFETCH(int, liberados);
    QFETCH(int, numero);
    QVERIFY(liberados > 0 && numero > 0);

    // A zone written with marks all through and freed: its pages may serve the next one.
    {
        ZonaContigua<int> anterior;
        anterior.redimensionar(liberados);
        std::fill(anterior.datos(), anterior.datos() + liberados, -1);
    }
    ZonaContigua<int> zona;
    zona.reservar(numero);
    QVERIFY(zona.vacia());
    // Grown by resize it holds zeros, not the marks of the freed one.
    zona.redimensionar(numero);
    QCOMPARE(elementos(zona), std::vector<int>(size_t(numero), 0));
    std::vector<int> esperados;
    zona.vaciar();
    zona.reservar(numero);
    for (int i = 0; i < numero; ++i) {
        zona.anadir(i);
        esperados.push_back(i);
    }
    QCOMPARE(elementos(zona), esperados);
}

void TestFilasLista::zonaGrandeLiberadaSeDevuelve()
{
    // Whatever earlier zones left kept is taken first, by zones with room for anything.
    std::vector<ZonaContigua<char>> tomadas(8);
    for (ZonaContigua<char>& tomada : tomadas)
        tomada.reservar(qsizetype(128) << 20);
    QCOMPARE(zonaMemoria::bytesGuardados(), std::size_t(0));

    // A zone past what is kept for the next ones (a list of a million rows' texts) goes back to
    // the system when freed; one of a few MB is kept, and taken again by the next zone.
    {
        ZonaContigua<char> grande;
        grande.redimensionar(qsizetype(80) << 20);
    }
    QCOMPARE(zonaMemoria::bytesGuardados(), std::size_t(0));
    {
        ZonaContigua<char> mediana;
        mediana.redimensionar(qsizetype(4) << 20);
        mediana.ajustar();
    }
    QCOMPARE(zonaMemoria::bytesGuardados(), std::size_t(4) << 20);
    ZonaContigua<char> siguiente;
    siguiente.reservar(qsizetype(128) << 20);
    QCOMPARE(zonaMemoria::bytesGuardados(), std::size_t(0));
}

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

void TestFilasLista::textosRepetidosSeGuardanUnaVez()
{
    // A search's columns: towns that repeat, descriptions that never do, and a column that repeats
    // its texts only after many distinct ones. Texts equal in two columns stay apart from each other.
    const QList<QByteArray> municipios = {"Ávila", "León", "", "Valladolid", "León "};
    const auto textos = [&](int i) {
        return QList<QByteArray> {municipios.at(i % municipios.size()), "Vivienda " + QByteArray::number(i),
                                  i < 6000 ? QByteArray::number(i) : QByteArray::number(i % 3),
                                  municipios.at((i / 2) % municipios.size())};
    };
    constexpr int Filas = 30000;
    FilasLista filas(4);
    filas.reservarEspacio();
    for (int i = 0; i < Filas; ++i)
        escribirFila(filas, i, textos(i));
    filas.ajustarEspacio();
    // More rows after the search, and the rows of another search joined.
    for (int i = Filas; i < Filas + 10; ++i)
        filas.agregar({i, {u"León"_s, u"Vivienda %1"_s.arg(i), QString::number(i % 3), u"León"_s}, false});
    FilasLista otras(4);
    for (int i = Filas + 10; i < Filas + 20; ++i)
        escribirFila(otras, i, textos(i));
    filas.anexar(otras);

    QCOMPARE(filas.numero(), Filas + 20);
    for (int i = 0; i < filas.numero(); ++i) {
        const QList<QByteArray> esperados = i >= Filas && i < Filas + 10
            ? QList<QByteArray> {"León", "Vivienda " + QByteArray::number(i), QByteArray::number(i % 3), "León"}
            : textos(i);
        for (int columna = 0; columna < 4; ++columna) {
            if (filas.texto(i, columna) != QString::fromUtf8(esperados.at(columna)))
                QFAIL(qPrintable(u"fila %1, columna %2: «%3»"_s.arg(i).arg(columna).arg(filas.texto(i, columna))));
        }
    }
    // The towns of a search are stored once: their cells name the same bytes.
    QCOMPARE(filas.identidad(5, 0).palabra, filas.identidad(Filas - 5, 0).palabra);
    QCOMPARE(filas.identidad(10, 3).palabra, filas.identidad(Filas - 10, 3).palabra);
    QVERIFY(filas.identidad(1, 0).palabra != filas.identidad(4, 0).palabra);
}

void TestFilasLista::textosMasAllaDeLoQueApuntaUnaCelda()
{
    // A cell points 512 MB into the texts at most: texts written further, or moved further by
    // joining the rows of another search, are found by their stretch.
    QByteArray bloque(32 * 1024 * 1024, 'x');
    FilasLista filas(1);
    for (int i = 0; i < 17; ++i) {
        // Each text its own, so that none is stored once for two rows.
        bloque[0] = char('a' + i);
        escribirFila(filas, i, {bloque});
    }
    escribirFila(filas, 17, {"Ávila"});
    escribirFila(filas, 18, {""});
    FilasLista otras(1);
    escribirFila(otras, 19, {"León"});
    escribirFila(otras, 20, {"Ávila"});
    filas.anexar(otras);

    QCOMPARE(filas.numero(), 21);
    QCOMPARE(filas.texto(16, 0), QString::fromLatin1(bloque));
    QCOMPARE(filas.texto(17, 0), u"Ávila"_s);
    QCOMPARE(filas.texto(18, 0), QString());
    QCOMPARE(filas.texto(19, 0), u"León"_s);
    QCOMPARE(filas.valor(20, 0), ValorLista(u"Ávila"_s));
    QCOMPARE(filas.codigo(20), std::optional<qint64>(20));
}

QTEST_GUILESS_MAIN(TestFilasLista)
#include "tst_filasLista.moc"
