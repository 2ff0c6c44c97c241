#include "base/errorCableado.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "informes/consultasListados.h"
#include "lists/borradoRegistros.h"
#include "lists/consultaListas.h"
#include "lists/integracion.h"
#include "lists/salidasListados.h"
#include "lists/ventanaLista.h"
#include "people/propietarioPersonas.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "projects/integracion.h"
#include "settings/integracion.h"
#include "shell/frmMenu.h"
#include "tests/support/listasRegistradas.h"
#include "tests/support/programa.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// What the subsystems register belongs to the session they register in: two programs side by side
// (two workstations' sessions, or two tests) never see each other's owners, windows or lists.
class TestRegistrosDeSesion : public QObject
{
    Q_OBJECT

private slots:
    void propietarioDeUnaSesionSolo();
    void ventanasYListasDeUnaSesionSolo();
    void partesDeListasSinDueno_detienenElCableado_data();
    void partesDeListasSinDueno_detienenElCableado();
};

using Cableado = std::function<void(frmMenu& menu)>;
Q_DECLARE_METATYPE(Cableado)

// The clients' owner registered in one session deletes there; the other session, with no owner,
// refuses and keeps its client.
void TestRegistrosDeSesion::propietarioDeUnaSesionSolo()
{
    testsupport::ProgramaDePrueba conDueno;
    testsupport::ProgramaDePrueba sinDueno;
    QVERIFY(conDueno.esValido() && sinDueno.esValido());
    propietarioPersonas::registrar(conDueno.sesion);
    for (testsupport::ProgramaDePrueba* programa : {&conDueno, &sinDueno})
        programa->baseDatos.run(u"INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli) VALUES (1, 'Ana')"_s);

    const borradoRegistros::Resultado borrado = conDueno.sesion.conConexion([&](platform::db::Connection& conexion) {
        return borradoRegistros::eliminar(conDueno.sesion.registros().propietarios, conexion, TipoLista::Clientes, 1);
    });
    QCOMPARE(borrado.estado, borradoRegistros::Resultado::Estado::Borrado);

    QVERIFY(!sinDueno.sesion.registros().propietarios.de(TipoLista::Clientes));
    QVERIFY_THROWS_EXCEPTION(platform::Error, sinDueno.sesion.conConexion([&](platform::db::Connection& conexion) {
        return borradoRegistros::eliminar(sinDueno.sesion.registros().propietarios, conexion, TipoLista::Clientes, 1);
    }));
    QCOMPARE(sinDueno.baseDatos.query(u"SELECT Codigo_Cli FROM CLIENTES"_s).size(), 1);
    QVERIFY(conDueno.baseDatos.query(u"SELECT Codigo_Cli FROM CLIENTES"_s).isEmpty());
}

// A window and a list registered in one session are unknown to another, which still answers with
// what it registered itself.
void TestRegistrosDeSesion::ventanasYListasDeUnaSesionSolo()
{
    Sesion una {QString()};
    Sesion otra {QString()};
    una.registros().ventanas.registrar(u"frmCliente"_s, [] { return std::make_unique<QWidget>(); });
    consultaListas::DefinicionLista lista;
    lista.tabla = u"CLIENTES"_s;
    lista.columnaClave = u"Codigo_Cli"_s;
    for (Sesion* sesion : {&una, &otra})
        consultaListas::proveerDefiniciones(sesion->partes(), std::make_shared<consultaListas::Definiciones>());
    consultaListas::definiciones(una.partes()).registrar(TipoLista::Clientes, {}, lista);
    lista.tabla = u"OTROS"_s;
    consultaListas::definiciones(otra.partes()).registrar(TipoLista::Aparejadores, {}, lista);

    QVERIFY(una.registros().ventanas.existe(u"frmCliente"_s));
    QVERIFY(una.registros().ventanas.crear(u"frmCliente"_s, una));
    QVERIFY(!otra.registros().ventanas.existe(u"frmCliente"_s));
    QVERIFY(!otra.registros().ventanas.crear(u"frmCliente"_s, otra));

    const consultaListas::Definiciones& deUna = consultaListas::definiciones(una.partes());
    const consultaListas::Definiciones& deOtra = consultaListas::definiciones(otra.partes());
    QCOMPARE(deUna.definicion(TipoLista::Clientes)->tabla, u"CLIENTES"_s);
    QVERIFY_THROWS_EXCEPTION(platform::Error, deOtra.definicion(TipoLista::Clientes));
    QCOMPARE(deOtra.definicion(TipoLista::Aparejadores)->tabla, u"OTROS"_s);
    QVERIFY_THROWS_EXCEPTION(platform::Error, deUna.definicion(TipoLista::Aparejadores));
}

void TestRegistrosDeSesion::partesDeListasSinDueno_detienenElCableado_data()
{
    QTest::addColumn<Cableado>("cablear");
    // The part the failure names; none: the wiring is accepted.
    QTest::addColumn<QString>("falta");

    const auto soloListas = [](frmMenu& menu) {
        consultaListas::proveerDefiniciones(menu.gestorVentanas().sesion().partes(),
                                            std::make_shared<consultaListas::Definiciones>());
    };
    const auto soloListados = [](frmMenu& menu) {
        consultasListados::proveerListados(menu.gestorVentanas().sesion().partes(),
                                           std::make_shared<consultasListados::Listados>());
    };
    QTest::newRow("projects without the lists")
        << Cableado([](frmMenu& menu) { integrarProyectos(menu); }) << u"consultaListas::Definiciones"_s;
    QTest::newRow("settings without the lists")
        << Cableado([](frmMenu& menu) { integrarConfiguracion(menu); }) << u"consultasListados::Listados"_s;
    QTest::newRow("settings with the listings but no lists") << Cableado([soloListados](frmMenu& menu) {
        soloListados(menu);
        integrarConfiguracion(menu);
    }) << u"consultaListas::Definiciones"_s;
    QTest::newRow("list windows without their routines") << Cableado([soloListas](frmMenu& menu) {
        soloListas(menu);
        testsupport::partesListas(menu.gestorVentanas().sesion().partes());
    }) << u"salidasListados::Rutinas"_s;
    QTest::newRow("the lists wired first") << Cableado([](frmMenu& menu) {
        integrarListas(menu);
        integrarProyectos(menu);
        integrarConfiguracion(menu);
    }) << QString();
}

// A program wired without the owner of the lists' definitions, the listings or the list windows'
// routines stops while it is wired, naming the part, instead of showing lists and listings that are
// silently empty; wired in the program's order, each owner's list is in the session's definitions.
void TestRegistrosDeSesion::partesDeListasSinDueno_detienenElCableado()
{
    QFETCH(Cableado, cablear);
    QFETCH(QString, falta);

    const QTemporaryDir carpeta;
    Sesion sesion(carpeta.path());
    frmMenu menu(sesion);
    if (falta.isEmpty()) {
        cablear(menu);
        sesion.partes().comprobar();
        const consultaListas::Definiciones& listas = consultaListas::definiciones(sesion.partes());
        QCOMPARE(listas.definicion(TipoLista::Proyectos)->tabla, u"Proyectos_A"_s);
        QCOMPARE(listas.definicion(TipoLista::Costes)->tabla, u"Costes"_s);
        QVERIFY(salidasListados::rutinas(sesion.partes()).verListado);
        return;
    }
    try {
        cablear(menu);
        sesion.partes().comprobar();
        QFAIL("The wiring was accepted without the owner of a part");
    } catch (const ErrorCableado& error) {
        const QString mensaje = QString::fromStdString(error.what());
        QVERIFY2(mensaje.contains(falta), qPrintable(mensaje));
    }
}

QTEST_MAIN(TestRegistrosDeSesion)
#include "tst_registrosDeSesion.moc"
