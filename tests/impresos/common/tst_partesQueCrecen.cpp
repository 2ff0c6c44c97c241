#include "impresos/common/catalogoImpresos.h"
#include "informes/modInformes.h"
#include "platform/report/layout.h"
#include "platform/report/pdffile.h"
#include "platform/report/report.h"
#include "tests/support/filasEnPaginas.h"

#include <QDir>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using platform::db::Row;
using platform::db::Rows;
using platform::report::Band;
using platform::report::Layout;
using platform::report::LayoutItem;
using platform::report::PageModel;
using platform::report::Report;

// Every impreso layout with a part that grows with its rows (the invoice's fee lines, the notice's
// three lists of people) prints any number of rows: inside their frame and their page, each once
// and in order, below their header on every page they reach, and before what follows them. A sheet
// that runs over says on every page which one it is and whose: "Página N de M", and from page 2 on
// a heading with the impreso's identity.
class TestPartesQueCrecen : public QObject
{
    Q_OBJECT

private slots:
    void filasEnSusPaginas_data();
    void filasEnSusPaginas();
};

enum class Caso { Una, LasQueCaben, UnaMas, Treinta, Doscientas };
Q_DECLARE_METATYPE(Caso)

namespace {

QList<const LayoutItem*> subinformesDe(const Layout& diseno)
{
    QList<const LayoutItem*> subinformes;
    for (const Band* banda : {&diseno.reportHeader, &diseno.detail, &diseno.reportFooter}) {
        for (const LayoutItem& item : banda->items) {
            if (item.kind == LayoutItem::Kind::Subreport)
                subinformes.append(&item);
        }
    }
    return subinformes;
}

// A value every field of a band prints without complaint: a figure where a format reads one.
QVariant valorDe(const LayoutItem& item)
{
    return item.format.isEmpty() ? QVariant(u"X"_s) : QVariant(1234.5);
}

void anadirCampos(const Band& banda, Row& fila)
{
    for (const LayoutItem& item : banda.items) {
        if (!item.field.isEmpty() && !fila.contains(item.field))
            fila.append(item.field, valorDe(item));
        if (!item.showIfNotEmpty.isEmpty() && !fila.contains(item.showIfNotEmpty))
            fila.append(item.showIfNotEmpty, u"X"_s);
        if (item.kind == LayoutItem::Kind::Subreport && !item.subreport->linkField.isEmpty())
            fila.append(item.subreport->linkField, 1);
    }
}

// The named text of a row that tells the rows apart.
const LayoutItem* marcaDeFila(const LayoutItem& subinforme)
{
    for (const LayoutItem& item : subinforme.subreport->detail.items) {
        if (item.kind == LayoutItem::Kind::Text && !item.name.isEmpty() && !item.field.isEmpty())
            return &item;
    }
    return nullptr;
}

QString cabeceraDe(const LayoutItem& subinforme)
{
    for (const LayoutItem& item : subinforme.subreport->header.items) {
        if (item.kind == LayoutItem::Kind::Text && item.field.isEmpty() && !item.text.isEmpty())
            return item.text;
    }
    return {};
}

// The rows of a sub-report: the marked text numbers them, every other field holds a value.
Rows filasDe(const LayoutItem& subinforme, int cuantas)
{
    const auto& definicion = *subinforme.subreport;
    const LayoutItem* marca = marcaDeFila(subinforme);
    Rows filas;
    for (int numero = 1; numero <= cuantas; ++numero) {
        Row fila;
        fila.append(marca->field, u"Fila %1"_s.arg(numero, 3, 10, QLatin1Char('0')));
        for (const Band* banda : {&definicion.header, &definicion.detail, &definicion.footer})
            anadirCampos(*banda, fila);
        if (!definicion.subLinkField.isEmpty() && !fila.contains(definicion.subLinkField))
            fila.append(definicion.subLinkField, 1);
        filas.append(fila);
    }
    return filas;
}

// The fields that tell a continuation sheet's impreso apart, each printed on it by the text named
// "Continuacion_" and the field.
QStringList camposIdentidad(const QString& informe)
{
    if (informe == u"crImpresoB1"_s)
        return {u"NUMFAC"_s, u"FECHA"_s, u"ARQ1NOM"_s};
    if (informe == u"crImpresoComunicadoDireccionCoordinador"_s)
        return {u"PRYNOM"_s, u"PRYMUN"_s, u"PRYPRO"_s};
    return {};
}

QString valorIdentidad(const QString& campo)
{
    return u"<%1>"_s.arg(campo);
}

// The report of a layout with cuantas rows in one sub-report and one in each of the others.
PageModel paginas(const Layout& diseno, const LayoutItem& creciente, int cuantas)
{
    Row principal;
    for (const QString& campo : camposIdentidad(diseno.name))
        principal.append(campo, valorIdentidad(campo));
    for (const Band* banda : {&diseno.reportHeader, &diseno.detail, &diseno.reportFooter})
        anadirCampos(*banda, principal);
    platform::report::FormatterRegistry formatos;
    modInformes::registrarFormatos(formatos);
    Report informe(diseno);
    informe.setFormatters(formatos);
    informe.setDataSource({principal});
    for (const LayoutItem* subinforme : subinformesDe(diseno)) {
        informe.setSubreportDataSource(subinforme->subreport->dataSet,
                                       filasDe(*subinforme, subinforme == &creciente ? cuantas : 1));
    }
    return informe.render();
}

// The most rows the report keeps on one page.
int lasQueCaben(const Layout& diseno, const LayoutItem& creciente)
{
    int cuantas = 1;
    while (cuantas < 200 && paginas(diseno, creciente, cuantas + 1).pages.size() == 1)
        ++cuantas;
    return cuantas;
}

// What follows the growing part: the named texts laid out below it, the rows of the parts below.
QStringList nombresDetras(const Layout& diseno, const LayoutItem& creciente)
{
    const double bajo = creciente.rect.bottom();
    QStringList nombres;
    for (const LayoutItem& item : diseno.detail.items) {
        if (item.rect.top() < bajo - 1e-6)
            continue;
        if (item.kind == LayoutItem::Kind::Text && !item.name.isEmpty() && !item.hidden)
            nombres.append(item.name);
        else if (item.kind == LayoutItem::Kind::Subreport)
            nombres.append(marcaDeFila(item)->name);
    }
    return nombres;
}

QString textoDe(const platform::report::PageItem& item)
{
    QStringList lineas;
    for (const auto& linea : item.lines)
        lineas.append(linea.text);
    return lineas.join(u'\n');
}

// The texts of a page by their names (unnamed texts left out).
QMultiHash<QString, QString> textosConNombre(const platform::report::Page& pagina)
{
    QMultiHash<QString, QString> textos;
    for (const auto& item : pagina.items) {
        if (item.kind == platform::report::PageItem::Kind::Text && !item.name.isEmpty())
            textos.insert(item.name, textoDe(item));
    }
    return textos;
}

// What a page lacks to say which sheet of which impreso it is: "Página N de M" once on each page of
// a report of several, the continuation heading with the identity fields from page 2 on; neither
// on a report of one page. The first fault found, or empty text.
QString faltaIdentidad(const PageModel& modelo, const QStringList& campos)
{
    const qsizetype total = modelo.pages.size();
    for (qsizetype numero = 0; numero < total; ++numero) {
        const auto textos = textosConNombre(modelo.pages.at(numero));
        const QString enPagina = u"página %1 de %2: "_s.arg(numero + 1).arg(total);
        const QStringList paginas = textos.values(u"Pagina"_s);
        const QStringList esperadas
            = total == 1 ? QStringList() : QStringList {u"Página %1 de %2"_s.arg(numero + 1).arg(total)};
        if (paginas != esperadas)
            return enPagina
                + u"número de página «%1» en lugar de «%2»"_s.arg(paginas.join(u" | "_s), esperadas.join(u""_s));
        const bool continuacion = numero > 0;
        if (textos.contains(u"Continuacion"_s) != continuacion)
            return enPagina
                + (continuacion ? u"falta la cabecera de continuación"_s : u"cabecera de continuación de más"_s);
        for (const QString& campo : campos) {
            const QStringList vistos = textos.values(u"Continuacion_"_s + campo);
            const QStringList debidos = continuacion ? QStringList {valorIdentidad(campo)} : QStringList();
            if (vistos != debidos)
                return enPagina + u"%1 dice «%2» en la cabecera de continuación"_s.arg(campo, vistos.join(u" | "_s));
        }
    }
    return {};
}

} // namespace

void TestPartesQueCrecen::filasEnSusPaginas_data()
{
    QTest::addColumn<QString>("informe");
    QTest::addColumn<QString>("subinforme");
    QTest::addColumn<Caso>("caso");

    const QList<std::pair<Caso, const char*>> casos = {{Caso::Una, "una"},
                                                       {Caso::LasQueCaben, "las que caben en una hoja"},
                                                       {Caso::UnaMas, "una más"},
                                                       {Caso::Treinta, "30"},
                                                       {Caso::Doscientas, "200"}};
    QSet<QString> conFilas;
    for (const declaracionImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        for (const declaracionImpresos::Impresion& impresion : impreso.impresiones) {
            if (conFilas.contains(impresion.informe))
                continue;
            const Layout diseno = Layout::fromResource(impresion.informe);
            for (const LayoutItem* subinforme : subinformesDe(diseno)) {
                conFilas.insert(impresion.informe);
                for (const auto& [caso, nombre] : casos) {
                    QTest::addRow("%s %s: %s", qPrintable(impresion.informe), qPrintable(subinforme->name), nombre)
                        << impresion.informe << subinforme->name << caso;
                }
            }
        }
    }
    // The layouts whose rows grow today; one that gains such a part joins the table by itself.
    for (const QString& informe : {u"crImpresoB1"_s, u"crImpresoComunicadoDireccionCoordinador"_s})
        QVERIFY2(conFilas.contains(informe), qPrintable(informe));
}

void TestPartesQueCrecen::filasEnSusPaginas()
{
    QFETCH(QString, informe);
    QFETCH(QString, subinforme);
    QFETCH(Caso, caso);
    const Layout diseno = Layout::fromResource(informe);
    const QList<const LayoutItem*> subinformes = subinformesDe(diseno);
    const auto encontrado = std::find_if(subinformes.cbegin(), subinformes.cend(),
                                         [&](const LayoutItem* item) { return item->name == subinforme; });
    QVERIFY(encontrado != subinformes.cend());
    const LayoutItem& creciente = **encontrado;
    QVERIFY2(marcaDeFila(creciente), "a row needs a named field text");
    QVERIFY2(!cabeceraDe(creciente).isEmpty(), "the rows need a header to repeat");

    const int caben = lasQueCaben(diseno, creciente);
    const int cuantas = caso == Caso::Una ? 1
        : caso == Caso::LasQueCaben       ? caben
        : caso == Caso::UnaMas            ? caben + 1
        : caso == Caso::Treinta           ? 30
                                          : 200;
    const PageModel modelo = paginas(diseno, creciente, cuantas);
    QCOMPARE(modelo.pages.size() == 1, cuantas <= caben);

    testsupport::FilasEsperadas esperadas;
    esperadas.fila = marcaDeFila(creciente)->name;
    for (int numero = 1; numero <= cuantas; ++numero)
        esperadas.textos.append(u"Fila %1"_s.arg(numero, 3, 10, QLatin1Char('0')));
    esperadas.cabecera = cabeceraDe(creciente);
    esperadas.enMarco = creciente.subreport->frame.has_value();
    esperadas.despues = nombresDetras(diseno, creciente);
    const QString falta = testsupport::faltaEnPaginas(modelo, diseno.margins, esperadas);
    // The pages that run over, written for review beside the suite's other outputs.
    if (modelo.pages.size() > 1)
        platform::report::exportPdf(modelo,
                                    QDir::current().filePath(u"%1_%2_%3.pdf"_s.arg(informe, subinforme).arg(cuantas)));
    QVERIFY2(falta.isEmpty(), qPrintable(u"%1 filas: %2"_s.arg(cuantas).arg(falta)));
    const QString sinIdentidad = faltaIdentidad(modelo, camposIdentidad(informe));
    QVERIFY2(sinIdentidad.isEmpty(), qPrintable(u"%1 filas: %2"_s.arg(cuantas).arg(sinIdentidad)));
}

QTEST_MAIN(TestPartesQueCrecen)
#include "tst_partesQueCrecen.moc"
