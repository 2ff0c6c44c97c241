#include "lists/filasLista.h"
#include "lists/zonaContigua.h"

#include <QTest>

#include <vector>

// The compact storage of the list rows: buffers that grow in place, and rows written into them,
// edited and joined.
class TestFilasLista : public QObject
{
    Q_OBJECT

private slots:
    void zonaGuardaSusElementos_data();
    void zonaGuardaSusElementos();
    void zonaCopiadaEsIndependiente();
    void filasEscritasTrasAjustarSiguenCreciendo();
    void filasAnexadasConservanSusTextos();
};

namespace {

template<typename T> std::vector<T> elementos(const ZonaContigua<T>& zona)
{
    return std::vector<T>(zona.datos(), zona.datos() + zona.numero());
}

// A row written in place as a search writes it: the key, then its texts.
void escribirFila(FilasLista& filas, const QByteArray& clave, const QList<QByteArray>& textos)
{
    filas.nuevaFila();
    filas.agregarCelda("K", clave);
    for (const QByteArray& texto : textos)
        filas.agregarCelda(texto);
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

void TestFilasLista::filasEscritasTrasAjustarSiguenCreciendo()
{
    // A search's rows: room reserved, rows written, room given back; the last cell of the last
    // row is the last byte of the text.
    FilasLista filas;
    filas.reservarEspacio();
    escribirFila(filas, "1", {"Ávila", ""});
    escribirFila(filas, "2", {"", "fin"});
    filas.ajustarEspacio();
    QCOMPARE(filas.numero(), 2);
    QCOMPARE(filas.texto(1, 1), QStringLiteral("fin"));
    QCOMPARE(filas.texto(0, 1), QString());
    QVERIFY(!filas.texto(0, 1).isNull());
    QCOMPARE(filas.texto(1, 5), QString());

    // Rows added to the list afterwards, as a saved record joins an open list; the buffers
    // grow from their adjusted size many times over.
    for (int i = 0; i < 20000; ++i)
        filas.agregar(FilaLista(QStringLiteral("K%1").arg(i + 3), {QStringLiteral("Núñez %1").arg(i)}));
    filas.insertar(0, FilaLista(QStringLiteral("K0"), {QStringLiteral("primera")}, true));
    filas.establecerTexto(1, 3, QStringLiteral("cuarta"));

    QCOMPARE(filas.numero(), 20003);
    QCOMPARE(filas.fila(0).textos, QStringList {QStringLiteral("primera")});
    QVERIFY(filas.marcada(0));
    QCOMPARE(filas.fila(1).textos, (QStringList {QStringLiteral("Ávila"), {}, {}, QStringLiteral("cuarta")}));
    QCOMPARE(filas.clave(2), QStringLiteral("K2"));
    QCOMPARE(filas.texto(2, 1), QStringLiteral("fin"));
    QCOMPARE(filas.clave(20002), QStringLiteral("K20002"));
    QCOMPARE(filas.texto(20002, 0), QStringLiteral("Núñez 19999"));
}

void TestFilasLista::filasAnexadasConservanSusTextos()
{
    FilasLista primeras;
    escribirFila(primeras, "1", {"uno"});
    FilasLista otras;
    for (const char* clave : {"2", "3", "4", "5"})
        escribirFila(otras, clave, {QByteArray("texto ") + clave, "viejo"});
    // An edited text leaves its old one in the buffer, and a removed row its texts: the joined
    // rows read only what the other list shows.
    otras.establecerTexto(0, 1, QStringLiteral("nuevo"));
    otras.colorear(2, Qt::red);
    otras.quitar(1);

    primeras.anexar(otras);
    primeras.anexar(otras);
    QCOMPARE(primeras.numero(), 7);
    const QStringList esperadas = {"K1", "K2", "K4", "K5", "K2", "K4", "K5"};
    for (int i = 0; i < primeras.numero(); ++i)
        QCOMPARE(primeras.clave(i), esperadas.at(i));
    QCOMPARE(primeras.texto(0, 0), QStringLiteral("uno"));
    QCOMPARE(primeras.fila(4).textos, (QStringList {QStringLiteral("texto 2"), QStringLiteral("nuevo")}));
    QCOMPARE(primeras.fila(5).textos, (QStringList {QStringLiteral("texto 4"), QStringLiteral("viejo")}));
    QCOMPARE(primeras.color(5), QColor(Qt::red));
    QVERIFY(!primeras.color(6).isValid());
    // The rows joined are copies: the other list is unchanged.
    QCOMPARE(otras.numero(), 3);
    QCOMPARE(otras.texto(1, 0), QStringLiteral("texto 4"));
}

QTEST_GUILESS_MAIN(TestFilasLista)
#include "tst_filasLista.moc"
