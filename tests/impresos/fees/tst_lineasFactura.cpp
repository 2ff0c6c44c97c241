/*
 * Exercises the list of invoice lines: adding, changing and removing lines, adding up their
 * amounts, finding the first incomplete line and comparing two lists. Small helpers turn texts of
 * the form "concept|amount" into lines and lines back into such texts, so the tables can be
 * written and compared as plain strings. An amount may be missing, which is kept apart from an
 * amount of zero throughout. Totals are checked up to the largest amount that an Importe holds and
 * just beyond it.
 */
#include "impresos/fees/lineasFactura.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// An amount as typed, none when it is empty; "max" and "-max" the largest amounts there are.
std::optional<Importe> importe(const QString& texto)
{
    // Looked at before the reading because "max" is no number; the leading minus alone decides the
    // sign.
    if (texto.endsWith(u"max"_s))
        return Importe::deCentimos(texto.startsWith(u'-') ? -Importe::MaximoCentimos : Importe::MaximoCentimos);
    // An empty text is settled here as a missing amount, without asking the reader.
    return texto.isEmpty() ? std::nullopt : Importe::leer(texto);
}

// A line written "concept|amount".
LineaFactura linea(const QString& texto)
{
    // The first bar splits the text, so a concept in these tables cannot contain one. "Visita|"
    // has nothing after it and gives a line without amount; a text with no bar at all would serve
    // whole as both concept and amount.
    const qsizetype barra = texto.indexOf(u'|');
    return {texto.left(barra), importe(texto.mid(barra + 1))};
}

LineasFactura lineas(const QStringList& textos)
{
    LineasFactura resultado;
    // Lines go in one after another, so the position of a text in the list is the row number used
    // by the tests.
    for (const QString& texto : textos)
        resultado.anadir(linea(texto));
    return resultado;
}

// The lines written back the same way, amounts "#,##0.00".
QStringList textos(const LineasFactura& lineas)
{
    QStringList resultado;
    // Amounts come back formatted: "1200" goes in and "1.200,00" comes out. Expected lists are
    // therefore written in the formatted form, and a missing amount leaves nothing after the bar.
    for (const LineaFactura& actual : lineas)
        resultado.append(actual.concepto + u'|' + (actual.importe ? actual.importe->formatear() : QString()));
    return resultado;
}

QString total(const LineasFactura& lineas)
{
    // A sum beyond the limit arrives as an empty optional and is given a text of its own, so that
    // it cannot be mistaken for 0,00.
    const std::optional<Importe> suma = lineas.total();
    return suma ? suma->formatear() : u"(past the limit)"_s;
}

// Taken from the limit itself, so the expected text follows if the limit changes.
const QString Maximo = Importe::deCentimos(Importe::MaximoCentimos).formatear();

} // namespace

class tst_LineasFactura : public QObject
{
    Q_OBJECT

private slots:
    void cambios_data();
    void cambios();
    void totales_data();
    void totales();
    void incompletas_data();
    void incompletas();
    void mismas_data();
    void mismas();
};

void tst_LineasFactura::cambios_data()
{
    QTest::addColumn<QStringList>("inicial");
    QTest::addColumn<QString>("operacion");
    // Counted from 0; -1 stands for no row chosen, and adding does not use it.
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("nueva");
    // The value that modifying or removing must return: false when the row does not exist, in
    // which case the lines stay as they were.
    QTest::addColumn<bool>("hecho");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<QString>("total");

    // These add up to 1.200,00 + 300,50 = 1.500,50; the visit has no amount and adds nothing.
    const QStringList tres {u"Proyecto básico|1200"_s, u"Dirección de obra|300,5"_s, u"Visita|"_s};
    QTest::newRow("add to no lines") << QStringList() << u"anadir"_s << -1 << u"Visita|10"_s << true
                                     << QStringList {u"Visita|10,00"_s} << u"10,00"_s;
    // 1.500,50 + 0,99 = 1.501,49. The new line goes after the one without amount, which keeps its
    // place.
    QTest::newRow("add goes last") << tres << u"anadir"_s << -1 << u"Licencia|0,99"_s << true
                                   << QStringList {u"Proyecto básico|1.200,00"_s, u"Dirección de obra|300,50"_s,
                                                   u"Visita|"_s, u"Licencia|0,99"_s}
                                   << u"1.501,49"_s;
    // The new line replaces both concept and amount: 1.200,00 - 0,50 = 1.199,50.
    QTest::newRow("modify the middle row")
        << tres << u"modificar"_s << 1 << u"Dirección|-0,50"_s << true
        << QStringList {u"Proyecto básico|1.200,00"_s, u"Dirección|-0,50"_s, u"Visita|"_s} << u"1.199,50"_s;
    // Clearing the amount takes its 1.200,00 out of the total while the line itself remains.
    QTest::newRow("modify to no amount") << tres << u"modificar"_s << 0 << u"Proyecto básico|"_s << true
                                         << QStringList {u"Proyecto básico|"_s, u"Dirección de obra|300,50"_s,
                                                         u"Visita|"_s}
                                         << u"300,50"_s;
    // Three lines have rows 0 to 2, so 3 is the first row out of range.
    QTest::newRow("modify a row past the last")
        << tres << u"modificar"_s << 3 << u"X|1"_s << false
        << QStringList {u"Proyecto básico|1.200,00"_s, u"Dirección de obra|300,50"_s, u"Visita|"_s} << u"1.500,50"_s;
    QTest::newRow("modify with no row chosen")
        << tres << u"modificar"_s << -1 << u"X|1"_s << false
        << QStringList {u"Proyecto básico|1.200,00"_s, u"Dirección de obra|300,50"_s, u"Visita|"_s} << u"1.500,50"_s;
    // The rows behind the removed one move up, so the former row 1 is now row 0.
    QTest::newRow("delete the first row") << tres << u"quitar"_s << 0 << QString() << true
                                          << QStringList {u"Dirección de obra|300,50"_s, u"Visita|"_s} << u"300,50"_s;
    QTest::newRow("delete the last row") << tres << u"quitar"_s << 2 << QString() << true
                                         << QStringList {u"Proyecto básico|1.200,00"_s, u"Dirección de obra|300,50"_s}
                                         << u"1.500,50"_s;
    // A list left without lines has a total of 0,00, not a missing one.
    QTest::newRow("delete the only row") << QStringList {u"Visita|10"_s} << u"quitar"_s << 0 << QString() << true
                                         << QStringList() << u"0,00"_s;
    QTest::newRow("delete from no lines")
        << QStringList() << u"quitar"_s << 0 << QString() << false << QStringList() << u"0,00"_s;
    QTest::newRow("delete with no row chosen")
        << tres << u"quitar"_s << -1 << QString() << false
        << QStringList {u"Proyecto básico|1.200,00"_s, u"Dirección de obra|300,50"_s, u"Visita|"_s} << u"1.500,50"_s;
}

// Each change made in place and as a copy: the same lines and total, the copy leaving its
// original as it was.
void tst_LineasFactura::cambios()
{
    QFETCH(QStringList, inicial);
    QFETCH(QString, operacion);
    QFETCH(int, fila);
    QFETCH(QString, nueva);
    QFETCH(bool, hecho);
    QFETCH(QStringList, esperado);
    QFETCH(QString, total);

    // Kept constant and compared again at the end; a copy that shared its lines with it and
    // changed them in place would be found out there.
    const LineasFactura original = lineas(inicial);
    LineasFactura cambiadas = original;
    LineasFactura copia;
    // Stays true for an addition, which has no row that could be refused.
    bool resultado = true;
    if (operacion == u"anadir"_s) {
        cambiadas.anadir(linea(nueva));
        copia = original.conAnadida(linea(nueva));
    } else if (operacion == u"modificar"_s) {
        // Both forms get the same row, even one out of range; the copying form has no result flag
        // and must then give back equal lines.
        resultado = cambiadas.modificar(fila, linea(nueva));
        copia = original.conModificada(fila, linea(nueva));
    } else {
        resultado = cambiadas.quitar(fila);
        copia = original.sinFila(fila);
    }
    QCOMPARE(resultado, hecho);
    QCOMPARE(textos(cambiadas), esperado);
    // The global qualifier is needed because the fetched column of the same name hides the helper.
    QCOMPARE(::total(cambiadas), total);
    QCOMPARE(copia, cambiadas);
    QCOMPARE(original, lineas(inicial));
}

void tst_LineasFactura::totales_data()
{
    QTest::addColumn<QStringList>("importes");
    QTest::addColumn<QString>("total");

    QTest::newRow("no lines") << QStringList() << u"0,00"_s;
    // Binary doubles would give slightly more than 0,3 here; 10 + 20 cents give exactly 30.
    QTest::newRow("tenths add up exactly") << QStringList {u"0,1"_s, u"0,2"_s} << u"0,30"_s;
    // Each 0,005 becomes 0,01 before adding, giving 0,02; rounding only the sum would give 0,01.
    QTest::newRow("each line rounded before the sum") << QStringList {u"0,005"_s, u"0,005"_s} << u"0,02"_s;
    // -0,005 becomes -0,01, and 1,00 - 0,01 = 0,99.
    QTest::newRow("negative half cent rounds away from zero") << QStringList {u"-0,005"_s, u"1"_s} << u"0,99"_s;
    QTest::newRow("a credit line below zero") << QStringList {u"100"_s, u"-100,01"_s} << u"-0,01"_s;
    QTest::newRow("lines without amount add nothing") << QStringList {QString(), u"7,5"_s, QString()} << u"7,50"_s;
    // A thousand additions of one cent must give 10,00 with no drift.
    QTest::newRow("many small lines") << QStringList(1000, u"0,01"_s) << u"10,00"_s;
    // In this order the running sum touches the limit twice but does not pass it.
    QTest::newRow("up to the limit") << QStringList {u"max"_s, u"-0,01"_s, u"0,01"_s} << Maximo;
    QTest::newRow("one cent past the limit") << QStringList {u"max"_s, u"0,01"_s} << u"(past the limit)"_s;
    QTest::newRow("past the limit below zero") << QStringList {u"-max"_s, u"-1"_s} << u"(past the limit)"_s;
    // The sum goes far beyond the limit, and must be reported as such instead of wrapping round to
    // some other amount.
    QTest::newRow("many lines of the largest amount") << QStringList(200, u"max"_s) << u"(past the limit)"_s;
}

void tst_LineasFactura::totales()
{
    QFETCH(QStringList, importes);
    QFETCH(QString, total);
    LineasFactura todas;
    // The loop variable hides the helper of the same name, hence the global qualifier in the call.
    for (const QString& importe : importes)
        todas.anadir({u"Concepto"_s, ::importe(importe)});
    QCOMPARE(::total(todas), total);
}

void tst_LineasFactura::incompletas_data()
{
    QTest::addColumn<QStringList>("lineas");
    QTest::addColumn<int>("fila"); // -1: every line complete
    QTest::addColumn<bool>("faltaConcepto");

    QTest::newRow("no lines") << QStringList() << -1 << false;
    // An amount of zero counts as present; only a missing one makes the line incomplete.
    QTest::newRow("every line complete, a zero amount too") << QStringList {u"A|1"_s, u"B|0"_s} << -1 << false;
    // A concept made of blanks counts as missing.
    QTest::newRow("a blank concept") << QStringList {u"A|1"_s, u"   |2"_s} << 1 << true;
    QTest::newRow("an empty amount") << QStringList {u"A|1"_s, u"B|"_s} << 1 << false;
    // Row 0 lacks its amount and row 1 its concept: the earlier row wins, whatever it lacks.
    QTest::newRow("the first fault in order") << QStringList {u"A|"_s, u"|2"_s} << 0 << false;
    // When a line lacks both, the concept is the one reported.
    QTest::newRow("the concept before the amount") << QStringList {u"A|1"_s, u"|"_s} << 1 << true;
}

void tst_LineasFactura::incompletas()
{
    QFETCH(QStringList, lineas);
    QFETCH(int, fila);
    QFETCH(bool, faltaConcepto);
    const std::optional<LineasFactura::Incompleta> incompleta = ::lineas(lineas).primeraIncompleta();
    // The return is needed because a complete list gives no result to look into.
    if (fila < 0) {
        QVERIFY(!incompleta);
        return;
    }
    QVERIFY(incompleta);
    QCOMPARE(incompleta->fila, fila);
    QCOMPARE(incompleta->falta, faltaConcepto ? LineasFactura::Falta::Concepto : LineasFactura::Falta::Importe);
}

void tst_LineasFactura::mismas_data()
{
    QTest::addColumn<QStringList>("unas");
    QTest::addColumn<QStringList>("otras");
    QTest::addColumn<bool>("iguales");

    const QStringList dos {u"Proyecto|1200"_s, u"Visita|10"_s};
    QTest::newRow("the same lines") << dos << dos << true;
    // The comparison pays no heed to order, nor, as the next row shows, to capitals.
    QTest::newRow("another order") << dos << QStringList {u"Visita|10"_s, u"Proyecto|1200"_s} << true;
    QTest::newRow("a concept in capitals") << dos << QStringList {u"PROYECTO|1200"_s, u"visita|10"_s} << true;
    QTest::newRow("an edited concept") << dos << QStringList {u"Proyectos|1200"_s, u"Visita|10"_s} << false;
    QTest::newRow("an edited amount") << dos << QStringList {u"Proyecto|1200,01"_s, u"Visita|10"_s} << false;
    QTest::newRow("no amount is not zero") << QStringList {u"Visita|"_s} << QStringList {u"Visita|0"_s} << false;
    // Both lists hold the same two pairs, Visita with 10 and Visita with 20, so this is again just
    // another order.
    QTest::newRow("one concept twice, amounts swapped")
        << QStringList {u"Visita|10"_s, u"Visita|20"_s} << QStringList {u"Visita|20"_s, u"Visita|10"_s} << true;
    // The same concepts, the same amounts and the same total, but paired differently: a concept
    // and its amount are compared together.
    QTest::newRow("amounts swapped between concepts")
        << dos << QStringList {u"Proyecto|10"_s, u"Visita|1200"_s} << false;
    // Both lists have three lines and the same distinct ones; only the number of times each occurs
    // tells them apart.
    QTest::newRow("a line twice counts twice")
        << QStringList {u"A|1"_s, u"A|1"_s, u"B|2"_s} << QStringList {u"A|1"_s, u"B|2"_s, u"B|2"_s} << false;
    QTest::newRow("a line more") << dos << QStringList {u"Proyecto|1200"_s, u"Visita|10"_s, u"Visita|10"_s} << false;
}

void tst_LineasFactura::mismas()
{
    QFETCH(QStringList, unas);
    QFETCH(QStringList, otras);
    QFETCH(bool, iguales);
    QCOMPARE(LineasFactura::mismas(lineas(unas), lineas(otras)), iguales);
    // Asked the other way round as well, because a check that merely looked for the lines of one
    // list in the other could depend on which comes first.
    QCOMPARE(LineasFactura::mismas(lineas(otras), lineas(unas)), iguales);
}

QTEST_GUILESS_MAIN(tst_LineasFactura)
#include "tst_lineasFactura.moc"
