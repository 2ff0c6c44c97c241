/*
 * Checks the fee arithmetic of an invoice from the typed text to the printed words. A fee text is
 * read as an amount, the rates are applied to it, and the figures are shown as box texts and
 * compared with literal Spanish-format strings. A second table starts from five texts already in
 * the boxes and switches the withholding on or off. The last tests cover the totals that fit their
 * box, the titles carrying the rates, and the refusal to spell very large amounts.
 */
#include "impresos/fees/importesFactura.h"

#include <QTest>

using namespace Qt::StringLiterals;
using importesFactura::Cifras;
using importesFactura::Importes;

// Qt Test pairs a slot with the slot of the same name ending in _data: the latter fills the table
// and the former runs once per row, so renaming one of a pair without the other breaks the link.
class tst_ImportesFactura : public QObject
{
    Q_OBJECT

private slots:
    void calcular_data();
    void calcular();
    void cambiarRetencion_data();
    void cambiarRetencion();
    void cabe_data();
    void cabe();
    void titulos();
};

void tst_ImportesFactura::calcular_data()
{
    QTest::addColumn<QString>("importe");
    QTest::addColumn<double>("iva");
    QTest::addColumn<double>("irpf");
    QTest::addColumn<bool>("sinRetencion");
    QTest::addColumn<QStringList>("esperado"); // H, I, F, R, T, words; empty: boxes emptied

    // Streams the values in the order of the addColumn calls above; Qt Test checks their number
    // and types at run time, so the two orders must be changed together.
    const auto fila = [](const char* nombre, const QString& importe, double iva, double irpf, bool sin,
                         const QStringList& esperado) {
        QTest::newRow(nombre) << importe << iva << irpf << sin << esperado;
    };
    // 1.000,00 × 0.16 = 160,00 and × 0.15 = 150,00; then 1.000,00 + 160,00 = 1.160,00, less 150,00
    // = 1.010,00.
    fila("default rates", u"1.000,00"_s, 0.16, 0.15, false,
         {u"1.000,00"_s, u"160,00"_s, u"1.160,00"_s, u"150,00"_s, u"1.010,00"_s, u"Mil diez euros"_s});
    // With the tick set the withholding is shown as the single digit 0, not as 0,00, and nothing
    // is taken off 1.160,00.
    fila("no withholding", u"1.000,00"_s, 0.16, 0.15, true,
         {u"1.000,00"_s, u"160,00"_s, u"1.160,00"_s, u"0"_s, u"1.160,00"_s, u"Mil ciento sesenta euros"_s});
    // 0,25 × 0.18 = 0,045 gives 0,05, and 0,25 × 0.15 = 0,0375 gives 0,04; so 0,25 + 0,05 = 0,30
    // and 0,30 - 0,04 = 0,26.
    fila("half cent rounds away from zero", u"0,25"_s, 0.18, 0.15, false,
         {u"0,25"_s, u"0,05"_s, u"0,30"_s, u"0,04"_s, u"0,26"_s, u"Cero euros con veintiséis céntimos"_s});
    // 1.234,50 × 0.15 is 185,175, a half cent that a binary double cannot hold exactly; it must
    // still round up to 185,18, which leaves 1.432,02 - 185,18 = 1.246,84.
    fila("fifteen significant digits first", u"1.234,50"_s, 0.16, 0.15, false,
         {u"1.234,50"_s, u"197,52"_s, u"1.432,02"_s, u"185,18"_s, u"1.246,84"_s,
          u"Mil doscientos cuarenta y seis euros con ochenta y cuatro céntimos"_s});
    // The sign runs through each step: -100,00 - 16,00 = -116,00, and taking off -15,00 gives
    // -101,00.
    fila("negative total", u"-100,00"_s, 0.16, 0.15, false,
         {u"-100,00"_s, u"-16,00"_s, u"-116,00"_s, u"-15,00"_s, u"-101,00"_s, u"Menos ciento un euros"_s});
    // Zero is a valid amount: the boxes show 0,00 and the words exist, unlike the rows without a
    // number, which empty the boxes.
    fila("last line deleted", u"0,00"_s, 0.16, 0.15, false,
         {u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s, u"Cero euros"_s});
    // A zero rate with the tick off shows 0,00, where the tick would show 0.
    fila("no settings row gives zero rates", u"500,00"_s, 0.0, 0.0, false,
         {u"500,00"_s, u"0,00"_s, u"500,00"_s, u"0,00"_s, u"500,00"_s, u"Quinientos euros"_s});
    fila("a million", u"1.000.000,00"_s, 0.0, 0.0, true,
         {u"1.000.000,00"_s, u"0,00"_s, u"1.000.000,00"_s, u"0"_s, u"1.000.000,00"_s, u"Un millón de euros"_s});
    fila("empty", QString(), 0.16, 0.15, false, {});
    fila("minus sign alone", u"-"_s, 0.16, 0.15, false, {});
    fila("comma alone", u","_s, 0.16, 0.15, false, {});
    fila("no number", u"abc"_s, 0.16, 0.15, false, {});
}

void tst_ImportesFactura::calcular()
{
    QFETCH(QString, importe);
    QFETCH(double, iva);
    QFETCH(double, irpf);
    QFETCH(bool, sinRetencion);
    QFETCH(QStringList, esperado);

    // The fee total as its box is read; the boxes show the amounts it gives.
    const std::optional<Importe> total = Importe::leer(importe.trimmed());
    // The calculation runs only on a text that could be read. A row expecting nothing therefore
    // passes whether the reading or the calculation refuses.
    const std::optional<Cifras> cifras
        = total ? importesFactura::calcular(*total, iva, irpf, sinRetencion) : std::nullopt;
    // The return keeps the comparisons below from dereferencing an empty optional.
    if (esperado.isEmpty()) {
        QVERIFY(!cifras);
        return;
    }
    QVERIFY(cifras);
    const Importes importes = importesFactura::mostrar(*cifras, sinRetencion);
    // The inner parentheses keep the commas of the braced list from being taken as separators of
    // macro arguments. mid(0, 5) leaves out the sixth text, the words, compared on their own
    // below.
    QCOMPARE((QStringList {importes.H, importes.I, importes.F, importes.R, importes.T}), esperado.mid(0, 5));
    QVERIFY(cifras->T);
    // A refusal becomes a text that no row expects, so a failure prints both values.
    QCOMPARE(importesFactura::enLetra(*cifras->T).value_or(u"<rechazado>"_s), esperado.at(5));
}

void tst_ImportesFactura::cambiarRetencion_data()
{
    QTest::addColumn<QStringList>("actuales"); // H, I, F, R, T
    QTest::addColumn<bool>("sinRetencion");
    QTest::addColumn<QStringList>("esperado"); // R, T; empty: only the tick changes

    const QStringList conRetencion {u"1.000,00"_s, u"160,00"_s, u"1.160,00"_s, u"150,00"_s, u"1.010,00"_s};
    const QStringList sinRetencion {u"1.000,00"_s, u"160,00"_s, u"1.160,00"_s, u"0"_s, u"1.160,00"_s};
    QTest::newRow("ticked gives the withholding back") << conRetencion << true << QStringList {u"0"_s, u"1.160,00"_s};
    // The withholding is worked out again from the fees, 1.000,00 × 0.15 = 150,00, and taken off
    // 1.160,00.
    QTest::newRow("unticked takes it off again") << sinRetencion << false << QStringList {u"150,00"_s, u"1.010,00"_s};
    // A stored withholding of 0,00 ticks the box on loading: T unchanged, R the digit alone.
    QTest::newRow("stored zero withholding")
        << QStringList {u"800,00"_s, u"128,00"_s, u"928,00"_s, u"0,00"_s, u"928,00"_s} << true
        << QStringList {u"0"_s, u"928,00"_s};
    // 999,00 + 150,00 = 1.149,00; starting from the third text would give 1.160,00 instead.
    QTest::newRow("works from T, not from F")
        << QStringList {u"1.000,00"_s, u"160,00"_s, u"1.160,00"_s, u"150,00"_s, u"999,00"_s} << true
        << QStringList {u"0"_s, u"1.149,00"_s};
    QTest::newRow("no fee line yet") << QStringList {QString(), QString(), QString(), QString(), QString()} << true
                                     << QStringList {};
    // Four amounts are present, but without a withholding there is nothing to give back, so no new
    // figures come out.
    QTest::newRow("stored Null withholding")
        << QStringList {u"800,00"_s, u"128,00"_s, u"928,00"_s, QString(), u"928,00"_s} << true << QStringList {};
}

void tst_ImportesFactura::cambiarRetencion()
{
    QFETCH(QStringList, actuales);
    QFETCH(bool, sinRetencion);
    QFETCH(QStringList, esperado);

    const auto leer = [](const QString& texto) {
        return Importe::leer(texto);
    };
    // The texts are placed by position, so the lists of the table must keep the field order of
    // Cifras.
    const Cifras cifras {leer(actuales.at(0)), leer(actuales.at(1)), leer(actuales.at(2)), leer(actuales.at(3)),
                         leer(actuales.at(4))};
    const std::optional<Cifras> cambiadas = importesFactura::cambiarRetencion(cifras, 0.15, sinRetencion);
    if (esperado.isEmpty()) {
        QVERIFY(!cambiadas);
        return;
    }
    QVERIFY(cambiadas);
    const Importes importes = importesFactura::mostrar(*cambiadas, sinRetencion);
    QCOMPARE((QStringList {importes.R, importes.T}), esperado);
}

void tst_ImportesFactura::cabe_data()
{
    QTest::addColumn<double>("importe");
    QTest::addColumn<double>("iva");
    QTest::addColumn<bool>("cabe");

    QTest::newRow("ordinary") << 1234.5 << 0.16 << true;
    // 999.999.999.999,99 is 18 characters; its VAT-inclusive total still fits.
    QTest::newRow("a trillion less a cent") << 999999999999.99 << 0.16 << true;
    // H fits (20 characters) but F = 11.599.999.999.999,99 does not.
    QTest::newRow("total past the box") << 9999999999999.99 << 0.16 << false;
    // With no VAT the total equals the fees: 99.999.999.999.999,99 takes 21 characters, one more
    // than the 20 that fit.
    QTest::newRow("fees past the box") << 99999999999999.99 << 0.0 << false;
    // The minus sign counts as well: -9.999.999.999.999,99 is already 21 characters before VAT is
    // added.
    QTest::newRow("negative past the box") << -9999999999999.99 << 0.16 << false;
}

void tst_ImportesFactura::cabe()
{
    QFETCH(double, importe);
    QFETCH(double, iva);
    QFETCH(bool, cabe);
    const std::optional<Importe> total = Importe::redondear(importe);
    // An amount that cannot be rounded into an Importe counts as not fitting.
    QCOMPARE(total && importesFactura::cabe(*total, iva, 0.15), cabe);
}

void tst_ImportesFactura::titulos()
{
    // The rate is a fraction shown as a percentage, with a decimal comma only when it is needed:
    // 0.16 gives 16 and 0.075 gives 7,5.
    QCOMPARE(importesFactura::tituloIva(0.16), u"I.V.A. (16 %)"_s);
    QCOMPARE(importesFactura::tituloIva(7.5 / 100), u"I.V.A. (7,5 %)"_s);
    QCOMPARE(importesFactura::tituloIrpf(0.15), u"RETENCIÓN I.R.P.F. (*) (15 %) *"_s);
    // Words of a trillion or more are refused, whatever the box shows.
    const std::optional<Importe> billon = Importe::leer(u"1.000.000.000.000,00"_s);
    QVERIFY(billon);
    QCOMPARE(importesFactura::enLetra(*billon), std::nullopt);
}

QTEST_APPLESS_MAIN(tst_ImportesFactura)
#include "tst_importesFactura.moc"
