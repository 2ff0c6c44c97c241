#include "informes/consultasListados.h"
#include "lists/consultaListas.h"
#include "platform/core/error.h"

#include <QTest>

#include <functional>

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

namespace {

// What a session's lists and listings ask of: here, nothing registered.
struct Registrados
{
    consultaListas::Definiciones listas;
    consultasListados::Listados listados;
};

using Pedir = std::function<void(const Registrados&)>;

} // namespace

Q_DECLARE_METATYPE(Pedir)

void TestListasSinRegistrar::sinPropietarioEsUnError_data()
{
    QTest::addColumn<Pedir>("pedir");
    QTest::addColumn<QString>("clave");

    QTest::newRow("architects' list") << Pedir([](const Registrados& r) {
        r.listas.definicion(TipoLista::Arquitectos);
    }) << u"ARQUITECTOS"_s;
    QTest::newRow("projects' list") << Pedir([](const Registrados& r) { r.listas.definicion(TipoLista::Proyectos); })
                                    << u"PROYECTOS_A"_s;
    QTest::newRow("costs' list") << Pedir([](const Registrados& r) { r.listas.definicion(TipoLista::Costes); })
                                 << u"COSTES"_s;
    QTest::newRow("impresos' list") << Pedir([](const Registrados& r) {
        r.listas.definicion(TipoLista::DatosA4A5, TipoImpreso::A4);
    }) << u"DATOSA4A5"_s;
    QTest::newRow("companies' listing") << Pedir([](const Registrados& r) {
        consultasListados::arquitectos(r.listados, consultasListados::TipoArquitecto::Sociedades);
    }) << u"ARQUITECTOS_SOCIEDAD"_s;
    QTest::newRow("clients' listing") << Pedir([](const Registrados& r) { consultasListados::clientes(r.listados); })
                                      << u"CLIENTES"_s;
    QTest::newRow("costs' listing") << Pedir([](const Registrados& r) { consultasListados::costes(r.listados); })
                                    << u"COSTES"_s;
    QTest::newRow("contractors' export") << Pedir([](const Registrados& r) {
        consultasListados::exportacion(r.listados, TipoLista::Contratistas);
    }) << u"CONTRATISTAS"_s;
}

void TestListasSinRegistrar::sinPropietarioEsUnError()
{
    QFETCH(Pedir, pedir);
    QFETCH(QString, clave);
    const Registrados ninguno;
    try {
        pedir(ninguno);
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
    Registrados r;
    r.listas.registrar(TipoLista::DatosA1B2, TipoImpreso::A1, lista);
    QVERIFY(r.listas.definicion(TipoLista::DatosA1B2, TipoImpreso::A1));
    QVERIFY(!r.listas.definicion(TipoLista::DatosA1B2, TipoImpreso::B2));
    QVERIFY(!r.listas.definicion(TipoLista::DatosA1B2));
    QVERIFY_THROWS_EXCEPTION(platform::Error, r.listas.definicion(TipoLista::DatosA2));
    // Exports exist only for people and projects, registered or not.
    QVERIFY(!consultasListados::exportacion(r.listados, TipoLista::DatosA1B2));
    QVERIFY(!consultasListados::exportacion(r.listados, TipoLista::Costes));
}

QTEST_GUILESS_MAIN(TestListasSinRegistrar)
#include "tst_listasSinRegistrar.moc"
