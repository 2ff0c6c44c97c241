#include "base/registros.h"
#include "impresos/common/catalogoImpresos.h"
#include "informes/modInformes.h"
#include "informes/registroImpresos.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/report/layout.h"
#include "platform/report/pdffile.h"
#include "platform/report/report.h"
#include "platform/report/textmeasure.h"
#include "tests/support/todosLosFormularios.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using platform::db::Row;
using platform::report::Band;
using platform::report::Layout;
using platform::report::LayoutItem;
using platform::report::Page;
using platform::report::PageItem;
using platform::report::PageModel;
using platform::report::Report;

// Every impreso printed with every column of its print rows at the length its windows allow, and
// with the rows an earlier program or a migrated database left, four and ten times as long: no
// printed line over another, every text whole and none under 5 points. What a box cannot hold at
// 5 points continues on a sheet of its own that says whose it is and which box continues.
class TestTextosSinSolaparse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textosSinSolaparse_data();
    void textosSinSolaparse();

private:
    // The program with every form wired in, as it starts: the layouts' formatters registered.
    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};

namespace {

constexpr double MinimoLegible = 5.0;
// Closer than this is the same position.
constexpr double Holgura = 0.01;
// What a line may take beyond its box before the painter cuts it (half a device pixel).
constexpr double AnchoDeMas = 0.05;

// The length the windows allow in the print columns declared without one (or longer than what
// fills them): a collegiate number, a name and surname, a street with its town, a place of issue
// with its date, a figure. The rest by their VARCHAR length.
std::optional<int> limiteDeVentana(const QString& columna)
{
    static const QHash<QString, int> limites {
        {u"LUGAR1"_s, 84},       {u"LUGAR2"_s, 84},    {u"ARQ1COL"_s, 5},         {u"ARQ2COL"_s, 5},
        {u"ARQ3COL"_s, 5},       {u"ARQREG"_s, 5},     {u"NumColegiado"_s, 5},    {u"ARQSOC"_s, 91},
        {u"ARQ1NOM"_s, 91},      {u"SOCDOM"_s, 102},   {u"ARQ1DOM"_s, 102},       {u"Direccion"_s, 136},
        {u"EXPREF"_s, 15},       {u"SUP"_s, 20},       {u"CREF"_s, 20},           {u"COSTE_TOTAL"_s, 20},
        {u"Rendimientos"_s, 20}, {u"Retencion"_s, 20}, {u"ImporteIntegro"_s, 20}, {u"Texto"_s, 65000},
    };
    if (columna.startsWith(u"USO"_s))
        return 50;
    const auto limite = limites.constFind(columna);
    return limite == limites.cend() ? std::nullopt : std::optional(*limite);
}

// A text of words of so many characters; the same column gets the same text, so that the rows of
// a sub-report still meet their main row.
QString textoDe(int largo)
{
    QString texto;
    while (texto.size() < largo)
        texto += u"Villanueva de la Sierra treinta y uno de diciembre Ayuntamiento "_s;
    return texto.left(largo);
}

// The value of a column of a print table at length factor times what the windows allow.
QVariant valorDe(const Row& columna, int factor)
{
    const QString tipo = columna.text(u"type"_s).toUpper();
    const QString nombre = columna.text(u"name"_s);
    if (tipo.contains(u"INT"_s))
        return 7;
    if (tipo.contains(u"REAL"_s) || tipo.contains(u"NUM"_s) || tipo.contains(u"DOUBLE"_s))
        return 1234.5;
    static const QRegularExpression declarado(u"\\((\\d+)\\)"_s);
    const QRegularExpressionMatch largo = declarado.match(tipo);
    // A place of issue is stored with its date, in a column declared far longer than both.
    const bool lugarConFecha = nombre == u"LUGAR1"_s || nombre == u"LUGAR2"_s;
    const int limite
        = largo.hasMatch() && !lugarConFecha ? largo.captured(1).toInt() : limiteDeVentana(nombre).value_or(50);
    return textoDe(factor * limite);
}

// The texts printed straight from a field: each must come out whole.
QList<const LayoutItem*> camposDe(const Layout& diseno)
{
    QList<const LayoutItem*> campos;
    for (const LayoutItem& item : diseno.detail.items) {
        if (item.kind == LayoutItem::Kind::Text && !item.field.isEmpty() && item.format.isEmpty()
            && item.showIf.isEmpty() && !item.hidden && !item.name.isEmpty())
            campos.append(&item);
    }
    return campos;
}

QString letras(QString texto)
{
    texto.remove(QRegularExpression(u"\\s"_s));
    return texto;
}

// Where each line of a text prints: the width its letters take where its alignment puts them, the
// height of its line.
QList<QRectF> lineasDe(const PageItem& item, platform::report::TextMeasure& medida)
{
    QList<QRectF> lineas;
    const double alto = item.lines.size() * item.lineHeight;
    double arriba = item.rect.top();
    if (item.valign == platform::report::VAlign::Center)
        arriba += (item.rect.height() - alto) / 2;
    else if (item.valign == platform::report::VAlign::Bottom)
        arriba += item.rect.height() - alto;
    for (qsizetype i = 0; i < item.lines.size(); ++i) {
        const auto& linea = item.lines.at(i);
        if (linea.text.trimmed().isEmpty())
            continue;
        double ancho = std::min(medida.width(linea.text, item.font), item.rect.width());
        double izquierda = item.rect.left();
        if (item.align == platform::report::HAlign::Justify && !linea.endsParagraph)
            ancho = item.rect.width();
        else if (item.align == platform::report::HAlign::Center)
            izquierda += (item.rect.width() - ancho) / 2;
        else if (item.align == platform::report::HAlign::Right)
            izquierda += item.rect.width() - ancho;
        lineas.append(QRectF(izquierda, arriba + i * item.lineHeight, ancho, item.lineHeight));
    }
    return lineas;
}

QString descripcion(const PageItem& item, const QRectF& linea)
{
    return u"%1 «%2» [%3 %4 %5x%6]"_s
        .arg(item.name, item.lines.isEmpty() ? QString() : item.lines.first().text.left(30))
        .arg(linea.x(), 0, 'f', 2)
        .arg(linea.y(), 0, 'f', 2)
        .arg(linea.width(), 0, 'f', 2)
        .arg(linea.height(), 0, 'f', 2);
}

// The first two lines of different texts of a page that touch, or empty text.
QString lineasQueSeTocan(const Page& pagina, platform::report::TextMeasure& medida)
{
    QList<std::pair<const PageItem*, QRectF>> lineas;
    for (const PageItem& item : pagina.items) {
        if (item.kind != PageItem::Kind::Text)
            continue;
        for (const QRectF& linea : lineasDe(item, medida))
            lineas.append({&item, linea});
    }
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        for (qsizetype j = i + 1; j < lineas.size(); ++j) {
            if (lineas.at(i).first == lineas.at(j).first)
                continue;
            const QRectF comun = lineas.at(i).second.intersected(lineas.at(j).second);
            if (comun.width() > Holgura && comun.height() > Holgura)
                return descripcion(*lineas.at(i).first, lineas.at(i).second) + u" y "_s
                    + descripcion(*lineas.at(j).first, lineas.at(j).second);
        }
    }
    return {};
}

} // namespace

void TestTextosSinSolaparse::initTestCase()
{
    m_entorno = testsupport::practicaConTodosLosFormularios();
    QVERIFY(m_entorno->esValido());
    modInformes::registrarFormatos(m_entorno->sesion.registros().formatos);
}

void TestTextosSinSolaparse::textosSinSolaparse_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("informe");
    QTest::addColumn<QStringList>("tablas");
    QTest::addColumn<int>("factor");
    QSet<QString> vistos;
    for (const declaracionImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        for (const declaracionImpresos::Impresion& impresion : impreso.impresiones) {
            if (vistos.contains(impresion.informe) || impreso.tablasImpresion.isEmpty())
                continue;
            vistos.insert(impresion.informe);
            for (const auto& [factor, caso] : {std::pair {1, "en el límite"}, {4, "4 veces"}, {10, "10 veces"}}) {
                QTest::addRow("%s %s", qPrintable(impresion.informe), caso)
                    << impresion.codigoInforme << impresion.informe << impreso.tablasImpresion << factor;
            }
        }
    }
    QCOMPARE(vistos.size(), 16);
}

void TestTextosSinSolaparse::textosSinSolaparse()
{
    QFETCH(QString, codigo);
    QFETCH(QString, informe);
    QFETCH(QStringList, tablas);
    QFETCH(int, factor);

    // One row in the first print table, two in each of the others (the sub-reports' rows).
    QHash<QString, QString> esperados;
    for (const QString& tabla : tablas) {
        m_entorno->ejecutar(u"DELETE FROM %1"_s.arg(tabla));
        QStringList columnas;
        QStringList marcas;
        platform::db::Params valores;
        for (const Row& columna : m_entorno->consultar(u"PRAGMA table_info(%1)"_s.arg(tabla))) {
            const QString nombre = columna.text(u"name"_s);
            columnas.append(u"\"%1\""_s.arg(nombre));
            marcas.append(u":c%1"_s.arg(marcas.size()));
            const QVariant valor = valorDe(columna, factor);
            valores.append({marcas.last(), valor});
            if (tabla == tablas.first())
                esperados.insert(nombre, valor.toString());
        }
        const QString sql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabla, columnas.join(u','), marcas.join(u','));
        for (int fila = 0; fila < (tabla == tablas.first() ? 1 : 2); ++fila)
            m_entorno->ejecutar(sql, valores);
    }

    const Layout diseno = Layout::fromResource(informe);
    PageModel modelo;
    try {
        const auto informes = RegistroImpresos::requerido(m_entorno->sesion.partes());
        const modInformes::DatosImpreso datos = m_entorno->sesion.conConexion(
            [&](platform::db::Connection& conexion) { return modInformes::leerImpreso(*informes, conexion, codigo); });
        Report report(diseno);
        report.setFormatters(m_entorno->sesion.registros().formatos);
        report.setDataSource(datos.filas);
        for (const auto& [nombre, filas] : datos.subinformes)
            report.setSubreportDataSource(nombre, filas);
        modelo = report.render();
    } catch (const platform::Error& error) {
        QFAIL(qPrintable(error.description()));
    }

    // The pages, written for review beside the suite's other outputs (pdftotext -bbox, pdftoppm).
    platform::report::exportPdf(modelo, QDir::current().filePath(u"%1_x%2.pdf"_s.arg(informe).arg(factor)));

    platform::report::TextMeasure medida;
    const QRectF cuerpo(diseno.margins.left(), diseno.margins.top(),
                        modelo.pageSize.width() - diseno.margins.left() - diseno.margins.right(),
                        modelo.pageSize.height() - diseno.margins.top() - diseno.margins.bottom());
    QHash<QString, QString> impresos;
    for (qsizetype numero = 0; numero < modelo.pages.size(); ++numero) {
        const Page& pagina = modelo.pages.at(numero);
        const QString enPagina = u"página %1 de %2: "_s.arg(numero + 1).arg(modelo.pages.size());
        const QString tocan = lineasQueSeTocan(pagina, medida);
        QVERIFY2(tocan.isEmpty(), qPrintable(enPagina + tocan + u" se tocan"_s));
        bool cabecera = false;
        for (const PageItem& item : pagina.items) {
            if (item.kind != PageItem::Kind::Text || item.lines.isEmpty())
                continue;
            QVERIFY2(item.font.size >= MinimoLegible - 1e-6,
                     qPrintable(enPagina + u"%1 a %2 puntos"_s.arg(item.name).arg(item.font.size)));
            for (const QRectF& linea : lineasDe(item, medida))
                QVERIFY2(cuerpo.adjusted(-Holgura, -Holgura, Holgura, Holgura).contains(linea),
                         qPrintable(enPagina + descripcion(item, linea) + u" fuera de los márgenes"_s));
            // A line wider than its box would be cut at its sides.
            for (const auto& linea : item.lines)
                QVERIFY2(medida.width(linea.text, item.font) <= item.rect.width() + AnchoDeMas,
                         qPrintable(enPagina + item.name + u" más ancho que su caja: "_s + linea.text.left(40)));
            cabecera = cabecera || item.name == u"Continuacion"_s;
            if (item.name == u"Continuacion_Casilla"_s) {
                QVERIFY2(item.lines.last().text.endsWith(u"(continuación)"_s),
                         qPrintable(enPagina + item.lines.last().text));
                // What the windows allow fits the boxes: only older rows need a continuation sheet.
                QVERIFY2(factor > 1, qPrintable(enPagina + item.lines.last().text));
            }
            for (const auto& linea : item.lines)
                impresos[item.name] += linea.text;
        }
        // One record prints: every page after its first continues it and says whose it is.
        QVERIFY2(cabecera == (numero > 0), qPrintable(enPagina + u"cabecera de continuación"_s));
    }
    for (const LayoutItem* campo : camposDe(diseno)) {
        const auto esperado = esperados.constFind(campo->field);
        if (esperado == esperados.cend())
            continue;
        QVERIFY2(letras(impresos.value(campo->name)) == letras(*esperado),
                 qPrintable(u"%1: «%2»"_s.arg(campo->name, impresos.value(campo->name).left(60))));
    }
}

QTEST_MAIN(TestTextosSinSolaparse)
#include "tst_textosSinSolaparse.moc"
