#include "base/registros.h"
#include "impresos/common/catalogoImpresos.h"
#include "informes/modInformes.h"
#include "platform/core/error.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "tests/support/todosLosFormularios.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using platform::db::Row;
using platform::report::Band;
using platform::report::Layout;
using platform::report::LayoutItem;
using platform::report::PageItem;
using platform::report::PageModel;
using platform::report::Report;

// Every impreso layout over stored texts far longer than their boxes, as an earlier program or a
// migrated database left them (a place of issue of a hundred characters in a box for fifty): every
// text prints whole, and none smaller than 5 points, which is what paper still lets a reader read.
class TestTextosLargos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textoLargo_enteroYLegible_data();
    void textoLargo_enteroYLegible();

private:
    // The program with every form wired in, as it starts: the layouts' formatters registered.
    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};

namespace {

constexpr double MinimoLegible = 5.0;
constexpr double MilimetrosPorPunto = 25.4 / 72;

// The texts of a band printed straight from a field of the row, each once.
QList<const LayoutItem*> camposDe(const Layout& diseno)
{
    QList<const LayoutItem*> campos;
    QSet<QString> vistos;
    for (const Band* banda : {&diseno.reportHeader, &diseno.detail, &diseno.reportFooter}) {
        for (const LayoutItem& item : banda->items) {
            if (item.kind != LayoutItem::Kind::Text || item.field.isEmpty() || !item.format.isEmpty()
                || !item.formatter.isEmpty() || item.hidden || item.name.isEmpty() || vistos.contains(item.field))
                continue;
            vistos.insert(item.field);
            campos.append(&item);
        }
    }
    return campos;
}

// Words, two and a half times as many as the box holds on one line at its design size (half an em
// a letter): the longest such texts the impresos' stored rows hold.
QString textoLargo(const LayoutItem& item)
{
    const double porLinea = item.rect.width() / (item.font.size * MilimetrosPorPunto / 2);
    const auto letras = qsizetype(std::ceil(2.5 * porLinea));
    QString texto;
    while (texto.size() < letras)
        texto += u"Villanueva de la Sierra, treinta y uno de diciembre "_s;
    return texto.left(letras).trimmed();
}

// The letters of a text, without the blanks its lines were broken at: a word wider than its box
// breaks inside.
QString letras(const QString& texto)
{
    QString sinBlancos = texto;
    sinBlancos.remove(u' ');
    return sinBlancos;
}

QString textoDe(const PageItem& item)
{
    QStringList lineas;
    for (const auto& linea : item.lines)
        lineas.append(linea.text);
    return letras(lineas.join(QString()));
}

} // namespace

void TestTextosLargos::initTestCase()
{
    m_entorno = testsupport::practicaConTodosLosFormularios();
    modInformes::registrarFormatos(m_entorno->sesion.registros().formatos);
}

void TestTextosLargos::textoLargo_enteroYLegible_data()
{
    QTest::addColumn<QString>("informe");
    QTest::addColumn<QString>("tabla"); // the print table its rows come from
    QSet<QString> vistos;
    for (const declaracionImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        for (const declaracionImpresos::Impresion& impresion : impreso.impresiones) {
            if (vistos.contains(impresion.informe) || impreso.tablasImpresion.isEmpty())
                continue;
            vistos.insert(impresion.informe);
            QTest::newRow(qPrintable(impresion.informe)) << impresion.informe << impreso.tablasImpresion.first();
        }
    }
    // The places of issue and footers that older rows overfill.
    for (const QString& informe :
         {u"crImpresoB1"_s, u"crImpresoB4"_s, u"crImpresoComunicadoDireccionCoordinador"_s, u"crImpresoCFO"_s})
        QVERIFY2(vistos.contains(informe), qPrintable(informe));
}

void TestTextosLargos::textoLargo_enteroYLegible()
{
    QFETCH(QString, informe);
    QFETCH(QString, tabla);
    Layout diseno;
    try {
        diseno = Layout::fromResource(informe);
    } catch (const platform::Error& error) {
        QFAIL(qPrintable(error.description()));
    }
    // Every column of the print table a value, those printed straight from a field the long texts.
    QHash<QString, QString> largos;
    QHash<QString, QString> esperados;
    for (const LayoutItem* item : camposDe(diseno)) {
        const QString texto = textoLargo(*item);
        largos.insert(item->field, texto);
        esperados.insert(item->name, texto);
    }
    Row fila;
    for (const Row& columna : m_entorno->consultar(u"PRAGMA table_info(%1)"_s.arg(tabla))) {
        const QString nombre = columna.text(u"name"_s);
        fila.append(nombre, largos.value(nombre, u"X"_s));
    }
    QVERIFY(!esperados.isEmpty());
    Report report(diseno);
    report.setFormatters(m_entorno->sesion.registros().formatos);
    report.setDataSource({fila});
    PageModel modelo;
    try {
        modelo = report.render();
    } catch (const platform::Error& error) {
        QFAIL(qPrintable(error.description()));
    }
    // A text its box does not hold even at 5 points goes on under the same name on a continuation
    // sheet: whole is the box's lines and the sheet's together.
    QHash<QString, QString> impresos;
    for (const platform::report::Page& pagina : modelo.pages) {
        for (const PageItem& item : pagina.items) {
            if (item.kind != PageItem::Kind::Text || item.lines.isEmpty())
                continue;
            QVERIFY2(item.font.size >= MinimoLegible - 1e-6,
                     qPrintable(u"%1 a %2 puntos"_s.arg(item.name).arg(item.font.size)));
            if (esperados.contains(item.name))
                impresos[item.name] += textoDe(item);
        }
    }
    for (auto esperado = esperados.cbegin(); esperado != esperados.cend(); ++esperado)
        QCOMPARE(impresos.value(esperado.key()), letras(*esperado));
}

QTEST_MAIN(TestTextosLargos)
#include "tst_textosLargos.moc"
