/*
 * Checks the report engine from layout to finished pages: a JSON layout and rows of data go into a
 * Report, render() returns a page model, and the tests look at the texts, fonts and boxes in it.
 * Larger reports are compared as a text dump with a stored reference, while smaller ones use a
 * layout written inside the test to pin down one rule. The formatters registered once at the start
 * are shared by the tests that need them and must not change afterwards. Faulty layouts and data
 * are expected to end in an error whose text names the exact place.
 */
#include "tests/platform/report/tst_report.h"

using namespace reporttests;

// Runs once, before the first test. The formatters it registers stay in m_formatters, from where
// report() and some tests hand them to their own reports.
void TestReport::initTestCase()
{
    // Code that uses the default locale then works with Spanish rules on any machine, which the
    // stored references depend on.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    m_formatters.addFormat(QStringLiteral("money"), money);
    // The location line of a form: trimmed parts joined by " - ", a Null part left out.
    m_formatters.addFormatter(QStringLiteral("ubicacion"), [](const Row& row) -> std::optional<QString> {
        // An address " Plaza Mayor 1 ", town "Villanueva" and a Null province give "Plaza Mayor 1
        // - Villanueva". A part that is empty but not Null would still add its separator.
        QString line = row.text(QStringLiteral("PRYDOM")).trimmed();
        for (const char* column : {"CLIMUN", "CLIPRO"}) {
            if (!row.isNull(QString::fromLatin1(column)))
                line += QStringLiteral(" - ") + row.text(QString::fromLatin1(column)).trimmed();
        }
        // If only a separator is left, the line has nothing to say and becomes empty. This is an
        // empty text on purpose and not "no value", which would bring back the text of the layout.
        return line.trimmed() == QLatin1String("-") || line.trimmed() == QLatin1String("--") ? QString() : line;
    });
    // Names with a suffix; no names keeps the text the layout gives the item.
    m_formatters.addFormatter(QStringLiteral("arquitectos"), [](const Row& row) -> std::optional<QString> {
        const QString names = row.text(QStringLiteral("Nombres"));
        if (names.trimmed().isEmpty())
            return std::nullopt;
        // A comma means more than one name and selects the plural: "Ana Pérez" gets ", Arquitecto"
        // and "Ana Pérez, Luis Gil" gets ", Arquitectos".
        return names + (names.contains(u',') ? QStringLiteral(", Arquitectos") : QStringLiteral(", Arquitecto"));
    });
    // A copy count of zero does not print; an empty one prints as nothing anyway.
    m_formatters.addCondition(QStringLiteral("copiasNoCero"), [](const Row& row) {
        bool number = false;
        const double copies = row.text(QStringLiteral("Copias")).toDouble(&number);
        return !(number && copies == 0);
    });
}

// Builds a report from a stored layout with all it needs to render the same way each time. Called
// without rows, it gives the report no records, which is how the blank form is made.
Report TestReport::report(const QString& layoutFile, Rows rows) const
{
    Report result(fixture(layoutFile));
    result.setFormatters(m_formatters);
    // A fixed date, so that a report showing the print date matches its reference on any day.
    result.setPrintDate(QDate(2024, 3, 15));
    result.setDataSource(std::move(rows));
    return result;
}

// Sixty rows, one for each pair of the 20 surnames and 3 first names, with two Null values among
// them.
Rows TestReport::clients() const
{
    // In alphabetical order if case and accents are ignored. By character codes "castro" would
    // come after "Zamora" and "Álvarez" last of all, so a plain comparison of codes cannot pass
    // for proper sorting.
    const QStringList surnames = {
        QStringLiteral("Álvarez"),   QStringLiteral("Benítez"),   QStringLiteral("castro"),  QStringLiteral("Díaz"),
        QStringLiteral("Esteban"),   QStringLiteral("Fernández"), QStringLiteral("García"),  QStringLiteral("Gómez"),
        QStringLiteral("Hernández"), QStringLiteral("Iglesias"),  QStringLiteral("Jiménez"), QStringLiteral("López"),
        QStringLiteral("Martín"),    QStringLiteral("Muñoz"),     QStringLiteral("Núñez"),   QStringLiteral("Ortega"),
        QStringLiteral("Pérez"),     QStringLiteral("Ruiz"),      QStringLiteral("Sánchez"), QStringLiteral("Zamora")};
    const QStringList names = {QStringLiteral("Ana"), QStringLiteral("Luis"), QStringLiteral("Marta")};
    Rows rows;
    // Rows arrive in no useful order, as a query without ORDER BY gives them.
    for (int i = 0; i < 60; ++i) {
        // 37 and 60 have no common factor, so k takes each value from 0 to 59 once, in mixed
        // order. For i = 1, k is 37: surname 37 / 3 = 12, "Martín", and first name 37 % 3 = 1,
        // "Luis".
        const int k = (i * 37) % 60;
        // Two rows have a gap: k = 7, "castro, Luis", has no town and k = 11, "Díaz, Marta", no
        // amount. Both are Null, not an empty text or zero.
        rows.append(makeRow({{"Ape_Cli", surnames.at(k / 3)},
                             {"Nombre_Cli", names.at(k % 3)},
                             {"Municipio_Cli", k == 7 ? QVariant() : QVariant(QStringLiteral("Municipio %1").arg(k))},
                             {"Importe", k == 11 ? QVariant() : QVariant(k * 1234.5)}}));
    }
    return rows;
}

// Makes as many rows as asked for, always the same for the same count, with Nulls and long texts
// at regular intervals. A count of zero gives no rows.
Rows TestReport::manyClients(int count) const
{
    const QStringList provinces = {QStringLiteral("Barcelona"), QStringLiteral("Girona"), QStringLiteral("Lleida"),
                                   QStringLiteral("Tarragona")};
    Rows rows;
    for (int i = 0; i < count; ++i) {
        // 7919 is prime, so k runs through 0 to count - 1 without repeats as long as count is not
        // a multiple of it. The product fits an int up to i = 271,181, which bounds the count that
        // may be asked for.
        const int k = (i * 7919) % count;
        // The remainders 0 to 3 pick a province and 4 gives Null, so one row in five has no
        // province. The test for 4 also keeps the index inside the list of four.
        const QVariant province = k % 5 == 4 ? QVariant() : QVariant(provinces.at(k % 5));
        // One row in nine gets a long address, to mix rows with much text among short ones. The
        // others repeat 97 towns.
        const QString town = k % 9 == 0 ? QStringLiteral("Sant Vicenç de Castellet, urbanització Els Pinars, "
                                                         "carrer del Montseny número %1")
                                              .arg(k)
                                        : QStringLiteral("Municipio %1").arg(k % 97);
        // The surname number is padded to five digits, so that sorting as text gives the same
        // order as sorting by number: "Apellido 00042" comes before "Apellido 00100".
        rows.append(makeRow({{"Provincia_Cli", province},
                             {"Ape_Cli", QStringLiteral("Apellido %1").arg(k, 5, 10, QLatin1Char('0'))},
                             {"Nombre_Cli", k % 11 == 0 ? QVariant() : QVariant(QStringLiteral("Nombre %1").arg(k))},
                             {"Municipio_Cli", town},
                             {"Importe", k * 12.25}}));
    }
    return rows;
}

// Copies rows into a new table "Filas" so that the same data can be read through a database. The
// first row decides the columns, so the rest must have the same ones in the same order. The
// connection is left open for the caller.
void TestReport::storeRows(platform::db::Connection& connection, const QString& file, const Rows& rows)
{
    QFile created(file);
    // Opening for writing creates the file or empties one that exists, so an older table cannot
    // get in the way of CREATE TABLE.
    QVERIFY(created.open(QIODevice::WriteOnly));
    created.close();
    connection.open(platform::db::connectionStringFor(file));
    QStringList columns;
    QStringList parameters;
    for (int i = 0; !rows.isEmpty() && i < rows.first().count(); ++i) {
        // The names are quoted, so they are taken literally even if one is a reserved word. The
        // parameters are numbered by position instead, ":p0", ":p1" and so on, and need no
        // quoting.
        columns.append(u'"' + rows.first().columnName(i) + u'"');
        parameters.append(QStringLiteral(":p%1").arg(i));
    }
    // Without rows there are no column names, and a table cannot be created with an empty list.
    // These two make it a valid table with no records.
    if (columns.isEmpty())
        columns = {QStringLiteral("Ape_Cli"), QStringLiteral("Nombre_Cli")};
    connection.execute(QStringLiteral("CREATE TABLE Filas (%1)").arg(columns.join(u',')));
    // One transaction around all the inserts saves a commit per row. The commit at the end has to
    // stay after the loop, as it is what makes the rows permanent.
    platform::db::Transaction transaction(connection);
    for (const Row& row : rows) {
        platform::db::Params values;
        for (int i = 0; i < row.count(); ++i)
            values.append({parameters.at(i), row.value(i)});
        connection.execute(QStringLiteral("INSERT INTO Filas VALUES (%1)").arg(parameters.join(u',')), values);
    }
    transaction.commit();
}

void TestReport::listingFlowsOverPages()
{
    const PageModel model = report(QStringLiteral("listing.json"), clients()).render();
    // Checked before the dump, so that a change in paging shows as a plain number and not just as
    // a long difference in text.
    QCOMPARE(model.pages.size(), 3);
    testsupport::compararConReferencia(DataFolder, QDir::currentPath(), QStringLiteral("listing.txt"), model.dump());
}

// The rows of a province are apart from each other, "madrid" differs from "Madrid" in case, one
// province starts with an accent and one is Null. The reference fixes how these are sorted and
// grouped.
void TestReport::groupsOpenAndClose()
{
    Rows rows;
    // The province is a QVariant so that a Null can be passed; the other two are plain texts,
    // where "" means empty and not Null.
    const auto add = [&](const QVariant& province, const char* surname, const char* town) {
        rows.append(makeRow({{"Provincia_Cli", province},
                             {"Ape_Cli", QString::fromUtf8(surname)},
                             {"Municipio_Cli", QString::fromUtf8(town)}}));
    };
    add(QStringLiteral("Madrid"), "Ruiz", "Getafe");
    add(QStringLiteral("Ávila"), "Pérez", "Arévalo");
    add(QStringLiteral("madrid"), "Abad", "Alcalá de Henares");
    add(QVariant(), "Sin provincia", "");
    add(QStringLiteral("Ávila"), "Gil", "Ávila");
    add(QStringLiteral("Zaragoza"), "Lara", "Calatayud");
    add(QStringLiteral("Madrid"), "Moreno", "Madrid");
    const PageModel model = report(QStringLiteral("groups.json"), rows).render();
    testsupport::compararConReferencia(DataFolder, QDir::currentPath(), QStringLiteral("groups.txt"), model.dump());
}

void TestReport::groupHeadingRepeatsOnContinuationPages()
{
    Rows rows;
    for (int i = 0; i < 90; ++i) {
        // Rows 0 to 79 are Madrid and 80 to 89 Toledo, so the first group is long enough to run
        // over two page breaks and the second starts after them.
        rows.append(makeRow({{"Provincia_Cli", i < 80 ? QStringLiteral("Madrid") : QStringLiteral("Toledo")},
                             {"Ape_Cli", QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0'))},
                             {"Municipio_Cli", QStringLiteral("Municipio")}}));
    }
    const PageModel model = report(QStringLiteral("groups.json"), rows).render();
    QCOMPARE(model.pages.size(), 3);
    // Each page Madrid runs onto repeats its heading at the top, marked as continued; Toledo,
    // opening on the last page, is a new group.
    QCOMPARE(textsOf(model.pages.at(0), QStringLiteral("Provincia")), QStringList {QStringLiteral("Madrid")});
    QCOMPARE(textsOf(model.pages.at(1), QStringLiteral("Provincia")),
             QStringList {QStringLiteral("Madrid (continuación)")});
    QCOMPARE(textsOf(model.pages.at(2), QStringLiteral("Provincia")),
             QStringList({QStringLiteral("Madrid (continuación)"), QStringLiteral("Toledo")}));
    // The repeated heading has to come before any row of the page, so its label must be the page's
    // first item, at a fixed height.
    QCOMPARE(model.pages.at(1).items.first().lines.first().text, QStringLiteral("Provincia:"));
    QCOMPARE(model.pages.at(1).items.first().rect.top(), 15.0 + 2.0);
}

// The sizes are limits, both included. Where they are equal the size must be exact, elsewhere any
// size between them passes. "lines" counts the lines in the box on the first page, not those on a
// continuation sheet.
void TestReport::fixedTextNeverCutsAValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("largestSize");
    QTest::addColumn<double>("smallestSize");
    QTest::addColumn<int>("lines");

    QTest::newRow("fits at the design size") << "Pérez" << 10.0 << 10.0 << 1;
    // Thirty letters "M" and "ez" form one word with no blank to wrap at, so shrinking is the way
    // left to fit it on one line.
    QTest::newRow("a little too wide: a smaller font")
        << QString(45, u'M').left(30) + QStringLiteral("ez") << 9.5 << 6.0 << 1;
    QTest::newRow("too wide at the floor: wraps inside the box")
        << QStringLiteral("Fernández de la Vega y Martínez de Irujo, Ayuntamiento de San Sebastián de los Reyes") << 6.0
        << 6.0 << 2;
    // Two lines at the floor do not hold it: it goes on shrinking, down to 5 points and no further,
    // and what the box still cannot hold continues on a sheet of its own, none dropped.
    QTest::newRow("too tall at the floor: 5 points, then a continuation sheet, no line dropped")
        << QStringLiteral("Fernández de la Vega y Martínez de Irujo, Ayuntamiento de San Sebastián de los Reyes, "
                          "Comunidad de Madrid, a treinta y uno de diciembre de dos mil veinticinco, "
                          "Polígono Industrial de los Llanos de la Estación, parcelas catorce y quince")
        << 5.0 << 5.0 << 2;
}

void TestReport::fixedTextNeverCutsAValue()
{
    QFETCH(QString, value);
    QFETCH(double, largestSize);
    QFETCH(double, smallestSize);
    QFETCH(int, lines);

    const PageModel model
        = report(QStringLiteral("groups.json"),
                 {makeRow(
                     {{"Provincia_Cli", QStringLiteral("Madrid")}, {"Ape_Cli", value}, {"Municipio_Cli", QString()}})})
              .render();
    // The box as designed is on the first page. Text that goes on elsewhere is collected from all
    // the pages further down.
    const auto items = model.pages.first().items;
    const auto item = std::find_if(items.cbegin(), items.cend(),
                                   [](const PageItem& i) { return i.name == QLatin1String("Apellidos"); });
    QVERIFY(item != items.cend());
    QVERIFY2(item->font.size <= largestSize && item->font.size >= smallestSize,
             qPrintable(QString::number(item->font.size)));
    QCOMPARE(item->lines.size(), lines);
    QStringList texts;
    for (const Page& page : model.pages)
        texts += textsOf(page, QStringLiteral("Apellidos"));
    // Putting the pieces of all pages together must give back the value, with no word lost or
    // printed twice at a break. Lines break at blanks, so both line breaks and joints count as one
    // blank.
    QCOMPARE(texts.join(u' ').replace(u'\n', u' '), value);
    // Just the row that ends at 5 points overflows its box, and there the value comes in two
    // pieces: the box and its continuation. In the other rows one piece holds it all.
    QCOMPARE(texts.size(), lines == 2 && smallestSize == 5.0 ? 2 : 1);
    // The box stays as designed.
    QCOMPARE(item->rect.width(), 80.0);
    QCOMPARE(item->rect.height(), 5.0);
}

// "lines" has one number per text. The short "Garaje" is in each row to show that it follows the
// size its longer neighbour needs, even though it would fit at 8 points.
void TestReport::fitGroupPrintsAtOneSize_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<double>("largestSize");
    QTest::addColumn<double>("smallestSize");
    QTest::addColumn<QList<int>>("lines");

    const QString shortUse = QStringLiteral("Garaje");
    QTest::newRow("all short: the design size")
        << QStringList {shortUse, QStringLiteral("Viviendas unifamiliares")} << 8.0 << 8.0 << QList<int> {1, 1};
    QTest::newRow("one a little long: every row shrinks with it")
        << QStringList {shortUse, QStringLiteral("Oficinas y locales comerciales")} << 7.5 << 7.5 << QList<int> {1, 1};
    // The longer text is the one that wraps. The short text takes the smaller size but stays on
    // one line, so the group shares the font size and not the number of lines.
    QTest::newRow("one long: it wraps in two lines at 7 points and every row takes 7 points")
        << QStringList {shortUse, QStringLiteral("Viviendas unifamiliares en manzana cerrada")} << 7.0 << 7.0
        << QList<int> {1, 2};
    // Accepts a range, since what matters is that the size goes below 7 points, not under 5, and
    // is still the same for both.
    QTest::newRow("too long for two lines at 7 points: smaller, still one size")
        << QStringList {shortUse,
                        QStringLiteral(
                            "Edificio plurifamiliar en manzana cerrada con locales comerciales y garaje en sótano")}
        << 6.5 << 5.0 << QList<int> {1, 2};
}

// Texts naming one fit group, as the rows of a table column, each 36 mm wide and 5.8 mm high (two
// lines at 7 points).
void TestReport::fitGroupPrintsAtOneSize()
{
    QFETCH(QStringList, values);
    QFETCH(double, largestSize);
    QFETCH(double, smallestSize);
    QFETCH(QList<int>, lines);

    QByteArray json = R"({ "name": "crPrueba", "font": { "size": 8 }, "detail": { "height": 30, "items": [ )";
    Row row;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Item i is called "Uso" and its number, and reads the column of the same name added to
        // the row below. The items are 6.5 mm apart and 5.8 mm high, so two of them leave a gap of
        // 0.7 mm and stay inside the band of 30.
        json += QByteArray(i > 0 ? ", " : "") + R"({ "type": "text", "name": "Uso)" + QByteArray::number(i)
            + R"(", "x": 0, "y": )" + QByteArray::number(i * 6.5) + R"(, "width": 36, "height": 5.8, "field": "Uso)"
            + QByteArray::number(i) + R"(", "wrap": true, "fitGroup": "usos" })";
        row.append(QStringLiteral("Uso%1").arg(i), values.at(i));
    }
    Report layout(Layout::fromJson(json + " ] } }", QStringLiteral("crPrueba")));
    layout.setDataSource({row});
    // Copies the items before the page model, a temporary, is gone at the end of the statement.
    const QList<PageItem> items = layout.render().pages.first().items;
    QCOMPARE(items.size(), values.size());
    // The first size is the measure for the rest: it must lie in the range, and the others must
    // equal it exactly, with no tolerance.
    const double size = items.first().font.size;
    QVERIFY2(size <= largestSize && size >= smallestSize, qPrintable(QString::number(size)));
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i).font.size, size);
        QCOMPARE(items.at(i).lines.size(), lines.at(i));
        QStringList texts;
        for (const TextLine& line : items.at(i).lines)
            texts.append(line.text);
        // Shrinking and wrapping must not lose words: the lines joined by blanks have to give the
        // full value.
        QCOMPARE(texts.join(u' '), values.at(i));
    }
}

void TestReport::textMeasuresAloneWhateverCameBefore_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("measured");

    // The same value in another box or font: what one measured must not stand in for the other.
    QTest::newRow("a growing text in a wider box before") << QByteArray(R"("width": 90, "height": 4, "canGrow": true)")
                                                          << QByteArray(R"("width": 25, "height": 4, "canGrow": true)");
    QTest::newRow("a growing text in a narrower box before")
        << QByteArray(R"("width": 25, "height": 4, "canGrow": true)")
        << QByteArray(R"("width": 90, "height": 4, "canGrow": true)");
    QTest::newRow("a fixed box in a regular font before a bold one")
        << QByteArray(R"("width": 45, "height": 5)")
        << QByteArray(R"("width": 45, "height": 5, "font": { "bold": true })");
    QTest::newRow("a fixed box in a smaller size before")
        << QByteArray(R"("width": 45, "height": 5, "font": { "size": 8 })")
        << QByteArray(R"("width": 45, "height": 5, "font": { "size": 12 })");
}

void TestReport::textMeasuresAloneWhateverCameBefore()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, measured);

    // Renders the given boxes in one report, 12 mm apart, all showing the same value. What differs
    // between them is just the width, height and font passed in, so a result reused by value alone
    // would come out wrong.
    const auto render = [&](const QList<QByteArray>& items) {
        QByteArray json = R"({ "name": "crPrueba", "detail": { "height": 30, "items": [ )";
        for (qsizetype i = 0; i < items.size(); ++i) {
            json += QByteArray(i > 0 ? ", " : "") + R"({ "type": "text", "name": "Texto)" + QByteArray::number(i)
                + R"(", "x": 0, "y": )" + QByteArray::number(i * 12) + R"(, "field": "Texto", )" + items.at(i) + " }";
        }
        Report layout(Layout::fromJson(json + " ] } }", QStringLiteral("crPrueba")));
        layout.setDataSource({makeRow({{"Texto", QStringLiteral("Rehabilitación de vivienda unifamiliar 9999")}})});
        return layout.render().pages.first().items;
    };
    // Describes how the last box came out by font size, height and lines. Its position is left
    // out, as the same box stands 12 mm lower when another one comes before it.
    const auto lastText = [](const QList<PageItem>& items) {
        QStringList lines;
        for (const TextLine& line : items.last().lines)
            lines.append(line.text);
        return QStringLiteral("%1pt %2 mm: %3")
            .arg(items.last().font.size)
            .arg(items.last().rect.height())
            .arg(lines.join(QStringLiteral(" / ")));
    };

    const QString alone = lastText(render({measured}));
    // Guards the test itself: if both boxes came out alike, the comparison below would pass even
    // with the wrong measurement in use.
    QVERIFY2(lastText(render({before})) != alone, "the two boxes must measure differently to show anything");
    QCOMPARE(lastText(render({before, measured})), alone);
}

void TestReport::subreportsFollowTheirLink()
{
    // The two invoices differ where the form has special cases: the first has no copies, no
    // remarks and a long text that has to wrap, the second two copies, a remark and no address.
    // The second Id_Factura is the double 9.0, while its fee line has the integer 9, so the link
    // has to compare numbers and not types.
    Report invoice = report(QStringLiteral("invoice.json"),
                            {makeRow({{"Id_Factura", 7},
                                      {"NumFactura", QStringLiteral("2024/007")},
                                      {"PRYDOM", QStringLiteral(" Plaza Mayor 1 ")},
                                      {"CLIMUN", QStringLiteral("Villanueva")},
                                      {"CLIPRO", QVariant()},
                                      {"Nombres", QStringLiteral("Ana Pérez, Luis Gil")},
                                      {"Concepto",
                                       QStringLiteral("Honorarios por la redacción del proyecto básico y de ejecución "
                                                      "de vivienda unifamiliar aislada, con estudio de seguridad y "
                                                      "salud y dirección de obra hasta su terminación completa.")},
                                      {"Copias", 0},
                                      {"Observaciones", QString()},
                                      {"Total", 4840.0}}),
                             makeRow({{"Id_Factura", 9.0},
                                      {"NumFactura", QStringLiteral("2024/009")},
                                      {"PRYDOM", QVariant()},
                                      {"CLIMUN", QStringLiteral("Villanueva")},
                                      {"CLIPRO", QVariant()},
                                      {"Nombres", QStringLiteral("Ana Pérez")},
                                      {"Concepto", QStringLiteral("Certificado final de obra.")},
                                      {"Copias", 2},
                                      {"Observaciones", QStringLiteral("Urgente")},
                                      {"Total", 605.0}})});
    // Every fee line of every invoice is bound; each invoice shows its own, in their order.
    invoice.setSubreportDataSource(
        QStringLiteral("Lineas"),
        {makeRow({{"Id_Factura", 7},
                  {"Orden", 2},
                  {"Descripcion", QStringLiteral("Dirección de obra")},
                  {"Importe", 1000.0}}),
         makeRow({{"Id_Factura", 11}, {"Orden", 1}, {"Descripcion", QStringLiteral("Otra factura")}, {"Importe", 1.0}}),
         makeRow({{"Id_Factura", 7}, {"Orden", 1}, {"Descripcion", QStringLiteral("Proyecto")}, {"Importe", 3000.0}}),
         makeRow(
             {{"Id_Factura", 9}, {"Orden", 1}, {"Descripcion", QStringLiteral("Certificado")}, {"Importe", 500.0}})});
    const PageModel model = invoice.render();
    QCOMPARE(model.pages.size(), 2);
    // The line with "Orden" 2 was bound before the one with 1, yet "Proyecto" must come first. The
    // line of invoice 11, which is not among the records, must not show up on either page.
    QCOMPARE(textsOf(model.pages.at(0), QStringLiteral("Descripcion")),
             QStringList({QStringLiteral("Proyecto"), QStringLiteral("Dirección de obra")}));
    QCOMPARE(textsOf(model.pages.at(1), QStringLiteral("Descripcion")), QStringList {QStringLiteral("Certificado")});
    testsupport::compararConReferencia(DataFolder, QDir::currentPath(), QStringLiteral("invoice.txt"), model.dump());
}

void TestReport::blankFormPrintsItsFixedForm()
{
    Report blank = report(QStringLiteral("invoice.json"));
    blank.setSubreportDataSource(
        QStringLiteral("Lineas"),
        {makeRow({{"Id_Factura", 7}, {"Orden", 1}, {"Descripcion", QStringLiteral("Proyecto")}, {"Importe", 3000.0}})});
    // A report without records still gives one page, the empty form, rather than none. The fee
    // line bound above belongs to invoice 7 and has no record to attach to.
    const PageModel model = blank.render();
    QCOMPARE(model.pages.size(), 1);
    // No record: fields are empty, formatters do not run, the sub-report shows no line.
    QCOMPARE(textsOf(model.pages.first(), QStringLiteral("Arquitectos")), QStringList {QStringLiteral("Arquitecto")});
    QCOMPARE(textsOf(model.pages.first(), QStringLiteral("Descripcion")), QStringList());
    testsupport::compararConReferencia(DataFolder, QDir::currentPath(), QStringLiteral("invoice_blank.txt"),
                                       model.dump());
}

// One text of 150 paragraphs has to flow over several pages, between a fixed text above it and
// another below, without running into the footer or losing a line at a page break.
void TestReport::longTextContinuesOnNextPages()
{
    const QByteArray json = R"({
        "name": "long",
        "pageHeader": { "height": 10, "items": [
            { "type": "text", "x": 0, "y": 0, "width": 100, "height": 5, "text": "Cabecera" } ] },
        "detail": { "height": 20, "items": [
            { "type": "text", "name": "Antes", "x": 0, "y": 0, "width": 180, "height": 5, "text": "Antes" },
            { "type": "text", "name": "Texto", "x": 0, "y": 5, "width": 180, "height": 5, "field": "Texto",
              "canGrow": true },
            { "type": "text", "name": "Despues", "x": 0, "y": 12, "width": 180, "height": 5, "text": "Después" } ] },
        "pageFooter": { "height": 10, "items": [
            { "type": "text", "x": 0, "y": 0, "width": 100, "height": 5, "text": "{page}/{pages}" } ] }
    })";
    QStringList paragraphs;
    for (int i = 1; i <= 150; ++i)
        paragraphs.append(QStringLiteral("Párrafo %1 del certificado.").arg(i, 3, 10, QLatin1Char('0')));
    Report longText(Layout::fromJson(json, QStringLiteral("long")));
    longText.setDataSource({makeRow({{"Texto", paragraphs.join(u'\n')}})});
    const PageModel model = longText.render();

    QVERIFY(model.pages.size() >= 3);
    QStringList printed;
    // The lowest point the text may reach: the page height less the bottom margin of 15 and the
    // footer of 10. The layout sets no margins, so this also relies on the default one.
    const double bodyBottom = model.pageSize.height() - 15 - 10;
    for (qsizetype page = 0; page < model.pages.size(); ++page) {
        for (const PageItem& item : model.pages.at(page).items) {
            if (item.name != QLatin1String("Texto"))
                continue;
            // The small tolerance allows for rounding when many line heights are added up.
            QVERIFY2(item.rect.bottom() <= bodyBottom + 1e-6, qPrintable(QStringLiteral("page %1").arg(page + 1)));
            for (const TextLine& line : item.lines)
                printed.append(line.text);
        }
        // The page number is the last text on each page. It includes the total, which is known
        // only when all pages have been laid out.
        QCOMPARE(textsOf(model.pages.at(page)).last(), QStringLiteral("%1/%2").arg(page + 1).arg(model.pages.size()));
    }
    // Each paragraph is short enough for one line, so lines and paragraphs can be compared one to
    // one. A line dropped, repeated or out of order at a page break would show here.
    QCOMPARE(printed, paragraphs);
    QCOMPARE(textsOf(model.pages.first(), QStringLiteral("Antes")).size(), 1);
    // What lay below the text follows its last line on the last page.
    QCOMPARE(textsOf(model.pages.last(), QStringLiteral("Despues")).size(), 1);
}

// The frame height is the header of 8, 6 per row and the footer of 6. Six rows give 8 + 36 + 6 =
// 50, the height as designed, and seven give 56.
void TestReport::framedRowsContinueOnNextPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("firstFrame"); // height of the frame on page 1

    // The frame holds six rows as designed and grows with each further one; the signature block
    // moves whole to the next page when it no longer fits; past a page the rows continue.
    QTest::newRow("one row") << 1 << 1 << 50.0;
    QTest::newRow("as many as the frame holds") << 6 << 1 << 50.0;
    QTest::newRow("one more: the frame grows") << 7 << 1 << 56.0;
    // With 29 rows the frame is 188, which is 138 more than designed. "Firma" moves from 110 to
    // 248 and ends at 253, within the 257 that an A4 page leaves between margins and footer.
    QTest::newRow("the most on one page") << 29 << 1 << 188.0;
    // The frame has grown by 144, so "Firma" would end at 259 and no longer fits. "Lugar" would
    // still fit, ending at 249, but shares its "keepTogether" name and has to move along with it.
    QTest::newRow("one more: the signatures move") << 30 << 2 << 194.0;
    // The frame starts at 10 and has 247 left on the first page. The header and 39 rows take 8 +
    // 234 = 242, and one more row would need 248. The footer of the sub-report is not included, as
    // it comes after the last row.
    QTest::newRow("rows over many pages") << 200 << 6 << 242.0;
}

void TestReport::framedRowsContinueOnNextPages()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    QFETCH(double, firstFrame);
    const QByteArray json = R"({
        "name": "rows",
        "page": { "margins": { "left": 15, "top": 15, "right": 15, "bottom": 15 } },
        "detail": { "height": 120, "items": [
            { "type": "text", "name": "Titulo", "x": 0, "y": 0, "width": 180, "height": 6, "text": "Factura" },
            { "type": "subreport", "name": "Lineas", "x": 0, "y": 10, "width": 180, "height": 50, "dataSet": "Lineas",
              "frame": { "thickness": 0.3 },
              "header": { "height": 8, "items": [
                  { "type": "text", "x": 2, "y": 1.5, "width": 100, "height": 5, "text": "CONCEPTO" },
                  { "type": "line", "x1": 0, "y1": 7, "x2": 180, "y2": 7 } ] },
              "detail": { "height": 6, "items": [
                  { "type": "text", "name": "Linea", "x": 2, "y": 0.5, "width": 176, "height": 5,
                    "field": "Descripcion" } ] },
              "footer": { "height": 6, "items": [
                  { "type": "text", "name": "Cuenta", "x": 2, "y": 0.5, "width": 100, "height": 5,
                    "text": "{count} líneas" } ] } },
            { "type": "text", "name": "Total", "x": 100, "y": 64, "width": 80, "height": 5, "text": "Total" },
            { "type": "text", "name": "Lugar", "x": 0, "y": 100, "width": 80, "height": 5, "text": "Lugar",
              "keepTogether": "firma" },
            { "type": "text", "name": "Firma", "x": 100, "y": 110, "width": 80, "height": 5, "text": "Firma",
              "keepTogether": "firma" } ] },
        "pageFooter": { "height": 10, "items": [
            { "type": "text", "name": "Pagina", "x": 0, "y": 2, "width": 180, "height": 5, "text": "{page}/{pages}" } ] }
    })";
    testsupport::FilasEsperadas expected {
        QStringLiteral("Linea"),
        {},
        QStringLiteral("CONCEPTO"),
        true,
        {QStringLiteral("Cuenta"), QStringLiteral("Total"), QStringLiteral("Lugar"), QStringLiteral("Firma")}};
    Rows lines;
    for (int i = 1; i <= rows; ++i) {
        // The expected text and the data row use the same string. The number is padded to three
        // digits, so "Línea 002" is not found inside another row's text.
        expected.textos.append(QStringLiteral("Línea %1").arg(i, 3, 10, QLatin1Char('0')));
        lines.append(makeRow({{"Descripcion", expected.textos.last()}}));
    }
    Report framed(Layout::fromJson(json, QStringLiteral("rows")));
    // One record without columns: the main band uses fixed texts and needs no data, but there has
    // to be a record for it to print.
    framed.setDataSource({makeRow({})});
    framed.setSubreportDataSource(QStringLiteral("Lineas"), lines);
    const PageModel model = framed.render();

    QCOMPARE(model.pages.size(), pages);
    // Returns a description of the first thing wrong with the rows over the pages, or an empty
    // text if they are as expected.
    const QString fault = testsupport::faltaEnPaginas(model, QMarginsF(15, 15, 15, 15), expected);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The layout has no box item of its own, so the first box on the page is the frame of the
    // sub-report.
    const auto frame = std::find_if(model.pages.first().items.cbegin(), model.pages.first().items.cend(),
                                    [](const PageItem& item) { return item.kind == PageItem::Kind::Box; });
    QVERIFY(frame != model.pages.first().items.cend());
    QCOMPARE(frame->rect.height(), firstFrame);
    const double footerTop = model.pageSize.height() - 15 - 10;
    for (qsizetype page = 0; page < model.pages.size(); ++page) {
        for (const PageItem& item : model.pages.at(page).items) {
            // The page number lies in the footer and is the one item allowed below this limit. For
            // a drawn line the lower end is held in "line" and not in "rect", so both are checked.
            if (item.name != QLatin1String("Pagina"))
                QVERIFY2(item.rect.bottom() <= footerTop + 1e-6 && item.line.y2() <= footerTop + 1e-6,
                         qPrintable(QStringLiteral("page %1: %2").arg(page + 1).arg(item.name)));
        }
    }
    // The signatures go together.
    QCOMPARE(textsOf(model.pages.last(), QStringLiteral("Lugar")).size(), 1);
    QCOMPARE(textsOf(model.pages.last(), QStringLiteral("Firma")).size(), 1);
    QStringList count;
    for (const Page& page : model.pages)
        count += textsOf(page, QStringLiteral("Cuenta"));
    // The count is printed once in the whole report, not once per page, and covers all the rows:
    // 200 rows give "200 líneas".
    QCOMPARE(count, QStringList {QStringLiteral("%1 líneas").arg(rows)});
}

// One value goes through two different rules: "Marca" needs a value that is not empty and "Cuenta"
// one that is not zero. Zero is not empty, and empty is not zero, so each rule can hide its item
// while the other shows.
void TestReport::visibility_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("shown");

    const QStringList both = {QStringLiteral("Marca"), QStringLiteral("Cuenta")};
    QTest::newRow("Null: no mark, count shown") << QVariant() << QStringList {QStringLiteral("Cuenta")};
    QTest::newRow("empty text: no mark, count shown") << QVariant(QString()) << QStringList {QStringLiteral("Cuenta")};
    // A blank is a character, so the mark prints. It is no number either, so the condition does
    // not take it for zero.
    QTest::newRow("a blank is not empty") << QVariant(QStringLiteral(" ")) << both;
    QTest::newRow("text: both") << QVariant(QStringLiteral("X")) << both;
    QTest::newRow("number zero: count hidden") << QVariant(0) << QStringList {QStringLiteral("Marca")};
    QTest::newRow("text 00: count hidden") << QVariant(QStringLiteral("00")) << QStringList {QStringLiteral("Marca")};
    QTest::newRow("number two: both") << QVariant(2) << both;
}

void TestReport::visibility()
{
    QFETCH(QVariant, value);
    QFETCH(QStringList, shown);
    // The third item, "Nunca", is always hidden and appears in none of the expected lists, so each
    // row also checks that it stays out of the page.
    const QByteArray json = R"({
        "detail": { "height": 5, "items": [
            { "type": "text", "name": "Marca", "x": 0, "y": 0, "width": 10, "height": 5, "text": "X",
              "showIfNotEmpty": "Copias" },
            { "type": "text", "name": "Cuenta", "x": 20, "y": 0, "width": 10, "height": 5, "field": "Copias",
              "showIf": "copiasNoCero" },
            { "type": "box", "name": "Nunca", "x": 0, "y": 0, "width": 10, "height": 5, "hidden": true } ] }
    })";
    Report visibility(Layout::fromJson(json, QStringLiteral("visibility")));
    visibility.setFormatters(m_formatters);
    visibility.setDataSource({makeRow({{"Copias", value}})});
    QCOMPARE(namesOf(visibility.render().pages.first()), shown);
}

// The formatter returns no value for a Null or a blank, and the item then prints its own
// "Arquitecto". In the other rows the text from the formatter replaces it.
void TestReport::formatterMayKeepDesignText_data()
{
    QTest::addColumn<QVariant>("names");
    QTest::addColumn<QString>("text");

    QTest::newRow("Null keeps the design text") << QVariant() << QStringLiteral("Arquitecto");
    QTest::newRow("blank keeps the design text") << QVariant(QStringLiteral("  ")) << QStringLiteral("Arquitecto");
    QTest::newRow("one name") << QVariant(QStringLiteral("Ana Pérez")) << QStringLiteral("Ana Pérez, Arquitecto");
    QTest::newRow("two names") << QVariant(QStringLiteral("Ana Pérez, Luis Gil"))
                               << QStringLiteral("Ana Pérez, Luis Gil, Arquitectos");
}

void TestReport::formatterMayKeepDesignText()
{
    QFETCH(QVariant, names);
    QFETCH(QString, text);
    const QByteArray json = R"({
        "detail": { "height": 5, "items": [
            { "type": "text", "name": "Nombres", "x": 0, "y": 0, "width": 180, "height": 5,
              "formatter": "arquitectos", "text": "Arquitecto" } ] }
    })";
    Report named(Layout::fromJson(json, QStringLiteral("names")));
    named.setFormatters(m_formatters);
    named.setDataSource({makeRow({{"Nombres", names}})});
    QCOMPARE(textsOf(named.render().pages.first(), QStringLiteral("Nombres")), QStringList {text});
}

// Each row breaks one rule of the layout format. The fragment is the part of the message that
// leads to the mistake, often with the path to the property, such as "detail.items[0].heigth".
void TestReport::malformedLayout_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("fragment");

    // Puts a single item in an otherwise valid layout, so that the item is the only possible cause
    // of the error and its path is always "detail.items[0]".
    const auto detail = [](const char* item) {
        return QByteArray(R"({ "detail": { "height": 5, "items": [ )") + item + " ] } }";
    };
    QTest::newRow("not JSON") << QByteArray("{ \"detail\": ") << QStringLiteral("not valid JSON");
    QTest::newRow("a list at the top") << QByteArray("[]") << QStringLiteral("top level must be an object");
    QTest::newRow("misspelt band") << QByteArray(R"({ "detial": { "height": 5 } })")
                                   << QStringLiteral("detial: unknown property");
    // The height is misspelt and so also missing, but the message has to name the word actually
    // written, which is what the author of a layout can search for.
    QTest::newRow("misspelt item property") << detail(R"({ "type": "text", "x": 0, "y": 0, "width": 5, "heigth": 5 })")
                                            << QStringLiteral("detail.items[0].heigth: unknown property");
    QTest::newRow("item without type") << detail(R"({ "x": 0, "y": 0 })") << QStringLiteral("type: missing");
    QTest::newRow("unknown item type") << detail(R"({ "type": "txt", "x": 0, "y": 0 })")
                                       << QStringLiteral("\"txt\" is not one of");
    QTest::newRow("negative height") << QByteArray(R"({ "detail": { "height": -5 } })")
                                     << QStringLiteral("detail.height: must not be negative");
    QTest::newRow("band without height") << QByteArray(R"({ "detail": { } })")
                                         << QStringLiteral("detail.height: missing");
    QTest::newRow("size as text") << detail(R"({ "type": "box", "x": 0, "y": 0, "width": "5", "height": 5 })")
                                  << QStringLiteral("width: expected a number");
    QTest::newRow("field and formatter") << detail(
        R"({ "type": "text", "x": 0, "y": 0, "width": 5, "height": 5, "field": "A", "formatter": "b" })")
                                         << QStringLiteral("either \"field\" or \"formatter\"");
    QTest::newRow("format without field")
        << detail(R"({ "type": "text", "x": 0, "y": 0, "width": 5, "height": 5, "text": "A", "format": "money" })")
        << QStringLiteral("\"format\" applies to a \"field\" only");
    QTest::newRow("bad colour") << detail(
        R"({ "type": "box", "x": 0, "y": 0, "width": 5, "height": 5, "fill": "#zz" })")
                                << QStringLiteral("\"#zz\" is not a colour");
    QTest::newRow("bad alignment") << detail(
        R"({ "type": "text", "x": 0, "y": 0, "width": 5, "height": 5, "align": "middle" })")
                                   << QStringLiteral("\"middle\" is not one of left, center, right, justify");
    QTest::newRow("sub-report without detail")
        << detail(R"({ "type": "subreport", "x": 0, "y": 0, "dataSet": "Lineas" })")
        << QStringLiteral("detail.items[0].detail: missing");
    // A frame is drawn around the rows, so its width cannot be left open. The sub-report without a
    // frame above is not asked for one.
    QTest::newRow("framed sub-report without width")
        << detail(R"({ "type": "subreport", "x": 0, "y": 0, "dataSet": "Lineas", "frame": { "thickness": 0.3 },
            "detail": { "height": 5 } })")
        << QStringLiteral("detail.items[0].width: a framed sub-report needs a width");
    QTest::newRow("misspelt frame property")
        << detail(R"({ "type": "subreport", "x": 0, "y": 0, "width": 50, "dataSet": "Lineas", "frame": { "grosor": 1 },
            "detail": { "height": 5 } })")
        << QStringLiteral("detail.items[0].frame.grosor: unknown property");
    QTest::newRow("paper other than A4") << QByteArray(R"({ "page": { "size": "A3" } })")
                                         << QStringLiteral("only A4 is supported");
    // The two margins add up to 300 mm and an A4 page is 297 mm high. Each value is valid by
    // itself, so the check has to look at them together.
    QTest::newRow("margins leave no body")
        << QByteArray(R"({ "page": { "margins": { "top": 150, "bottom": 150 } } })") << QStringLiteral("no room");
}

void TestReport::malformedLayout()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, fragment);
    try {
        Layout::fromJson(json, QStringLiteral("crPrueba"));
        // Reached if no error was thrown. Without it, a layout accepted by mistake would pass the
        // test in silence.
        QFAIL("the layout was accepted");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), InvalidLayout);
        QVERIFY2(error.description().contains(fragment), qPrintable(error.description()));
        // The name comes from the argument of fromJson(), as these layouts do not give one. It has
        // to be there even if the JSON cannot be read at all.
        QVERIFY2(error.description().startsWith(QStringLiteral("Layout \"crPrueba\"")),
                 qPrintable(error.description()));
    }
}

// These layouts are well formed and load without complaint. What is wrong appears only when they
// meet the data, the registered functions or the picture they name.
void TestReport::renderFault_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("field the data lack") << QByteArray(R"({ "type": "text", "x": 0, "y": 0, "width": 5, "height": 5,
        "field": "Falta" })") << QStringLiteral("field \"Falta\" is not in the report's data");
    // The field is checked even though the item never prints, so a wrong name does not stay
    // unnoticed until someone shows the item.
    QTest::newRow("hidden item naming a missing field") << QByteArray(
        R"({ "type": "text", "x": 0, "y": 0, "width": 5, "height": 5, "field": "Falta", "hidden": true })")
                                                        << QStringLiteral("field \"Falta\"");
    QTest::newRow("format not registered") << QByteArray(R"({ "type": "text", "x": 0, "y": 0, "width": 5, "height": 5,
        "field": "Campo", "format": "#,##0.0000" })")
                                           << QStringLiteral("format \"#,##0.0000\" is not registered");
    QTest::newRow("formatter not registered") << QByteArray(R"({ "type": "text", "x": 0, "y": 0, "width": 5,
        "height": 5, "formatter": "falta" })") << QStringLiteral("formatter \"falta\" is not registered");
    QTest::newRow("condition not registered") << QByteArray(R"({ "type": "box", "x": 0, "y": 0, "width": 5,
        "height": 5, "showIf": "falta" })") << QStringLiteral("condition \"falta\" is not registered");
    QTest::newRow("picture that cannot be read") << QByteArray(R"({ "type": "picture", "x": 0, "y": 0, "width": 5,
        "height": 5, "source": ":/informes/falta.png" })")
                                                 << QStringLiteral("picture \":/informes/falta.png\"");
    // The link matches, since both the record and the sub-report row have 1 in "Campo". There is a
    // row to print, and it lacks "Importe". The message names the data set, to tell this from a
    // field missing in the main data.
    QTest::newRow("sub-report field its data set lacks")
        << QByteArray(R"({ "type": "subreport", "x": 0, "y": 0, "dataSet": "Lineas", "link": { "field": "Campo" },
            "detail": { "height": 5, "items": [ { "type": "text", "x": 0, "y": 0, "width": 5, "height": 5,
            "field": "Importe" } ] } })")
        << QStringLiteral("field \"Importe\" is not in data set \"Lineas\"");
}

void TestReport::renderFault()
{
    QFETCH(QByteArray, item);
    QFETCH(QString, fragment);
    // Loading is outside the try block on purpose of the check: an error thrown here is not taken
    // for the expected one, which must come from render().
    Report faulty(Layout::fromJson(R"({ "name": "crPrueba", "detail": { "height": 5, "items": [ )" + item + " ] } }",
                                   QStringLiteral("crPrueba")));
    faulty.setFormatters(m_formatters);
    faulty.setDataSource({makeRow({{"Campo", 1}})});
    faulty.setSubreportDataSource(QStringLiteral("Lineas"), {makeRow({{"Campo", 1}})});
    try {
        faulty.render();
        QFAIL("the report rendered");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), InvalidLayout);
        QVERIFY2(error.description().contains(fragment), qPrintable(error.description()));
    }
}

// A layout is asked for by its bare name. The message for a missing one shows where it is looked
// up: under ":/informes/", with ".json" added.
void TestReport::layoutsLoadFromResources()
{
    const Layout layout = Layout::fromResource(QStringLiteral("fixture"));
    QCOMPARE(layout.name, QStringLiteral("fixture"));
    QCOMPARE(layout.detail.items.size(), 1);
    try {
        Layout::fromResource(QStringLiteral("crNoExiste"));
        QFAIL("a missing layout loaded");
    } catch (const platform::Error& error) {
        // A layout that is not there has a different error number from one that is there but
        // faulty, so a caller can tell the two apart.
        QCOMPARE(error.number(), platform::errors::FileNotFound);
        QVERIFY2(error.description().contains(QStringLiteral(":/informes/crNoExiste.json")),
                 qPrintable(error.description()));
    }
}

// Starts a GUI application where the Gui module is in use, unlike the guiless variant. Qt needs
// one before fonts can be used, and these tests depend on measured text.
QTEST_MAIN(TestReport)
