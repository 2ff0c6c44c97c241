/*
 * Checks Importe, an amount held as whole cents, by reading it from text, writing it back,
 * rounding doubles to it and doing arithmetic with it. The reading, writing and rounding tests are
 * table driven: the function ending in _data fills the rows and its partner runs once for each. A
 * refused amount is an empty optional all the way through, so the tables can put refusals beside
 * accepted values. The last test sweeps many doubles and holds Importe to the digits that
 * formatoNumeros gives for the same values.
 */
#include "base/formatoNumeros.h"
#include "base/importe.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

// Declares the optional as a metatype, the form in which QTest stores a column and QFETCH takes it
// back by type.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// What the tables expect of a refused amount.
constexpr std::optional<qint64> Rechazado = std::nullopt;

// Carries the refusal over instead of turning it into 0, so a refused text can never compare equal
// to an amount of zero cents.
std::optional<qint64> centimos(const std::optional<Importe>& importe)
{
    return importe ? std::optional<qint64>(importe->centimos()) : std::nullopt;
}

} // namespace

class TestImporte : public QObject
{
    Q_OBJECT

private slots:
    void leer_data();
    void leer();
    void formatear_data();
    void formatear();
    void redondear_data();
    void redondear();
    void aritmetica();
    void comoLasCifrasDeSiempre();
};

void TestImporte::leer_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<std::optional<qint64>>("esperado");
    const auto fila = [](const char* nombre, const QString& texto, std::optional<qint64> esperado) {
        QTest::newRow(nombre) << texto << esperado;
    };
    // The point groups thousands and the comma starts the decimals, so this text is 1234.50, that
    // is 123450 cents.
    fila("thousands and comma", u"1.234,50"_s, 123450);
    fila("plain", u"1234,5"_s, 123450);
    fila("leading comma", u",5"_s, 50);
    fila("trailing comma", u"12,"_s, 1200);
    fila("negative", u"-3"_s, -300);
    fila("plus sign", u"+5"_s, 500);
    fila("blanks around", u" 7 "_s, 700);
    // 0,045 is 4.5 cents and goes to 5; with a minus sign it goes to -5, not -4.
    fila("half cent away from zero", u"0,045"_s, 5);
    fila("negative half cent away from zero", u"-0,045"_s, -5);
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 100 cents. The digits as written give 101.
    fila("decimal value, not the binary one", u"1,005"_s, 101);
    fila("binary value below the half", u"2,675"_s, 268);
    fila("a point between groups is thousands", u"1.005"_s, 100500);
    fila("negative zero is zero", u"-0,001"_s, 0);
    fila("fifteen significant digits", u"9.999.999.999.999,99"_s, 999999999999999);
    // Only fifteen significant digits are kept: the sixteen nines round up to 100.000.000.000.000,
    // which is 10000000000000000 cents and still accepted.
    fila("sixteen digits rounded at the fifteenth", u"99.999.999.999.999,99"_s, 10000000000000000);
    fila("empty", QString(), Rechazado);
    fila("blanks", u"   "_s, Rechazado);
    fila("minus sign alone", u"-"_s, Rechazado);
    fila("comma alone", u","_s, Rechazado);
    fila("letters after digits", u"12abc"_s, Rechazado);
    fila("exponent", u"1e3"_s, Rechazado);
    fila("points not between groups", u"1.2.3"_s, Rechazado);
    fila("two commas", u"1,2,3"_s, Rechazado);
    fila("point as decimal", u"12.34"_s, Rechazado);
    fila("minus inside", u"1-2"_s, Rechazado);
    // Rounding carries this to 1e15, the amount that redondear_data() also expects to be refused.
    fila("rounded past the limit", u"999.999.999.999.999,999"_s, Rechazado);
    fila("far past the limit", u"99999999999999999999999"_s, Rechazado);
}

void TestImporte::leer()
{
    QFETCH(QString, texto);
    QFETCH(std::optional<qint64>, esperado);
    QCOMPARE(centimos(Importe::leer(texto)), esperado);
}

void TestImporte::formatear_data()
{
    QTest::addColumn<qint64>("centimos");
    QTest::addColumn<QString>("conMillares");
    QTest::addColumn<QString>("sinMillares");
    QTest::newRow("zero") << qint64(0) << u"0,00"_s << u"0,00"_s;
    QTest::newRow("cents") << qint64(5) << u"0,05"_s << u"0,05"_s;
    QTest::newRow("negative cents") << qint64(-5) << u"-0,05"_s << u"-0,05"_s;
    QTest::newRow("hundreds") << qint64(30050) << u"300,50"_s << u"300,50"_s;
    QTest::newRow("thousands") << qint64(123450) << u"1.234,50"_s << u"1234,50"_s;
    QTest::newRow("negative thousands") << qint64(-123450) << u"-1.234,50"_s << u"-1234,50"_s;
    QTest::newRow("millions") << qint64(123456789) << u"1.234.567,89"_s << u"1234567,89"_s;
    QTest::newRow("fifteen digits") << qint64(999999999999999) << u"9.999.999.999.999,99"_s << u"9999999999999,99"_s;
    QTest::newRow("negative fifteen digits")
        << qint64(-999999999999999) << u"-9.999.999.999.999,99"_s << u"-9999999999999,99"_s;
}

void TestImporte::formatear()
{
    // This local hides the helper of the same name, which is why the read-back below has to call
    // it as ::centimos.
    QFETCH(qint64, centimos);
    QFETCH(QString, conMillares);
    QFETCH(QString, sinMillares);
    const Importe importe = Importe::deCentimos(centimos);
    QCOMPARE(importe.formatear(), conMillares);
    QCOMPARE(importe.formatearSinMillares(), sinMillares);
    // What is written reads back as the same amount.
    QCOMPARE(::centimos(Importe::leer(conMillares)), centimos);
}

void TestImporte::redondear_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<std::optional<qint64>>("esperado");
    QTest::newRow("half cent up") << 0.005 << std::optional<qint64>(1);
    QTest::newRow("decimal value rounds, not the binary one") << 1.005 << std::optional<qint64>(101);
    QTest::newRow("negative half cent away from zero") << -0.045 << std::optional<qint64>(-5);
    QTest::newRow("below the half") << 0.0049999 << std::optional<qint64>(0);
    QTest::newRow("negative zero") << -0.0 << std::optional<qint64>(0);
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << Rechazado;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << Rechazado;
    QTest::newRow("fifteen digits") << 9999999999999.99 << std::optional<qint64>(999999999999999);
    QTest::newRow("past the limit") << 1e15 << Rechazado;
    QTest::newRow("far past the limit") << -1e300 << Rechazado;
}

void TestImporte::redondear()
{
    QFETCH(double, valor);
    QFETCH(std::optional<qint64>, esperado);
    QCOMPARE(centimos(Importe::redondear(valor)), esperado);
}

void TestImporte::aritmetica()
{
    // Cents add up exactly, where 0.1 + 0.2 in binary does not.
    const Importe diez = *Importe::leer(u"0,10"_s);
    const Importe veinte = *Importe::leer(u"0,20"_s);
    QCOMPARE((diez + veinte).formatear(), u"0,30"_s);
    QCOMPARE((diez - veinte).formatear(), u"-0,10"_s);
    QVERIFY(diez < veinte);
    // A rate applied rounds the product once, halves away from zero.
    QCOMPARE(Importe::deCentimos(25).por(0.18)->formatear(), u"0,05"_s);
    QCOMPARE(Importe::deCentimos(-25).por(0.18)->formatear(), u"-0,05"_s);
    // 123450 cents at 0.16 is exactly 19752 cents, so no rounding is involved here.
    QCOMPARE(Importe::deCentimos(123450).por(0.16)->formatear(), u"197,52"_s);
    // A product above the maximum comes back empty, so a caller of por() has to test the result
    // before using it.
    QCOMPARE(Importe::deCentimos(Importe::MaximoCentimos).por(2.0), std::nullopt);
}

// The amount of a value is what the number format has always shown of it.
void TestImporte::comoLasCifrasDeSiempre()
{
    // Thousandths from -30 to 30 include the half cents, such as 1.005 at i = 1005. The other
    // factors give products with binary error and amounts up to about 37 million.
    for (int i = -30000; i <= 30000; ++i) {
        for (const double valor : {i / 1000.0, i * 0.16 / 100, i * 0.15 / 100, i * 0.18 / 100, i * 1234.567}) {
            const std::optional<Importe> importe = Importe::redondear(valor);
            // QVERIFY leaves the test when it fails, so the dereference on the next line is
            // reached only with a value.
            QVERIFY(importe);
            QCOMPARE(importe->formatear(), formatoNumeros::formatear(valor, 2));
        }
    }
}

QTEST_APPLESS_MAIN(TestImporte)
#include "tst_importe.moc"
