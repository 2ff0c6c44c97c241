#include "base/propietariosRegistros.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/common/propietarioImpresos.h"
#include "impresos/fees/copiasPersonas.h"
#include "people/copiasEnImpresos.h"
#include "people/datosProfesionales.h"
#include "platform/db/connection.h"
#include "tests/support/freshdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

// A stored withholding certificate that names a person is the one row both the in-use check (which
// refuses to delete that person) and the copies of an edited person (which rewrite its name there)
// find: the certificate's kind and its perceptor's kind are read alike by both, whatever their case,
// blanks or a missing kind.
class TestPersonasEnCertificados : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void elUsoYLaCopiaEligenLasMismasFilas_data();
    void elUsoYLaCopiaEligenLasMismasFilas();

private:
    // Where the impresos register where they name people and the copies they keep; its program
    // folder is never read.
    Sesion m_sesion {QString()};
};

void TestPersonasEnCertificados::initTestCase()
{
    propietarioImpresos::registrar(m_sesion);
    copiasPersonas::registrar(m_sesion);
}

void TestPersonasEnCertificados::elUsoYLaCopiaEligenLasMismasFilas_data()
{
    QTest::addColumn<bool>("arquitecto"); // else the client
    QTest::addColumn<QVariant>("tipoCertificado"); // 'A' a client's, 'P' the practice's own
    QTest::addColumn<QVariant>("tipoPerceptor"); // of an own certificate: whose code PERCOD is
    QTest::addColumn<QString>("uso"); // the in-use line; empty when the row names nobody asked

    const QVariant nulo;
    const QString ajeno = u"Certificado de retenciones (ajeno) nº 1"_s;
    const QString propio = u"Certificado de retenciones (propio) nº 1"_s;
    // The architect 1 is the certificate's perceptor (PERCOD); its payer is someone else.
    QTest::newRow("client's, perceptor") << true << QVariant(u"A"_s) << nulo << ajeno;
    QTest::newRow("no kind, perceptor") << true << nulo << nulo << ajeno;
    QTest::newRow("lower-case client's, perceptor") << true << QVariant(u"a"_s) << nulo << ajeno;
    QTest::newRow("own, architect perceptor") << true << QVariant(u"P"_s) << QVariant(u"AR"_s) << propio;
    QTest::newRow("own, lower-case perceptor kind") << true << QVariant(u"P"_s) << QVariant(u"ar"_s) << propio;
    QTest::newRow("own, padded perceptor kind") << true << QVariant(u"P"_s) << QVariant(u" AR "_s) << propio;
    QTest::newRow("padded lower-case own kind") << true << QVariant(u" p "_s) << QVariant(u"Ar"_s) << propio;
    QTest::newRow("own, client perceptor") << true << QVariant(u"P"_s) << QVariant(u"CL"_s) << QString();
    QTest::newRow("lower-case own, technical perceptor") << true << QVariant(u"p"_s) << QVariant(u"at"_s) << QString();
    QTest::newRow("own, perceptor of no kind") << true << QVariant(u"P"_s) << nulo << QString();
    // The client 1 is the certificate's payer (PAGCOD); its perceptor is someone else.
    QTest::newRow("client's, payer") << false << QVariant(u"A"_s) << nulo << ajeno;
    QTest::newRow("no kind, payer") << false << nulo << nulo << ajeno;
    QTest::newRow("padded lower-case client's, payer") << false << QVariant(u" a "_s) << nulo << ajeno;
    QTest::newRow("own: its payer is an architect") << false << QVariant(u"P"_s) << QVariant(u"AR"_s) << QString();
    QTest::newRow("lower-case own: its payer is an architect")
        << false << QVariant(u"p "_s) << QVariant(u"CL"_s) << QString();
}

void TestPersonasEnCertificados::elUsoYLaCopiaEligenLasMismasFilas()
{
    QFETCH(bool, arquitecto);
    QFETCH(QVariant, tipoCertificado);
    QFETCH(QVariant, tipoPerceptor);
    QFETCH(QString, uso);

    testsupport::FreshDatabase baseDatos;
    QVERIFY(baseDatos.isValid());
    baseDatos.execute(u"INSERT INTO datosB4 (Clave, PERNOM, PERCOD, PAGNOM, PAGCOD, TipoCertificado, TipoPerceptor) "
                      "VALUES (1, 'Antes', :Perceptor, 'Antes', :Pagador, :TipoCertificado, :TipoPerceptor)"_s,
                      {{u":Perceptor"_s, arquitecto ? 1 : 99},
                       {u":Pagador"_s, arquitecto ? 99 : 1},
                       {u":TipoCertificado"_s, tipoCertificado},
                       {u":TipoPerceptor"_s, tipoPerceptor}});

    platform::db::Connection conexion;
    conexion.open(baseDatos.connectionString());
    const RegistroNombrado persona {arquitecto ? RegistroNombrado::Tipo::Arquitecto : RegistroNombrado::Tipo::Cliente,
                                    1};
    QCOMPARE(m_sesion.registros().nombrados.usos(conexion, persona), uso.isEmpty() ? QStringList() : QStringList {uso});

    datosProfesionales::DatosPersona datos;
    datos.nombre = u"Nuevo"_s;
    datos.apellidos = u"Nombre"_s;
    if (arquitecto)
        copiasEnImpresos::ActualizarDatosArquitecto_DatosB4(*copiasEnImpresos::requeridas(m_sesion.partes()), conexion,
                                                            1, datos);
    else
        copiasEnImpresos::ActualizarDatosCliente_DatosB4(*copiasEnImpresos::requeridas(m_sesion.partes()), conexion, 1,
                                                         datos);
    conexion.close();

    const platform::db::Rows filas = baseDatos.query(u"SELECT PERNOM, PAGNOM FROM datosB4"_s);
    QCOMPARE(filas.size(), 1);
    const QString copiado = uso.isEmpty() ? u"Antes"_s : u"Nuevo Nombre"_s;
    QCOMPARE(filas.first().text(arquitecto ? u"PERNOM"_s : u"PAGNOM"_s), copiado);
    // The other person of the certificate keeps its copy.
    QCOMPARE(filas.first().text(arquitecto ? u"PAGNOM"_s : u"PERNOM"_s), u"Antes"_s);
}

QTEST_GUILESS_MAIN(TestPersonasEnCertificados)
#include "tst_personasEnCertificados.moc"
