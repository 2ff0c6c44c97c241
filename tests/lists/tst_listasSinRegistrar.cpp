#include "informes/consultasListados.h"
#include "lists/consultaListas.h"
#include "platform/core/error.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The lists and the listings learn what a list type reads from the owner of its records. Before an
// owner registers, asking for its list type is a plain error naming the list type; it never reads
// a table chosen by guess, and it does not crash.
class TestListasSinRegistrar : public QObject
{
    Q_OBJECT

private slots:
    void sinPropietarioEsUnError_data();
    void sinPropietarioEsUnError();
    void subtiposDeUnTipoRegistrado();
};

Q_DECLARE_METATYPE(std::function<void()>)

void TestListasSinRegistrar::sinPropietarioEsUnError_data()
{
    QTest::addColumn<std::function<void()>>("pedir");
    QTest::addColumn<QString>("clave");

    QTest::newRow("architects' list") << std::function<void()>([] {
        consultaListas::definicion(TipoLista::Arquitectos);
    }) << u"ARQUITECTOS"_s;
    QTest::newRow("projects' list") << std::function<void()>([] { consultaListas::definicion(TipoLista::Proyectos); })
                                    << u"PROYECTOS_A"_s;
    QTest::newRow("costs' list") << std::function<void()>([] { consultaListas::definicion(TipoLista::Costes); })
                                 << u"COSTES"_s;
    QTest::newRow("impresos' list") << std::function<void()>([] {
        consultaListas::definicion(TipoLista::DatosA4A5, TipoImpreso::A4);
    }) << u"DATOSA4A5"_s;
    QTest::newRow("companies' listing") << std::function<void()>([] {
        consultasListados::arquitectos(consultasListados::TipoArquitecto::Sociedades);
    }) << u"ARQUITECTOS_SOCIEDAD"_s;
    QTest::newRow("clients' listing") << std::function<void()>([] { consultasListados::clientes(); }) << u"CLIENTES"_s;
    QTest::newRow("costs' listing") << std::function<void()>([] { consultasListados::costes(); }) << u"COSTES"_s;
    QTest::newRow("contractors' export") << std::function<void()>([] {
        consultasListados::exportacion(TipoLista::Contratistas);
    }) << u"CONTRATISTAS"_s;
}

void TestListasSinRegistrar::sinPropietarioEsUnError()
{
    QFETCH(std::function<void()>, pedir);
    QFETCH(QString, clave);
    try {
        pedir();
        QFAIL("a list type nobody registered was answered");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), platform::errors::DatabaseCommand);
        QVERIFY2(error.description().contains(u'\'' + clave + u'\''), qPrintable(error.description()));
    }
}

void TestListasSinRegistrar::subtiposDeUnTipoRegistrado()
{
    // A list type registered under one sub-type has no list under another: not an error.
    consultaListas::DefinicionLista lista;
    lista.tabla = u"Celdas"_s;
    lista.columnaClave = u"Clave"_s;
    consultaListas::registrar(TipoLista::DatosA1B2, TipoImpreso::A1, lista);
    QVERIFY(consultaListas::definicion(TipoLista::DatosA1B2, TipoImpreso::A1));
    QVERIFY(!consultaListas::definicion(TipoLista::DatosA1B2, TipoImpreso::B2));
    QVERIFY(!consultaListas::definicion(TipoLista::DatosA1B2));
    QVERIFY_THROWS_EXCEPTION(platform::Error, consultaListas::definicion(TipoLista::DatosA2));
    // Exports exist only for people and projects, registered or not.
    QVERIFY(!consultasListados::exportacion(TipoLista::DatosA1B2));
    QVERIFY(!consultasListados::exportacion(TipoLista::Costes));
}

QTEST_GUILESS_MAIN(TestListasSinRegistrar)
#include "tst_listasSinRegistrar.moc"
