#include "base/sesion.h"
#include "impresos/common/catalogoImpresos.h"
#include "informes/modInformes.h"
#include "informes/registroImpresos.h"
#include "platform/db/connection.h"
#include "tests/support/freshdatabase.h"

#include <QHash>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// The catalogue registers in the print order what each of its report codes reads: the print then
// shows the rows the impreso's window wrote into its first print table, and the statements of its
// sub-reports run on the shipped schema.
class TestCatalogoImpresos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cadaTablaHistoricaUnaVez();
    void cadaCodigoImprimeSuPrimeraTablaDeImpresion_data();
    void cadaCodigoImprimeSuPrimeraTablaDeImpresion();

private:
    testsupport::FreshDatabase m_baseDatos;
    // What the catalogue registers; its program folder is never read.
    Sesion m_sesion {QString()};
    const PartesSesion::Requerida<RegistroImpresos> m_informes = RegistroImpresos::requerido(m_sesion.partes());
};

void TestCatalogoImpresos::initTestCase()
{
    QVERIFY(m_baseDatos.isValid());
    // Until the catalogue registers them, the print order knows no report code: the session has no
    // registry to read them from.
    QVERIFY_THROWS_EXCEPTION(ErrorCableado, *m_informes);
    catalogoImpresos::registrarInformes(m_sesion.partes());
    QVERIFY(!catalogoImpresos::impresos().empty());
    for (const declaracionImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        for (const declaracionImpresos::Impresion& impresion : impreso.impresiones)
            QVERIFY2(m_informes->buscar(impresion.codigoInforme), qPrintable(impresion.codigoInforme));
    }
}

// The form folders declare each history table once: one declared twice would list its impresos twice
// in the menus and lists, whatever the build.
void TestCatalogoImpresos::cadaTablaHistoricaUnaVez()
{
    QSet<QString> vistas;
    for (const declaracionImpresos::Historico& historico : catalogoImpresos::historicos()) {
        QVERIFY2(!vistas.contains(historico.tabla), qPrintable(historico.tabla));
        vistas.insert(historico.tabla);
    }
    QVERIFY(!vistas.isEmpty());
}

void TestCatalogoImpresos::cadaCodigoImprimeSuPrimeraTablaDeImpresion_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("tablas");
    QTest::addColumn<QStringList>("subinformes");

    // The sub-reports the layouts bind: the invoice's fee lines, the notice's three person lists.
    const QHash<QString, QStringList> subinformes = {
        {u"B1"_s, {u"Subreport1"_s}},
        {u"CDC"_s, {u"Subreport1"_s, u"Subreport2"_s, u"Subreport3"_s}},
    };
    QSet<QString> vistos;
    for (const declaracionImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        for (const declaracionImpresos::Impresion& impresion : impreso.impresiones) {
            if (vistos.contains(impresion.codigoInforme))
                continue;
            vistos.insert(impresion.codigoInforme);
            QTest::newRow(qPrintable(impresion.codigoInforme))
                << impresion.codigoInforme << impreso.tablasImpresion << subinformes.value(impresion.codigoInforme);
        }
    }
}

void TestCatalogoImpresos::cadaCodigoImprimeSuPrimeraTablaDeImpresion()
{
    QFETCH(QString, codigo);
    QFETCH(QStringList, tablas);
    QFETCH(QStringList, subinformes);
    QVERIFY(!tablas.isEmpty());

    // Two rows in the first print table and one in each of the others: the report shows the two.
    for (const QString& tabla : tablas) {
        m_baseDatos.execute(u"DELETE FROM %1"_s.arg(tabla));
        m_baseDatos.execute(u"INSERT INTO %1 DEFAULT VALUES"_s.arg(tabla));
    }
    m_baseDatos.execute(u"INSERT INTO %1 DEFAULT VALUES"_s.arg(tablas.first()));

    platform::db::Connection conexion;
    conexion.open(m_baseDatos.connectionString());
    const modInformes::DatosImpreso datos = modInformes::leerImpreso(*m_informes, conexion, codigo);
    QCOMPARE(datos.filas.size(), 2);
    QStringList leidos;
    for (const auto& [nombre, filas] : datos.subinformes)
        leidos.append(nombre);
    QCOMPARE(leidos, subinformes);
}

QTEST_GUILESS_MAIN(TestCatalogoImpresos)
#include "tst_catalogoImpresos.moc"
