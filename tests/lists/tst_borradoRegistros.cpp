#include "base/propietariosRegistros.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/common/propietarioImpresos.h"
#include "lists/borradoRegistros.h"
#include "people/propietarioPersonas.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "projects/propietarioProyectos.h"
#include "settings/datosConfiguracion.h"
#include "tests/support/programa.h"
#include "tests/support/volcado.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The deletion of a record against another workstation: the check that nothing names the record
// and the deletion are one write transaction.
class TestBorradoRegistros : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void otroPuestoNoNombraEntreComprobacionYBorrado();
    void otroPuestoQueYaNombraImpideElBorrado();
    void tipoSinPropietario();

private:
    platform::db::Connection& conexion() { return *m_conexion; }
    Registros& registros() { return m_programa->sesion.registros(); }

    std::unique_ptr<testsupport::ProgramaDePrueba> m_programa;
    std::unique_ptr<platform::db::Connection> m_conexion;
};

void TestBorradoRegistros::init()
{
    m_programa = std::make_unique<testsupport::ProgramaDePrueba>();
    propietarioPersonas::registrar(m_programa->sesion);
    propietarioProyectos::registrar(m_programa->sesion);
    propietarioImpresos::registrar(m_programa->sesion);
    datosConfiguracion::registrarUsos(m_programa->sesion);
    QVERIFY(m_programa->esValido());
    m_programa->baseDatos.run(u"INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, esR) VALUES (1, 'María', 1)"_s);
    m_programa->baseDatos.run(u"INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli) VALUES (1, 'Luis')"_s);
    m_programa->baseDatos.run(u"INSERT INTO Proyectos_A (PryCod, EXPNUM, Trabajo) VALUES (1, '2020/001', 'Nave')"_s);
    m_conexion = std::make_unique<platform::db::Connection>();
    m_conexion->open(m_programa->baseDatos.connectionString());
}

void TestBorradoRegistros::cleanup()
{
    m_conexion.reset();
    m_programa.reset();
}

// Another workstation gives the client to a project while this one checks it: its write waits for
// the deletion's transaction and fails, so no project is left naming a deleted client.
void TestBorradoRegistros::otroPuestoNoNombraEntreComprobacionYBorrado()
{
    platform::db::Connection otroPuesto;
    otroPuesto.open(m_programa->baseDatos.connectionString());
    otroPuesto.query(u"PRAGMA busy_timeout = 0"_s);
    bool otroEscribio = false;
    bool preguntado = false;
    // Asked last, after every owner has looked: the moment between the check and the deletion.
    registros().nombrados.registrar(u"otro puesto"_s, [&](platform::db::Connection&, const RegistroNombrado& registro) {
        if (registro.tipo == RegistroNombrado::Tipo::Cliente) {
            preguntado = true;
            try {
                otroEscribio = otroPuesto.execute(u"UPDATE Proyectos_A SET Codigo_Cliente = 1 WHERE PryCod = 1"_s) > 0;
            } catch (const platform::Error&) {
                otroEscribio = false;
            }
        }
        return QStringList();
    });

    const borradoRegistros::Resultado resultado
        = borradoRegistros::eliminar(registros().propietarios, conexion(), TipoLista::Clientes, 1);
    QVERIFY(preguntado);
    QVERIFY(!otroEscribio);
    QCOMPARE(resultado.estado, borradoRegistros::Resultado::Estado::Borrado);
    QVERIFY(conexion().query(u"SELECT * FROM CLIENTES"_s).isEmpty());
    QVERIFY(conexion().query(u"SELECT * FROM REPRESENTANTES"_s).isEmpty());
    QVERIFY(conexion().query(u"SELECT * FROM Proyectos_A WHERE Codigo_Cliente IS NOT NULL"_s).isEmpty());
}

// What another workstation committed before the check is seen by it: nothing is deleted.
void TestBorradoRegistros::otroPuestoQueYaNombraImpideElBorrado()
{
    platform::db::Connection otroPuesto;
    otroPuesto.open(m_programa->baseDatos.connectionString());
    otroPuesto.execute(u"UPDATE Proyectos_A SET Codigo_Representante = 1, Codigo_Cliente = 1 WHERE PryCod = 1"_s);
    const QStringList antes = testsupport::Volcado::de(*m_programa).lineas();

    const borradoRegistros::Resultado resultado
        = borradoRegistros::eliminar(registros().propietarios, conexion(), TipoLista::Clientes, 1);
    QCOMPARE(resultado.estado, borradoRegistros::Resultado::Estado::EnUso);
    QCOMPARE(resultado.usos, QStringList {u"Proyecto 2020/001: Nave"_s});
    QCOMPARE(testsupport::Volcado::de(*m_programa).lineas(), antes);
    QCOMPARE(conexion().transactionDepth(), 0);
}

// A kind of list whose owner registered no deletion deletes nothing and says so.
void TestBorradoRegistros::tipoSinPropietario()
{
    const QStringList antes = testsupport::Volcado::de(*m_programa).lineas();
    QVERIFY_THROWS_EXCEPTION(platform::Error,
                             borradoRegistros::eliminar(registros().propietarios, conexion(), TipoLista::Costes, 1));
    QCOMPARE(testsupport::Volcado::de(*m_programa).lineas(), antes);
}

QTEST_GUILESS_MAIN(TestBorradoRegistros)
#include "tst_borradoRegistros.moc"
