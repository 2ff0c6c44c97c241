/*
 * Checks the arithmetic of form A3 as plain functions on strings, with no window or database. Data
 * tables feed single texts to Cifra, ajustar and alSalir, which parse a figure, cut it to its box
 * and format it when the box is left. The later cases fill a Cifras, pass it to calcularValores,
 * which changes it in place, and read back the rows and totals. Rows go in and come out as one
 * text with bars between the boxes, so a single comparison covers a whole row.
 */
#include "impresos/a3/calculoA3.h"
#include "platform/core/error.h"

#include <QTest>

using namespace Qt::StringLiterals;
using calculoA3::Caja;
using calculoA3::Cifras;

// alSalir_data has a column of this type, and Qt Test stores column values through QMetaType. The
// macro has to stay at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(calculoA3::Caja)

namespace {

// A row given as "use|surface|Ct|Cc|Cr|reference cost|cost per m2" ("" for an empty box).
calculoA3::Fila fila(const QString& textos)
{
    // split keeps empty parts, so "||" yields an empty box. value() returns an empty text past the
    // end, so a text with too few bars gives empty boxes instead of an assertion.
    const QStringList t = textos.split(u'|');
    return {t.value(0), t.value(1), t.value(2), t.value(3), t.value(4), t.value(5), t.value(6)};
}

QString textos(const calculoA3::Fila& f)
{
    // The order has to match the one in fila, or expected rows would be compared against the wrong
    // boxes. An empty row comes out as six bars.
    return QStringList {f.uso, f.superficie, f.ct, f.cc, f.cr, f.cref, f.coste}.join(u'|');
}

// The worked example: module 485,00, two uses.
Cifras ejemplo()
{
    Cifras cifras;
    cifras.modulo = u"485,00"_s;
    // Both cost boxes are left empty in the two rows, so what a test finds there was written by
    // calcularValores.
    cifras.filas.at(0) = fila(u"Vivienda|120,00|1,20|0,90|1,0000||"_s);
    cifras.filas.at(1) = fila(u"Garaje|35,50|1,00|1,10|0,8000||"_s);
    return cifras;
}

} // namespace

// The figures of form A3 computed on the texts of their boxes.
class TestCalculoA3 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as test cases; one whose name ends in _data fills the table
    // for the slot with the same name before it.
    void cifra_data();
    void cifra();
    void ajustar_data();
    void ajustar();
    void alSalir_data();
    void alSalir();
    void ejemploResuelto();
    void filaSinCalcular_data();
    void filaSinCalcular();
    void superficieCero();
    void totalesVacios();
    void cifrasLargasConservanEnteros();
};

void TestCalculoA3::cifra_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("limite");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<bool>("esNumero");
    QTest::addColumn<double>("numero");
    QTest::addColumn<bool>("vacia");
    QTest::addColumn<QString>("conFormato");

    // limite 0: the figure as made, not written into a box.
    QTest::newRow("number") << u"1.234,5"_s << 0 << u"1.234,5"_s << true << 1234.5 << false << u"1.234,50"_s;
    QTest::newRow("negative") << u"-12"_s << 0 << u"-12"_s << true << -12.0 << false << u"-12,00"_s;
    QTest::newRow("blanks around a number") << u" 7,25 "_s << 0 << u" 7,25 "_s << true << 7.25 << false << u"7,25"_s;
    QTest::newRow("not a number") << u"12a"_s << 0 << u"12a"_s << false << 0.0 << false << u"12a"_s;
    // A point counts as a thousands separator, so it needs three digits after it: "1.234,5" is a
    // number and "1.23" is not.
    QTest::newRow("loose point") << u"1.23"_s << 0 << u"1.23"_s << false << 0.0 << false << u"1.23"_s;
    QTest::newRow("empty") << QString() << 0 << QString() << false << 0.0 << true << QString();
    // Blanks count as empty, yet the text itself is kept, even by conFormato.
    QTest::newRow("blank") << u"  "_s << 0 << u"  "_s << false << 0.0 << true << u"  "_s;
    QTest::newRow("leading comma") << u",5"_s << 0 << u",5"_s << true << 0.5 << false << u"0,50"_s;
    // A figure cut to its box is the number its text shows, not the one before the cut.
    QTest::newRow("cut to its decimals") << u"12,00"_s << 4 << u"12,0"_s << true << 12.0 << false << u"12,00"_s;
    // The integer part with its points is exactly 14 characters long, so the comma and decimals
    // go. Formatting afterwards adds ",00", not the ",23" that was cut.
    QTest::newRow("cut to its integer part") << u"12.345.678.901,23"_s << 14 << u"12.345.678.901"_s << true
                                             << 12345678901.0 << false << u"12.345.678.901,00"_s;
    QTest::newRow("text cut into a number") << u"12abc"_s << 2 << u"12"_s << true << 12.0 << false << u"12,00"_s;
}

void TestCalculoA3::cifra()
{
    QFETCH(QString, texto);
    QFETCH(int, limite);
    QFETCH(QString, mostrado);
    QFETCH(bool, esNumero);
    QFETCH(double, numero);
    QFETCH(bool, vacia);
    QFETCH(QString, conFormato);

    // ajustar also takes a Cifra and returns one, which lets the same checks run on a cut figure
    // and on one just made.
    const calculoA3::Cifra hecha
        = limite > 0 ? calculoA3::ajustar(calculoA3::Cifra(texto), limite) : calculoA3::Cifra(texto);
    QCOMPARE(hecha.texto(), mostrado);
    QCOMPARE(hecha.esNumero(), esNumero);
    // A text that is no number gives no value and compares as 0 here; the esNumero column is what
    // tells it apart from a real zero.
    QCOMPARE(hecha.numero().value_or(0), numero);
    QCOMPARE(hecha.vacia(), vacia);
    // Two decimals are enough for each number in the table. A row such as "1,234" would become
    // "1,23" and fail the comparison of numbers below.
    QCOMPARE(hecha.conFormato(2).texto(), conFormato);
    // A figure in its display format reads as the same number.
    QCOMPARE(hecha.conFormato(2).numero(), hecha.numero());
}

void TestCalculoA3::ajustar_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("limite");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("fits") << u"1,20"_s << 4 << u"1,20"_s;
    QTest::newRow("decimal cut") << u"12,00"_s << 4 << u"12,0"_s;
    QTest::newRow("comma cut") << u"123,00"_s << 3 << u"123"_s;
    // The cut counts characters and may stop right after the comma: four characters of "123,00"
    // are "123,".
    QTest::newRow("ends on the comma") << u"123,00"_s << 4 << u"123,"_s;
    // The integer part outranks the limit: "9.999" is five characters and stays whole in a box of
    // four, because cutting a digit would change the amount tenfold.
    QTest::newRow("integer digit kept") << u"9.999,00"_s << 4 << u"9.999"_s;
    QTest::newRow("sign kept") << u"-999,00"_s << 3 << u"-999"_s;
    QTest::newRow("integer without comma") << u"12.345"_s << 4 << u"12.345"_s;
    QTest::newRow("four decimals of Cr") << u"12,0000"_s << 6 << u"12,000"_s;
    // Text that is no number has no integer part to protect, so it is cut at the limit.
    QTest::newRow("not a number cut") << u"abcdefgh"_s << 4 << u"abcd"_s;
    QTest::newRow("empty") << QString() << 4 << QString();
}

void TestCalculoA3::ajustar()
{
    QFETCH(QString, texto);
    QFETCH(int, limite);
    QFETCH(QString, esperado);
    QCOMPARE(calculoA3::ajustar(texto, limite), esperado);
}

void TestCalculoA3::alSalir_data()
{
    QTest::addColumn<Caja>("caja");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("uso");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("surface formatted") << Caja::Superficie << u"1234,567"_s << QString() << u"1.234,57"_s;
    QTest::newRow("surface leading comma") << Caja::Superficie << u",5"_s << QString() << u"0,50"_s;
    QTest::newRow("surface trailing comma") << Caja::Superficie << u"12,"_s << QString() << u"12,00"_s;
    QTest::newRow("surface 2 without use") << Caja::Superficie << u"2"_s << QString() << u"2,00"_s;
    QTest::newRow("surface empty stays") << Caja::Superficie << QString() << QString() << QString();
    QTest::newRow("surface pasted junk stays") << Caja::Superficie << u"12a"_s << QString() << u"12a"_s;
    QTest::newRow("surface pasted thousands") << Caja::Superficie << u"1.234,50"_s << QString() << u"1.234,50"_s;
    QTest::newRow("surface loose point refused") << Caja::Superficie << u"1.23"_s << QString() << u"1.23"_s;
    // Formatting comes before cutting: "12" becomes "12,00", and the box of four characters leaves
    // "12,0".
    QTest::newRow("Ct 12 cut to its box") << Caja::Ct << u"12"_s << QString() << u"12,0"_s;
    QTest::newRow("Ct 9999 keeps its integer") << Caja::Ct << u"9999"_s << QString() << u"9.999"_s;
    // A half is rounded up: 1,105 gives 1,11, where rounding halves to even would give 1,10.
    QTest::newRow("Cc rounded") << Caja::Cc << u"1,105"_s << QString() << u"1,11"_s;
    QTest::newRow("Cr with use") << Caja::Cr << u"0,8"_s << u"Vivienda"_s << u"0,8000"_s;
    // In a row with a use, an empty or blank Cr becomes 1, the factor that leaves the cost
    // unchanged.
    QTest::newRow("Cr empty with use") << Caja::Cr << QString() << u"Vivienda"_s << u"1,0000"_s;
    QTest::newRow("Cr blank with use") << Caja::Cr << u"  "_s << u"Vivienda"_s << u"1,0000"_s;
    QTest::newRow("Cr without use") << Caja::Cr << u"2"_s << QString() << u"2"_s;
    // A blank use counts as no use: the leading zero is still added, but not the four decimals.
    QTest::newRow("Cr blank use") << Caja::Cr << u",5"_s << u"   "_s << u"0,5"_s;
    QTest::newRow("Cr 12 with use") << Caja::Cr << u"12"_s << u"Vivienda"_s << u"12,000"_s;
    QTest::newRow("module") << Caja::Modulo << u"485"_s << QString() << u"485,00"_s;
    // "123.456,00" has ten characters and the module's box takes eight, so the text ends on the
    // comma.
    QTest::newRow("module large") << Caja::Modulo << u"123456"_s << QString() << u"123.456,"_s;
    QTest::newRow("PEM negative comma") << Caja::PEM << u"-,5"_s << QString() << u"-0,50"_s;
    QTest::newRow("PEM negative") << Caja::PEM << u"-1234"_s << QString() << u"-1.234,00"_s;
    QTest::newRow("PEM lone minus stays") << Caja::PEM << u"-"_s << QString() << u"-"_s;
    QTest::newRow("PEM misplaced minus stays") << Caja::PEM << u"12-"_s << QString() << u"12-"_s;
    QTest::newRow("cost per m2") << Caja::Coste << u"523,8"_s << QString() << u"523,80"_s;
}

void TestCalculoA3::alSalir()
{
    QFETCH(Caja, caja);
    QFETCH(QString, texto);
    QFETCH(QString, uso);
    QFETCH(QString, esperado);
    QCOMPARE(calculoA3::alSalir(caja, texto, uso), esperado);
}

void TestCalculoA3::ejemploResuelto()
{
    Cifras cifras = ejemplo();
    calculoA3::calcularValores(cifras);
    // 485 x 1,20 x 0,90 x 1 = 523,80 per m2, and 523,80 x 120 = 62.856,00. Row 2 gives 485 x 1,10
    // x 0,80 = 426,80, and 426,80 x 35,50 = 15.151,40.
    QCOMPARE(textos(cifras.filas.at(0)), u"Vivienda|120,00|1,20|0,90|1,0000|62.856,00|523,80"_s);
    QCOMPARE(textos(cifras.filas.at(1)), u"Garaje|35,50|1,00|1,10|0,8000|15.151,40|426,80"_s);
    QCOMPARE(textos(cifras.filas.at(2)), u"||||||"_s);
    QCOMPARE(cifras.totalSuperficie, u"155,50"_s);
    QCOMPARE(cifras.totalCRef, u"78.007,40"_s);
    // The total cost per m2 is the total cost over the total surface, 78.007,40 / 155,50 = 501,66,
    // not the sum or the plain mean of the rows.
    QCOMPARE(cifras.totalCoste, u"501,66"_s);

    // Emptying row 2's surface keeps its last reference cost, which still counts.
    cifras.filas.at(1).superficie.clear();
    calculoA3::calcularValores(cifras);
    QCOMPARE(textos(cifras.filas.at(1)), u"Garaje||1,00|1,10|0,8000|15.151,40|426,80"_s);
    QCOMPARE(cifras.totalSuperficie, u"120,00"_s);
    QCOMPARE(cifras.totalCRef, u"78.007,40"_s);
    // The surface divided by is now 120,00 while the cost is unchanged: 78.007,40 / 120 = 650,06.
    QCOMPARE(cifras.totalCoste, u"650,06"_s);
}

void TestCalculoA3::filaSinCalcular_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("modulo");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("totalSuperficie");

    QTest::newRow("no use: surface still counts")
        << u"|100,00|1,00|1,00|1,0000||"_s << u"485,00"_s << u"|100,00|1,00|1,00|1,0000||"_s << u"100,00"_s;
    QTest::newRow("empty module") << u"Vivienda|100,00|1,00|1,00|1,0000||"_s << QString()
                                  << u"Vivienda|100,00|1,00|1,00|1,0000||"_s << u"100,00"_s;
    // calcularValores does not supply the 1 that alSalir puts in an empty Cr, so the row stays
    // without a cost.
    QTest::newRow("empty Cr gives no cost")
        << u"Vivienda|100,00|1,00|1,00|||"_s << u"485,00"_s << u"Vivienda|100,00|1,00|1,00|||"_s << u"100,00"_s;
    QTest::newRow("junk Ct keeps old cost") << u"Vivienda|100,00|1a|1,00|1,0000|50,00|0,50"_s << u"485,00"_s
                                            << u"Vivienda|100,00|1a|1,00|1,0000|50,00|0,50"_s << u"100,00"_s;
    // The row cannot compute a new reference cost, but its cost per m2 is still renewed from the
    // old one: 50,00 / 200,00 = 0,25.
    QTest::newRow("old cost divided by new surface")
        << u"|200,00||||50,00|"_s << u"485,00"_s << u"|200,00||||50,00|0,25"_s << u"200,00"_s;
    QTest::newRow("junk surface counts nothing")
        << u"Vivienda|1.23|1,00|1,00|1,0000||"_s << u"485,00"_s << u"Vivienda|1.23|1,00|1,00|1,0000||"_s << u"0,00"_s;
    QTest::newRow("Ct 12,0 computes as 12") << u"Vivienda|1,00|12,0|1,00|1,0000||"_s << u"1,00"_s
                                            << u"Vivienda|1,00|12,0|1,00|1,0000|12,00|12,00"_s << u"1,00"_s;
}

void TestCalculoA3::filaSinCalcular()
{
    QFETCH(QString, entrada);
    QFETCH(QString, modulo);
    QFETCH(QString, esperado);
    QFETCH(QString, totalSuperficie);
    Cifras cifras;
    cifras.modulo = modulo;
    // The other rows stay empty, so the total surface comes from this row alone.
    cifras.filas.at(3) = fila(entrada);
    calculoA3::calcularValores(cifras);
    QCOMPARE(textos(cifras.filas.at(3)), esperado);
    QCOMPARE(cifras.totalSuperficie, totalSuperficie);
}

void TestCalculoA3::superficieCero()
{
    Cifras cifras = ejemplo();
    cifras.filas.at(0) = fila(u"Vivienda|0,00|1,20|0,90|1,0000|10,00|7,00"_s);
    QList<qint32> fallos;
    calculoA3::calcularValores(cifras, [&fallos](const platform::Error& error) { fallos.append(error.number()); });
    // Exactly one error is reported, and it does not stop the run: row 2 and the totals below are
    // still computed.
    QCOMPARE(fallos, QList<qint32> {11});
    // The reference cost is written before the division fails; the cost per m2 keeps its text.
    QCOMPARE(textos(cifras.filas.at(0)), u"Vivienda|0,00|1,20|0,90|1,0000|0,00|7,00"_s);
    QCOMPARE(cifras.filas.at(1).cref, u"15.151,40"_s);
    QCOMPARE(cifras.totalSuperficie, u"35,50"_s);
    QCOMPARE(cifras.totalCRef, u"15.151,40"_s);
    QCOMPARE(cifras.totalCoste, u"426,80"_s);
}

void TestCalculoA3::totalesVacios()
{
    Cifras cifras;
    cifras.modulo = u"485,00"_s;
    // A stale total must not survive. With no surface to divide by, the total becomes 0,00 and not
    // an error, unlike a row, which keeps its old cost per m2.
    cifras.totalCoste = u"99,00"_s;
    calculoA3::calcularValores(cifras);
    QCOMPARE(cifras.totalSuperficie, u"0,00"_s);
    QCOMPARE(cifras.totalCRef, u"0,00"_s);
    QCOMPARE(cifras.totalCoste, u"0,00"_s);
}

void TestCalculoA3::cifrasLargasConservanEnteros()
{
    // A reference cost longer than its box keeps its integer part, and the rest computes with it.
    Cifras cifras;
    cifras.modulo = u"485,00"_s;
    cifras.filas.at(0) = fila(u"Vivienda|1.000.000,00|9.999|1,00|1,0000||"_s);
    calculoA3::calcularValores(cifras);
    // 485 x 9.999 = 4.849.515 per m2, times 1.000.000 m2. The row's reference cost loses its
    // decimals to the box, while the total below keeps them.
    QCOMPARE(textos(cifras.filas.at(0)), u"Vivienda|1.000.000,00|9.999|1,00|1,0000|4.849.515.000.000|4.849.515,00"_s);
    QCOMPARE(cifras.totalCRef, u"4.849.515.000.000,00"_s);
    QCOMPARE(cifras.totalCoste, u"4.849.515,00"_s);
}

// No application object is created, so cases added here cannot use widgets.
QTEST_APPLESS_MAIN(TestCalculoA3)
#include "tst_calculoA3.moc"
