#include "tests/platform/report/tst_report.h"

#include <QRegularExpression>

using namespace reporttests;

// Continuation sheets: the heading that says whose a sheet is, on the pages a record runs over
// and on the sheet that carries on what a box could not hold.

void TestReport::continuationSheetsSayWhoseTheyAre_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");

    // The heading of the sheets after the first takes none of the first page's room.
    QTest::newRow("one row") << 1 << 1;
    QTest::newRow("the most on one page") << 23 << 1;
    QTest::newRow("one more") << 24 << 2;
    QTest::newRow("rows over many pages") << 200 << 9;
}

// From page 2 on a sheet carries its heading with the record's identity; "Página N de M" prints on
// every page of a report of several and on none of a report of one.
void TestReport::continuationSheetsSayWhoseTheyAre()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    const QByteArray json = R"({
        "name": "sheets",
        "page": { "margins": { "left": 15, "top": 15, "right": 15, "bottom": 15 } },
        "continuationHeader": { "height": 12, "items": [
            { "type": "text", "name": "Continuacion", "x": 0, "y": 0, "width": 100, "height": 5, "field": "Numero" },
            { "type": "text", "name": "Pagina", "x": 120, "y": 0, "width": 60, "height": 5,
              "text": "Página {page} de {pages}" } ] },
        "detail": { "height": 80, "items": [
            { "type": "text", "name": "Titulo", "x": 0, "y": 0, "width": 100, "height": 6, "text": "Factura" },
            { "type": "text", "name": "Pagina", "x": 120, "y": 0, "width": 60, "height": 6,
              "text": "Página {page} de {pages}", "severalPagesOnly": true },
            { "type": "subreport", "name": "Lineas", "x": 0, "y": 10, "width": 180, "height": 50, "dataSet": "Lineas",
              "frame": { "thickness": 0.3 },
              "header": { "height": 8, "items": [
                  { "type": "text", "x": 2, "y": 1.5, "width": 100, "height": 5, "text": "CONCEPTO" } ] },
              "detail": { "height": 10, "items": [
                  { "type": "text", "name": "Linea", "x": 2, "y": 0.5, "width": 176, "height": 5,
                    "field": "Descripcion" } ] } },
            { "type": "text", "name": "Firma", "x": 100, "y": 70, "width": 80, "height": 5, "text": "Firma" } ] }
    })";
    testsupport::FilasEsperadas expected {
        QStringLiteral("Linea"), {}, QStringLiteral("CONCEPTO"), true, {QStringLiteral("Firma")}};
    Rows lines;
    for (int i = 1; i <= rows; ++i) {
        expected.textos.append(QStringLiteral("Línea %1").arg(i, 3, 10, QLatin1Char('0')));
        lines.append(makeRow({{"Descripcion", expected.textos.last()}}));
    }
    Report sheets(Layout::fromJson(json, QStringLiteral("sheets")));
    sheets.setDataSource({makeRow({{"Numero", QStringLiteral("F-17")}})});
    sheets.setSubreportDataSource(QStringLiteral("Lineas"), lines);
    const PageModel model = sheets.render();

    QCOMPARE(model.pages.size(), pages);
    const QString fault = testsupport::faltaEnPaginas(model, QMarginsF(15, 15, 15, 15), expected);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    for (qsizetype page = 0; page < model.pages.size(); ++page) {
        const QStringList number
            = pages == 1 ? QStringList() : QStringList {QStringLiteral("Página %1 de %2").arg(page + 1).arg(pages)};
        QCOMPARE(textsOf(model.pages.at(page), QStringLiteral("Pagina")), number);
        const QStringList heading = page == 0 ? QStringList() : QStringList {QStringLiteral("F-17")};
        QCOMPARE(textsOf(model.pages.at(page), QStringLiteral("Continuacion")), heading);
    }
}

// A text that its box does not hold even at 5 points continues on a sheet of its own right after
// its record's pages: under the continuation heading, which says whose the sheet is, and the box's
// caption; the next record starts a page of its own again, without that heading.
void TestReport::textBeyondItsBoxContinuesOnASheet_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("sheets"); // of the first record's continuation

    QTest::newRow("fits its box") << 4 << 0;
    QTest::newRow("fits at 5 points") << 25 << 0;
    QTest::newRow("a continuation sheet") << 400 << 1;
    QTest::newRow("several continuation sheets") << 1500 << 3;
}

void TestReport::textBeyondItsBoxContinuesOnASheet()
{
    QFETCH(int, words);
    QFETCH(int, sheets);
    const QByteArray json = R"json({
        "name": "forms",
        "page": { "margins": { "left": 15, "top": 15, "right": 15, "bottom": 15 } },
        "continuationHeader": { "height": 12, "items": [
            { "type": "text", "name": "Continuacion", "x": 0, "y": 0, "width": 100, "height": 5, "field": "Numero" } ] },
        "detail": { "height": 60, "newPageAfter": true, "items": [
            { "type": "text", "name": "Obra", "label": "Obra (continuación)", "x": 0, "y": 0, "width": 80,
              "height": 9, "field": "Obra", "wrap": true },
            { "type": "text", "name": "Debajo", "x": 0, "y": 10, "width": 80, "height": 5, "text": "Lugar" } ] }
    })json";
    QStringList text;
    for (int i = 0; i < words; ++i)
        text.append(QStringLiteral("palabra%1").arg(i));
    Report forms(Layout::fromJson(json, QStringLiteral("forms")));
    forms.setDataSource({makeRow({{"Numero", QStringLiteral("F-1")}, {"Obra", text.join(u' ')}}),
                         makeRow({{"Numero", QStringLiteral("F-2")}, {"Obra", QStringLiteral("Corta")}})});
    const PageModel model = forms.render();

    QCOMPARE(model.pages.size(), 2 + sheets);
    QStringList printed;
    for (qsizetype page = 0; page < model.pages.size(); ++page) {
        const bool continuation = page > 0 && page <= sheets;
        QCOMPARE(textsOf(model.pages.at(page), QStringLiteral("Continuacion")),
                 continuation ? QStringList {QStringLiteral("F-1")} : QStringList());
        QCOMPARE(textsOf(model.pages.at(page), QStringLiteral("Continuacion_Casilla")),
                 page == 1 && sheets > 0 ? QStringList {QStringLiteral("Obra (continuación)")} : QStringList());
        QCOMPARE(textsOf(model.pages.at(page), QStringLiteral("Debajo")).size(), continuation ? 0 : 1);
        if (page <= sheets)
            printed += textsOf(model.pages.at(page), QStringLiteral("Obra"));
        for (const PageItem& item : model.pages.at(page).items) {
            QVERIFY(item.font.size >= 5.0);
            // Nothing printed below the box on the form itself.
            if (!continuation && item.name == QLatin1String("Obra"))
                QVERIFY(item.lines.size() * item.lineHeight <= item.rect.height() + 1e-6);
        }
    }
    QCOMPARE(printed.join(u' ').split(QRegularExpression(QStringLiteral("\\s+"))), text);
    QCOMPARE(textsOf(model.pages.last(), QStringLiteral("Obra")), QStringList {QStringLiteral("Corta")});
}

// A band that prints on every page has no sheet to continue on: what its box cannot hold at 5
// points goes on below the box, whole, and no continuation sheet is added.
void TestReport::pageBandsKeepTheirTextsWhole()
{
    const QByteArray json = R"json({
        "name": "footer",
        "page": { "margins": { "left": 15, "top": 15, "right": 15, "bottom": 15 } },
        "detail": { "height": 10, "items": [
            { "type": "text", "name": "Numero", "x": 0, "y": 0, "width": 80, "height": 5, "field": "Numero" } ] },
        "pageFooter": { "height": 10, "items": [
            { "type": "text", "name": "Pie", "x": 0, "y": 0, "width": 80, "height": 5, "field": "Pie", "wrap": true } ] }
    })json";
    QStringList text;
    for (int i = 0; i < 200; ++i)
        text.append(QStringLiteral("palabra%1").arg(i));
    Report footer(Layout::fromJson(json, QStringLiteral("footer")));
    footer.setDataSource({makeRow({{"Numero", QStringLiteral("F-1")}, {"Pie", text.join(u' ')}})});
    const PageModel model = footer.render();
    QCOMPARE(model.pages.size(), 1);
    QCOMPARE(textsOf(model.pages.first(), QStringLiteral("Pie"))
                 .join(u' ')
                 .split(QRegularExpression(QStringLiteral("\\s+"))),
             text);
    QVERIFY(textsOf(model.pages.first(), QStringLiteral("Continuacion_Casilla")).isEmpty());
}
