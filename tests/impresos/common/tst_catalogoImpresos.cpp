#include "impresos/common/catalogoImpresos.h"
#include "informes/modInformes.h"

#include <QTest>

// The report binds an impreso code's rows by the print order's own table of codes; the catalogue
// empties the print tables before each print. Both must name the same first print table, or a
// print would show rows the window never wrote.
class TestCatalogoImpresos : public QObject
{
    Q_OBJECT

private slots:
    void cadaImpresionLeeSuPrimeraTablaDeImpresion();
};

void TestCatalogoImpresos::cadaImpresionLeeSuPrimeraTablaDeImpresion()
{
    for (const catalogoImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        for (const catalogoImpresos::Impresion& impresion : impreso.impresiones) {
            const modInformes::DatosDeInforme datos = modInformes::datosDeInforme(impresion.codigoInforme);
            QVERIFY2(!impreso.tablasImpresion.isEmpty(), qPrintable(impreso.codigo));
            QCOMPARE(datos.tablaPrincipal, impreso.tablasImpresion.first());
        }
    }
}

QTEST_GUILESS_MAIN(TestCatalogoImpresos)
#include "tst_catalogoImpresos.moc"
