/*
 * Compares the Spanish wording of numbers given as text with literal expected phrases. A single
 * table feeds one test; two small lambdas fix the arguments for euros and for pesetas, and a few
 * rows give other units, widths and decimal counts by hand. The rows cover singular and plural,
 * gender, the shortened forms before a noun, the "de" after whole millions, signs, and the inputs
 * that must be refused.
 */
#include "impresos/fees/clsNumToText.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What the table expects of a refused number.
const QString Rechazado = u"<rechazado>"_s;

} // namespace

class tst_NumToText : public QObject
{
    Q_OBJECT

private slots:
    void numero2Letra_data();
    void numero2Letra();
};

void tst_NumToText::numero2Letra_data()
{
    QTest::addColumn<QString>("numero");
    // The width of the result: 0 leaves it as long as it comes, and another value pads or cuts it
    // to that many characters.
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("unidad");
    QTest::addColumn<QString>("unidadDecimal");
    // The gender of the main unit; the next column holds that of the decimal unit, and the two are
    // independent.
    QTest::addColumn<bool>("masculino");
    QTest::addColumn<bool>("masculinoDecimal");
    QTest::addColumn<QString>("esperado");

    // The fee window's arguments.
    const auto euros = [](const char* nombre, const QString& numero, const QString& esperado) {
        QTest::newRow(nombre) << numero << 0 << 2 << u"euro"_s << u"céntimo"_s << true << true << esperado;
    };
    // Zero takes the plural, and zero cents are left out.
    euros("zero", u"0,00"_s, u"cero euros"_s);
    euros("one cent", u"0,01"_s, u"cero euros con un céntimo"_s);
    euros("one euro", u"1,00"_s, u"un euro"_s);
    // Before a masculine noun "uno" is shortened, and the joined form takes an accent: "veintiún",
    // but "treinta y un".
    euros("twenty-one cents", u"1,21"_s, u"un euro con veintiún céntimos"_s);
    euros("thirty-one cents", u"1,31"_s, u"un euro con treinta y un céntimos"_s);
    euros("fifteen", u"15,00"_s, u"quince euros"_s);
    euros("sixteen accented", u"16,00"_s, u"dieciséis euros"_s);
    euros("seventeen", u"17,00"_s, u"diecisiete euros"_s);
    euros("twenty-two accented", u"22,00"_s, u"veintidós euros"_s);
    euros("twenty-three accented", u"23,00"_s, u"veintitrés euros"_s);
    euros("twenty-six accented", u"26,00"_s, u"veintiséis euros"_s);
    euros("hundred", u"100,00"_s, u"cien euros"_s);
    euros("hundred and one", u"101,00"_s, u"ciento un euros"_s);
    euros("two hundred", u"200,00"_s, u"doscientos euros"_s);
    // A single thousand is "mil", without "un" before it.
    euros("thousand", u"1000,00"_s, u"mil euros"_s);
    euros("thousand and ten", u"1010,00"_s, u"mil diez euros"_s);
    euros("twenty-one thousand", u"21000,00"_s, u"veintiún mil euros"_s);
    euros("hundred thousand", u"100000,00"_s, u"cien mil euros"_s);
    // The unit takes "de" when the whole part ends in exact millions; the next row has a thousand
    // behind the million and loses it.
    euros("one million takes de", u"1000000,00"_s, u"un millón de euros"_s);
    euros("million and a thousand", u"1001000,00"_s, u"un millón mil euros"_s);
    euros("million and more", u"1500000,00"_s, u"un millón quinientos mil euros"_s);
    euros("two millions take de", u"2000000,00"_s, u"dos millones de euros"_s);
    euros("twenty-one millions", u"21000000,00"_s, u"veintiún millones de euros"_s);
    // Millions are counted with thousands of their own: 1.000 millions is "mil millones".
    euros("thousand millions", u"1000000000,00"_s, u"mil millones de euros"_s);
    // Cents do not count as a remainder, so the "de" stays.
    euros("millions with cents take de", u"3000000,50"_s, u"tres millones de euros con cincuenta céntimos"_s);
    // Twelve digits before the comma are the most that is spelt; one more is refused further down.
    euros("largest", u"999999999999,99"_s,
          u"novecientos noventa y nueve mil novecientos noventa y nueve millones novecientos noventa y nueve mil "
          "novecientos noventa y nueve euros con noventa y nueve céntimos"_s);
    euros("with cents", u"1234,56"_s, u"mil doscientos treinta y cuatro euros con cincuenta y seis céntimos"_s);
    euros("thousands points ignored", u"1.234,56"_s,
          u"mil doscientos treinta y cuatro euros con cincuenta y seis céntimos"_s);
    // The third decimal is cut off: 12,567 gives 56 cents, where rounding would give 57.
    euros("decimals truncated", u"12,567"_s, u"doce euros con cincuenta y seis céntimos"_s);
    // The missing decimal is filled on the right, so 3,5 means 50 cents and not 5.
    euros("one decimal padded", u"3,5"_s, u"tres euros con cincuenta céntimos"_s);
    euros("no decimal comma", u"1234"_s, u"mil doscientos treinta y cuatro euros"_s);
    euros("negative", u"-5,50"_s, u"menos cinco euros con cincuenta céntimos"_s);
    // The sign cannot be taken from the whole part, which is zero here; it has to come from the
    // number as written.
    euros("negative with zero whole part keeps the sign", u"-0,50"_s, u"menos cero euros con cincuenta céntimos"_s);
    euros("minus one is singular", u"-1,00"_s, u"menos un euro"_s);
    // A minus before a number that is zero in both parts is dropped.
    euros("negative zero has no sign", u"-0,00"_s, u"cero euros"_s);
    euros("blanks around", u" 7,00 "_s, u"siete euros"_s);
    euros("a trillion is refused", u"1000000000000,00"_s, Rechazado);
    euros("not a number", u"12a"_s, Rechazado);
    euros("minus sign alone", u"-"_s, Rechazado);
    // With a second comma the number is refused, not read up to that point.
    euros("two commas", u"1,2,3"_s, Rechazado);

    const auto pesetas = [](const char* nombre, const QString& numero, const QString& esperado) {
        QTest::newRow(nombre) << numero << 0 << 2 << u"peseta"_s << u"céntimo"_s << false << true << esperado;
    };
    pesetas("feminine one", u"1,00"_s, u"una peseta"_s);
    pesetas("feminine hundreds", u"200,00"_s, u"doscientas pesetas"_s);
    pesetas("feminine thousand", u"1000,00"_s, u"mil pesetas"_s);
    // The gender reaches the thousands too, giving "veintiuna mil"; "mil" itself does not change.
    pesetas("feminine twenty-one thousand", u"21000,00"_s, u"veintiuna mil pesetas"_s);
    pesetas("feminine thirty-one", u"31,00"_s, u"treinta y una pesetas"_s);
    pesetas("feminine thirty-one without comma", u"31"_s, u"treinta y una pesetas"_s);
    pesetas("feminine with masculine cents", u"31,21"_s, u"treinta y una pesetas con veintiún céntimos"_s);
    // The 201 counts "millones", a masculine noun, so it stays "doscientos un" although the unit
    // is feminine.
    pesetas("millions stay masculine", u"201000000,00"_s, u"doscientos un millones de pesetas"_s);
    // The same number can hold both genders: "un" for the million and "doscientas" for the
    // thousands behind it.
    pesetas("feminine after a million", u"1200000,00"_s, u"un millón doscientas mil pesetas"_s);

    QTest::newRow("feminine cents") << u"2,01"_s << 0 << 2 << u"libra"_s << u"pieza"_s << false << false
                                    << u"dos libras con una pieza"_s;
    // A unit ending in a consonant takes "es", and "dólar" keeps its accent in "dólares".
    QTest::newRow("plural in es") << u"2,00"_s << 0 << 2 << u"dólar"_s << u"centavo"_s << true << true
                                  << u"dos dólares"_s;
    // Without units the joining "con" remains and no stray blank is left; the next row shows that
    // "de" goes too when no unit follows.
    QTest::newRow("empty units") << u"1234,56"_s << 0 << 2 << QString() << QString() << true << true
                                 << u"mil doscientos treinta y cuatro con cincuenta y seis"_s;
    QTest::newRow("empty units and a million")
        << u"1000000"_s << 0 << 2 << QString() << QString() << true << true << u"un millón"_s;
    // "cinco euros" has 11 characters, so four blanks bring it to 15.
    QTest::newRow("width pads") << u"5"_s << 15 << 2 << u"euro"_s << u"céntimo"_s << true << true
                                << u"cinco euros    "_s;
    // The cut is by characters, even inside a word: the first 8 of the full phrase.
    QTest::newRow("width cuts") << u"5,25"_s << 8 << 2 << u"euro"_s << u"céntimo"_s << true << true << u"cinco eu"_s;
    // With no decimals asked for, the 99 is dropped without rounding 5 up to 6.
    QTest::newRow("no decimals spelt") << u"5,99"_s << 0 << 0 << u"euro"_s << u"céntimo"_s << true << true
                                       << u"cinco euros"_s;
    // The decimals are read as one number of the width asked for: 125 with three decimals.
    QTest::newRow("three decimals") << u"5,125"_s << 0 << 3 << u"euro"_s << u"milésima"_s << true << false
                                    << u"cinco euros con ciento veinticinco milésimas"_s;
}

void tst_NumToText::numero2Letra()
{
    QFETCH(QString, numero);
    QFETCH(int, ancho);
    QFETCH(int, decimales);
    QFETCH(QString, unidad);
    QFETCH(QString, unidadDecimal);
    QFETCH(bool, masculino);
    QFETCH(bool, masculinoDecimal);
    QFETCH(QString, esperado);

    const std::optional<QString> letra
        = clsNumToText::Numero2Letra(numero, ancho, decimales, unidad, unidadDecimal, masculino, masculinoDecimal);
    // A refusal is an empty optional, turned here into the marker that the table uses for it.
    QCOMPARE(letra.value_or(Rechazado), esperado);
}

QTEST_APPLESS_MAIN(tst_NumToText)
#include "tst_numToText.moc"
