#include "base/registros.h"
#include "base/sesion.h"
#include "lists/borradoRegistros.h"
#include "lists/consultaListas.h"
#include "people/propietarioPersonas.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "tests/support/programa.h"

#include <QTest>
#include <QWidget>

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
};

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
    una.parte<consultaListas::Definiciones>().registrar(TipoLista::Clientes, {}, lista);
    lista.tabla = u"OTROS"_s;
    otra.parte<consultaListas::Definiciones>().registrar(TipoLista::Aparejadores, {}, lista);

    QVERIFY(una.registros().ventanas.existe(u"frmCliente"_s));
    QVERIFY(una.registros().ventanas.crear(u"frmCliente"_s, una));
    QVERIFY(!otra.registros().ventanas.existe(u"frmCliente"_s));
    QVERIFY(!otra.registros().ventanas.crear(u"frmCliente"_s, otra));

    QCOMPARE(una.parte<consultaListas::Definiciones>().definicion(TipoLista::Clientes)->tabla, u"CLIENTES"_s);
    QVERIFY_THROWS_EXCEPTION(platform::Error,
                             otra.parte<consultaListas::Definiciones>().definicion(TipoLista::Clientes));
    QCOMPARE(otra.parte<consultaListas::Definiciones>().definicion(TipoLista::Aparejadores)->tabla, u"OTROS"_s);
    QVERIFY_THROWS_EXCEPTION(platform::Error,
                             una.parte<consultaListas::Definiciones>().definicion(TipoLista::Aparejadores));
}

QTEST_MAIN(TestRegistrosDeSesion)
#include "tst_registrosDeSesion.moc"
