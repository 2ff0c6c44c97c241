#include "platform/core/error.h"
#include "platform/report/pagepainter.h"
#include "platform/report/preview/reportpreviewwindow.h"
#include "platform/report/report.h"
#include "tests/support/gui.h"
#include "tests/support/referencia.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/textopdf.h"

#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using platform::db::Row;
using platform::db::Rows;
using namespace platform::report;

namespace {

const QString DataFolder = QStringLiteral(PLANORA_REPORT_TEST_DATA);

Row makeRow(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    Row row;
    for (const auto& [column, value] : values)
        row.append(QString::fromUtf8(column), value);
    return row;
}

// "#,##0.00" with a decimal comma, as the program's own format writes money.
QString money(const QVariant& value)
{
    const QString digits = QString::number(std::abs(value.toDouble()), 'f', 2);
    QString whole = digits.left(digits.size() - 3);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u'.');
    return (value.toDouble() < 0 ? QStringLiteral("-") : QString()) + whole + u',' + digits.right(2);
}

Layout fixture(const QString& name)
{
    return Layout::load(DataFolder + u'/' + name);
}

QStringList textsOf(const Page& page, const QString& name = {})
{
    QStringList texts;
    for (const PageItem& item : page.items) {
        if (item.kind != PageItem::Kind::Text || (!name.isEmpty() && item.name != name))
            continue;
        QStringList lines;
        for (const TextLine& line : item.lines)
            lines.append(line.text);
        texts.append(lines.join(u'\n'));
    }
    return texts;
}

QStringList namesOf(const Page& page)
{
    QStringList names;
    for (const PageItem& item : page.items) {
        if (!item.name.isEmpty())
            names.append(item.name);
    }
    return names;
}

QByteArray fileStart(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

// A text item 120 mm wide of one line per line of value, the last ending its paragraph.
PageItem textItem(const QString& value, double top, HAlign align, Font font = {})
{
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = QRectF(20, top, 120, 5);
    item.lineHeight = 4.5;
    item.font = font;
    item.align = align;
    for (const QString& line : value.split(u'\n'))
        item.lines.append({line, false});
    item.lines.last().endsParagraph = true;
    return item;
}

// A paint device that keeps what is drawn on it: the texts, and how many outlines.
class DrawingRecorder final : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QStringList& texts() const { return m_engine.texts; }
    int outlines() const { return m_engine.outlines; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 2100;
        case PdmHeight:
            return 2970;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 254;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return QPaintDevice::metric(metric);
    }

private:
    struct Engine final : QPaintEngine
    {
        Engine()
            : QPaintEngine(AllFeatures)
        { }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawPath(const QPainterPath&) override { ++outlines; }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++outlines; }
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts.append(item.text()); }
        Type type() const override { return User; }

        QStringList texts;
        int outlines = 0;
    };
    mutable Engine m_engine;
};

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void listingFlowsOverPages();
    void groupsOpenAndClose();
    void groupHeadingRepeatsOnContinuationPages();
    void fixedTextNeverCutsAValue_data();
    void fixedTextNeverCutsAValue();
    void fitGroupPrintsAtOneSize_data();
    void fitGroupPrintsAtOneSize();
    void textMeasuresAloneWhateverCameBefore_data();
    void textMeasuresAloneWhateverCameBefore();
    void subreportsFollowTheirLink();
    void blankFormPrintsItsFixedForm();
    void longTextContinuesOnNextPages();
    void visibility_data();
    void visibility();
    void formatterMayKeepDesignText_data();
    void formatterMayKeepDesignText();
    void malformedLayout_data();
    void malformedLayout();
    void renderFault_data();
    void renderFault();
    void layoutsLoadFromResources();

    void pdfExport();
    void pdfExportFailureLeavesNoFile();
    void pdfDrawsEveryKindOfText();
    void painterScalesMillimetres();
    void previewPageKeepsTextsNotOutlines();

    void previewNavigatesPages();
    void previewPrintsThroughDialogs_data();
    void previewPrintsThroughDialogs();
    void previewExportsPdf_data();
    void previewExportsPdf();
    void previewShowsTopOfFirstPage();
    void previewSignalsClosing();

private:
    Report report(const QString& layoutFile, Rows rows = {}) const;
    Rows clients() const;

    FormatterRegistry m_formatters;
};

void TestReport::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    m_formatters.addFormat(QStringLiteral("money"), money);
    // The location line of a form: trimmed parts joined by " - ", a Null part left out.
    m_formatters.addFormatter(QStringLiteral("ubicacion"), [](const Row& row) -> std::optional<QString> {
        QString line = row.text(QStringLiteral("PRYDOM")).trimmed();
        for (const char* column : {"CLIMUN", "CLIPRO"}) {
            if (!row.isNull(QString::fromLatin1(column)))
                line += QStringLiteral(" - ") + row.text(QString::fromLatin1(column)).trimmed();
        }
        return line.trimmed() == QLatin1String("-") || line.trimmed() == QLatin1String("--") ? QString() : line;
    });
    // Names with a suffix; no names keeps the text the layout gives the item.
    m_formatters.addFormatter(QStringLiteral("arquitectos"), [](const Row& row) -> std::optional<QString> {
        const QString names = row.text(QStringLiteral("Nombres"));
        if (names.trimmed().isEmpty())
            return std::nullopt;
        return names + (names.contains(u',') ? QStringLiteral(", Arquitectos") : QStringLiteral(", Arquitecto"));
    });
    // A copy count of zero does not print; an empty one prints as nothing anyway.
    m_formatters.addCondition(QStringLiteral("copiasNoCero"), [](const Row& row) {
        bool number = false;
        const double copies = row.text(QStringLiteral("Copias")).toDouble(&number);
        return !(number && copies == 0);
    });
}

Report TestReport::report(const QString& layoutFile, Rows rows) const
{
    Report result(fixture(layoutFile));
    result.setFormatters(m_formatters);
    result.setPrintDate(QDate(2024, 3, 15));
    result.setDataSource(std::move(rows));
    return result;
}

Rows TestReport::clients() const
{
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
        const int k = (i * 37) % 60;
        rows.append(makeRow({{"Ape_Cli", surnames.at(k / 3)},
                             {"Nombre_Cli", names.at(k % 3)},
                             {"Municipio_Cli", k == 7 ? QVariant() : QVariant(QStringLiteral("Municipio %1").arg(k))},
                             {"Importe", k == 11 ? QVariant() : QVariant(k * 1234.5)}}));
    }
    return rows;
}

void TestReport::listingFlowsOverPages()
{
    const PageModel model = report(QStringLiteral("listing.json"), clients()).render();
    QCOMPARE(model.pages.size(), 3);
    testsupport::compararConReferencia(DataFolder, QDir::currentPath(), QStringLiteral("listing.txt"), model.dump());
}

void TestReport::groupsOpenAndClose()
{
    Rows rows;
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
    QCOMPARE(model.pages.at(1).items.first().lines.first().text, QStringLiteral("Provincia:"));
    QCOMPARE(model.pages.at(1).items.first().rect.top(), 15.0 + 2.0);
}

void TestReport::fixedTextNeverCutsAValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("largestSize");
    QTest::addColumn<double>("smallestSize");
    QTest::addColumn<int>("lines");

    QTest::newRow("fits at the design size") << "Pérez" << 10.0 << 10.0 << 1;
    QTest::newRow("a little too wide: a smaller font")
        << QString(45, u'M').left(30) + QStringLiteral("ez") << 9.5 << 6.0 << 1;
    QTest::newRow("too wide at the floor: wraps inside the box")
        << QStringLiteral("Fernández de la Vega y Martínez de Irujo, Ayuntamiento de San Sebastián de los Reyes") << 6.0
        << 6.0 << 2;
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
    const auto items = model.pages.first().items;
    const auto item = std::find_if(items.cbegin(), items.cend(),
                                   [](const PageItem& i) { return i.name == QLatin1String("Apellidos"); });
    QVERIFY(item != items.cend());
    QVERIFY2(item->font.size <= largestSize && item->font.size >= smallestSize,
             qPrintable(QString::number(item->font.size)));
    QCOMPARE(item->lines.size(), lines);
    QStringList texts;
    for (const TextLine& line : item->lines)
        texts.append(line.text);
    QCOMPARE(texts.join(u' '), value);
    // The box stays as designed.
    QCOMPARE(item->rect.width(), 80.0);
    QCOMPARE(item->rect.height(), 5.0);
}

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
    QTest::newRow("one long: it wraps in two lines at 7 points and every row takes 7 points")
        << QStringList {shortUse, QStringLiteral("Viviendas unifamiliares en manzana cerrada")} << 7.0 << 7.0
        << QList<int> {1, 2};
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
        json += QByteArray(i > 0 ? ", " : "") + R"({ "type": "text", "name": "Uso)" + QByteArray::number(i)
            + R"(", "x": 0, "y": )" + QByteArray::number(i * 6.5) + R"(, "width": 36, "height": 5.8, "field": "Uso)"
            + QByteArray::number(i) + R"(", "wrap": true, "fitGroup": "usos" })";
        row.append(QStringLiteral("Uso%1").arg(i), values.at(i));
    }
    Report layout(Layout::fromJson(json + " ] } }", QStringLiteral("crPrueba")));
    layout.setDataSource({row});
    const QList<PageItem> items = layout.render().pages.first().items;
    QCOMPARE(items.size(), values.size());
    const double size = items.first().font.size;
    QVERIFY2(size <= largestSize && size >= smallestSize, qPrintable(QString::number(size)));
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i).font.size, size);
        QCOMPARE(items.at(i).lines.size(), lines.at(i));
        QStringList texts;
        for (const TextLine& line : items.at(i).lines)
            texts.append(line.text);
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
    QVERIFY2(lastText(render({before})) != alone, "the two boxes must measure differently to show anything");
    QCOMPARE(lastText(render({before, measured})), alone);
}

void TestReport::subreportsFollowTheirLink()
{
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
    const PageModel model = blank.render();
    QCOMPARE(model.pages.size(), 1);
    // No record: fields are empty, formatters do not run, the sub-report shows no line.
    QCOMPARE(textsOf(model.pages.first(), QStringLiteral("Arquitectos")), QStringList {QStringLiteral("Arquitecto")});
    QCOMPARE(textsOf(model.pages.first(), QStringLiteral("Descripcion")), QStringList());
    testsupport::compararConReferencia(DataFolder, QDir::currentPath(), QStringLiteral("invoice_blank.txt"),
                                       model.dump());
}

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
    const double bodyBottom = model.pageSize.height() - 15 - 10;
    for (qsizetype page = 0; page < model.pages.size(); ++page) {
        for (const PageItem& item : model.pages.at(page).items) {
            if (item.name != QLatin1String("Texto"))
                continue;
            QVERIFY2(item.rect.bottom() <= bodyBottom + 1e-6, qPrintable(QStringLiteral("page %1").arg(page + 1)));
            for (const TextLine& line : item.lines)
                printed.append(line.text);
        }
        QCOMPARE(textsOf(model.pages.at(page)).last(), QStringLiteral("%1/%2").arg(page + 1).arg(model.pages.size()));
    }
    QCOMPARE(printed, paragraphs);
    QCOMPARE(textsOf(model.pages.first(), QStringLiteral("Antes")).size(), 1);
    // What lay below the text follows its last line on the last page.
    QCOMPARE(textsOf(model.pages.last(), QStringLiteral("Despues")).size(), 1);
}

void TestReport::visibility_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("shown");

    const QStringList both = {QStringLiteral("Marca"), QStringLiteral("Cuenta")};
    QTest::newRow("Null: no mark, count shown") << QVariant() << QStringList {QStringLiteral("Cuenta")};
    QTest::newRow("empty text: no mark, count shown") << QVariant(QString()) << QStringList {QStringLiteral("Cuenta")};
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

void TestReport::malformedLayout_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("fragment");

    const auto detail = [](const char* item) {
        return QByteArray(R"({ "detail": { "height": 5, "items": [ )") + item + " ] } }";
    };
    QTest::newRow("not JSON") << QByteArray("{ \"detail\": ") << QStringLiteral("not valid JSON");
    QTest::newRow("a list at the top") << QByteArray("[]") << QStringLiteral("top level must be an object");
    QTest::newRow("misspelt band") << QByteArray(R"({ "detial": { "height": 5 } })")
                                   << QStringLiteral("detial: unknown property");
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
    QTest::newRow("paper other than A4") << QByteArray(R"({ "page": { "size": "A3" } })")
                                         << QStringLiteral("only A4 is supported");
    QTest::newRow("margins leave no body")
        << QByteArray(R"({ "page": { "margins": { "top": 150, "bottom": 150 } } })") << QStringLiteral("no room");
}

void TestReport::malformedLayout()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, fragment);
    try {
        Layout::fromJson(json, QStringLiteral("crPrueba"));
        QFAIL("the layout was accepted");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), InvalidLayout);
        QVERIFY2(error.description().contains(fragment), qPrintable(error.description()));
        QVERIFY2(error.description().startsWith(QStringLiteral("Layout \"crPrueba\"")),
                 qPrintable(error.description()));
    }
}

void TestReport::renderFault_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("field the data lack") << QByteArray(R"({ "type": "text", "x": 0, "y": 0, "width": 5, "height": 5,
        "field": "Falta" })") << QStringLiteral("field \"Falta\" is not in the report's data");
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

void TestReport::layoutsLoadFromResources()
{
    const Layout layout = Layout::fromResource(QStringLiteral("fixture"));
    QCOMPARE(layout.name, QStringLiteral("fixture"));
    QCOMPARE(layout.detail.items.size(), 1);
    try {
        Layout::fromResource(QStringLiteral("crNoExiste"));
        QFAIL("a missing layout loaded");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), platform::errors::FileNotFound);
        QVERIFY2(error.description().contains(QStringLiteral(":/informes/crNoExiste.json")),
                 qPrintable(error.description()));
    }
}

void TestReport::pdfExport()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ListadoDeClientes.pdf"));
    exportPdf(report(QStringLiteral("listing.json"), clients()).render(), path, QStringLiteral("Clientes"));
    QCOMPARE(fileStart(path, 5), QByteArray("%PDF-"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("ListadoDeClientes.pdf")});

    const testsupport::TextoPdf lectura = testsupport::leerTextoPdf(path, {QStringLiteral("-layout")});
    QVERIFY2(lectura.leido, qPrintable(lectura.error));
    const QString& text = lectura.texto;
    for (const QString& expected :
         {QStringLiteral("Listado de clientes"), QStringLiteral("Fecha: 15/03/2024"), QStringLiteral("Álvarez"),
          QStringLiteral("Núñez"), QStringLiteral("72.835,50"), QStringLiteral("Página 1 de 3"),
          QStringLiteral("Página 3 de 3"), QStringLiteral("Número de registros: 60")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
}

void TestReport::pdfExportFailureLeavesNoFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("no-such-folder/listado.pdf"));
    try {
        exportPdf(report(QStringLiteral("listing.json"), clients()).render(), path);
        QFAIL("the PDF was written");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), platform::errors::PathFileAccess);
    }
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestReport::pdfDrawsEveryKindOfText()
{
    Font underlined;
    underlined.underline = true;
    Font bold;
    bold.bold = true;
    PageModel model;
    model.pageSize = QSizeF(210, 297);
    for (int page = 0; page < 2; ++page) {
        Page printed;
        printed.items = {textItem(QStringLiteral("Repetido en cada página"), 20, HAlign::Left),
                         textItem(QStringLiteral("Alineado a la derecha"), 30, HAlign::Right, bold),
                         textItem(QStringLiteral("Centrado"), 40, HAlign::Center),
                         textItem(QStringLiteral("Justificado sobre toda la línea\nÚltima línea"), 50, HAlign::Justify),
                         textItem(QStringLiteral("Subrayado"), 70, HAlign::Left, underlined),
                         textItem(QStringLiteral("Antes\tdel tabulador"), 80, HAlign::Left),
                         textItem(QStringLiteral("Un texto mucho más ancho que su caja, cortado por sus lados"), 90,
                                  HAlign::Center)};
        model.pages.append(printed);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Textos.pdf"));
    exportPdf(model, path);

    const testsupport::TextoPdf lectura = testsupport::leerTextoPdf(path);
    QVERIFY2(lectura.leido, qPrintable(lectura.error));
    const QString read = lectura.texto.simplified();
    QCOMPARE(read.count(QStringLiteral("Repetido en cada página")), 2);
    for (const QString& expected :
         {QStringLiteral("Alineado a la derecha"), QStringLiteral("Centrado"), QStringLiteral("Justificado"),
          QStringLiteral("sobre"), QStringLiteral("toda"), QStringLiteral("Última línea"), QStringLiteral("Subrayado"),
          QStringLiteral("Antes"), QStringLiteral("del tabulador"), QStringLiteral("cortado")})
        QVERIFY2(read.count(expected) == 2, qPrintable(expected + u'\n' + read));
}

void TestReport::painterScalesMillimetres()
{
    PageItem box;
    box.kind = PageItem::Kind::Box;
    box.rect = QRectF(20, 30, 40, 10);
    box.fill = Qt::black;
    box.thickness = 0;
    Page page;
    page.items.append(box);

    // 254 dots per inch: ten dots per millimetre.
    QImage image(2100, 2970, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PagePainter(painter).drawPage(page);
    }
    QCOMPARE(image.pixelColor(205, 305), QColor(Qt::black));
    QCOMPARE(image.pixelColor(595, 395), QColor(Qt::black));
    QCOMPARE(image.pixelColor(195, 305), QColor(Qt::white));
    QCOMPARE(image.pixelColor(605, 395), QColor(Qt::white));
    QCOMPARE(image.pixelColor(400, 405), QColor(Qt::white));
}

void TestReport::previewPageKeepsTextsNotOutlines()
{
    // The preview records every page as a picture, which would keep each glyph drawn from a
    // glyph run as its outline: a page of text then took megabytes to record, check and replay.
    Font bold;
    bold.bold = true;
    Page page;
    page.items
        = {textItem(QStringLiteral("Alineado a la izquierda"), 20, HAlign::Left),
           textItem(QStringLiteral("Alineado a la derecha"), 30, HAlign::Right, bold),
           textItem(QStringLiteral("Justificado sobre toda la línea\nÚltima línea"), 40, HAlign::Justify),
           textItem(QStringLiteral("Un texto mucho más ancho que su caja, cortado por sus lados"), 60, HAlign::Center)};
    QPicture picture;
    {
        QPainter painter(&picture);
        PagePainter(painter).drawPage(page);
    }
    DrawingRecorder played;
    {
        QPainter painter(&played);
        painter.drawPicture(0, 0, picture);
    }
    QCOMPARE(played.outlines(), 0);
    QCOMPARE(played.texts(),
             (QStringList {QStringLiteral("Alineado a la izquierda"), QStringLiteral("Alineado a la derecha"),
                           QStringLiteral("Justificado"), QStringLiteral("sobre"), QStringLiteral("toda"),
                           QStringLiteral("la"), QStringLiteral("línea"), QStringLiteral("Última línea"),
                           QStringLiteral("Un texto mucho más ancho que su caja, cortado por sus lados")}));
}

void TestReport::previewNavigatesPages()
{
    ReportPreviewWindow window;
    window.setPageModel(report(QStringLiteral("listing.json"), clients()).render());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.windowState() & Qt::WindowMaximized);

    auto* count = window.findChild<QLabel*>(QStringLiteral("pageCount"));
    auto* number = window.findChild<QSpinBox*>(QStringLiteral("pageNumber"));
    QVERIFY(count && number);
    QCOMPARE(count->text().trimmed(), QStringLiteral("de 3"));
    QCOMPARE(window.currentPage(), 1);
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionNextPage")));
    QTRY_COMPARE(window.currentPage(), 2);
    QCOMPARE(number->value(), 2);
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionLastPage")));
    QTRY_COMPARE(window.currentPage(), 3);
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionNextPage")));
    QCOMPARE(window.currentPage(), 3);
    number->setValue(1);
    QTRY_COMPARE(window.currentPage(), 1);
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionZoomIn")));
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionFitPage")));
}

void TestReport::previewPrintsThroughDialogs_data()
{
    QTest::addColumn<bool>("pageSetupAccepted");
    QTest::addColumn<bool>("printAccepted");

    QTest::newRow("both dialogs accepted") << true << true;
    QTest::newRow("page set-up cancelled: the print dialog still follows") << false << true;
    QTest::newRow("print dialog cancelled: nothing printed") << true << false;
}

void TestReport::previewPrintsThroughDialogs()
{
    QFETCH(bool, pageSetupAccepted);
    QFETCH(bool, printAccepted);
    testsupport::ScopedDialogs dialogs;
    QTemporaryDir folder;
    const QString printed = folder.filePath(QStringLiteral("impreso.pdf"));

    ReportPreviewWindow window;
    window.setPageModel(report(QStringLiteral("listing.json"), clients()).render());
    window.show();
    dialogs->expectPageSetup(pageSetupAccepted);
    dialogs->expectPrint(printAccepted, printed);
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionPrint")));
    QVERIFY(dialogs->verifyAllConsumed());
    QCOMPARE(QFile::exists(printed), printAccepted);
    if (printAccepted)
        QCOMPARE(fileStart(printed, 5), QByteArray("%PDF-"));
}

void TestReport::previewExportsPdf_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("withFolder");
    QTest::addColumn<QString>("proposedName");

    QTest::newRow("caption in the export folder") << "Listado de clientes" << true << "Listado de clientes.pdf";
    QTest::newRow("no folder: the bare name") << "Listado de clientes" << false << "Listado de clientes.pdf";
    QTest::newRow("characters no file name holds") << "A2: 2024/000123" << true << "A2- 2024-000123.pdf";
    QTest::newRow("no caption") << "" << true << "Informe.pdf";
}

void TestReport::previewExportsPdf()
{
    QFETCH(QString, caption);
    QFETCH(bool, withFolder);
    QFETCH(QString, proposedName);

    testsupport::ScopedDialogs dialogs;
    QTemporaryDir folder;
    ReportPreviewWindow window;
    window.setWindowTitle(caption);
    if (withFolder)
        window.setExportFolder(folder.path() + QLatin1Char('/'));
    window.setPageModel(report(QStringLiteral("listing.json"), clients()).render());
    dialogs->expectSaveFile(folder.filePath(QStringLiteral("listado")));
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionExportPdf")));
    QVERIFY(dialogs->verifyAllConsumed());
    QCOMPARE(dialogs->pickerStarts(), QStringList {withFolder ? folder.filePath(proposedName) : proposedName});
    QCOMPARE(fileStart(folder.filePath(QStringLiteral("listado.pdf")), 5), QByteArray("%PDF-"));

    // A cancelled file choice writes nothing.
    dialogs->expectSaveFile(QString());
    QVERIFY(testsupport::triggerAction(&window, QStringLiteral("actionExportPdf")));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("listado.pdf")});
}

void TestReport::previewShowsTopOfFirstPage()
{
    ReportPreviewWindow window;
    window.setPageModel(report(QStringLiteral("listing.json"), clients()).render());
    window.resize(900, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = window.viewer()->findChild<QGraphicsView*>();
    QVERIFY(view);
    QScrollBar* bar = view->verticalScrollBar();
    // Fitted to the width, a page is far taller than the window: its top is what shows.
    QTRY_VERIFY(bar->maximum() > bar->minimum());
    QTRY_COMPARE(bar->value(), bar->minimum());

    // A window that grows keeps showing the top until the user scrolls.
    window.resize(1000, 600);
    QTRY_COMPARE(bar->value(), bar->minimum());
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int scrolled = bar->value();
    QVERIFY(scrolled > bar->minimum());
    window.resize(900, 500);
    QCoreApplication::processEvents();
    QVERIFY(bar->value() != bar->minimum());
}

void TestReport::previewSignalsClosing()
{
    ReportPreviewWindow window;
    QSignalSpy closed(&window, &ReportPreviewWindow::closed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.close());
    QCOMPARE(closed.count(), 1);
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
