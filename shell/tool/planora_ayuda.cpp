// planora_ayuda <guía.md> <capturas> <ayuda.pdf>: writes the program's help document, an A4 PDF, from
// the user guide kept in Markdown and the pictures of the windows it shows (named in the guide,
// found in the folder capturas). It runs at build time, so it needs no display.
#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// The guide with a list of its chapters (its "## " headings) after its title.
QString conContenido(const QString& guia)
{
    QStringList lineas = guia.split(QLatin1Char('\n'));
    QStringList capitulos;
    for (const QString& linea : std::as_const(lineas)) {
        // "1. Title" would start a numbered list inside the item: its dot is escaped.
        static const QRegularExpression numero(QStringLiteral("^(\\d+)\\. "));
        if (linea.startsWith(QLatin1String("## ")))
            capitulos.append(QStringLiteral("- ") + linea.mid(3).trimmed().replace(numero, QStringLiteral("\\1\\. ")));
    }
    if (capitulos.isEmpty() || !lineas.first().startsWith(QLatin1String("# ")))
        return guia;
    const QString contenido
        = QStringLiteral("\n**Contenido**\n\n") + capitulos.join(QLatin1Char('\n')) + QLatin1Char('\n');
    lineas.insert(1, contenido);
    return lineas.join(QLatin1Char('\n'));
}

// Markdown gives tables no padding: cells get room and a light rule, and tables the full width.
void darFormatoATablas(QTextDocument& documento)
{
    const QList<QTextFrame*> marcos = documento.rootFrame()->childFrames();
    for (QTextFrame* marco : marcos) {
        auto* tabla = qobject_cast<QTextTable*>(marco);
        if (!tabla)
            continue;
        QTextTableFormat formato = tabla->format();
        formato.setCellPadding(4);
        formato.setCellSpacing(0);
        formato.setBorder(0.5);
        formato.setBorderBrush(QColor(0x80, 0x80, 0x80));
        formato.setBorderCollapse(true);
        formato.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        tabla->setFormat(formato);
    }
}

// The page's text area, in the 96-dpi pixels in which the document is laid out: A4 less the page's
// margins of 20 mm.
constexpr double PixelesPorMilimetro = 96 / 25.4;
const QSizeF AreaTexto((210.0 - 2 * 20) * PixelesPorMilimetro, (297.0 - 2 * 20) * PixelesPorMilimetro);
// The page's margins, where the page number prints below the text.
constexpr double MargenMilimetros = 20;
// The pictures are drawn at twice the screen's pixels (planora_capturas); printed at the screen's
// size, the windows' text reads as large as the guide's.
constexpr double PixelesPorPunto = 2;

// A picture takes its size on screen, narrowed to the width of the text when wider. Returns the
// pictures the guide names that cannot be read.
QStringList ajustarImagenes(QTextDocument& documento)
{
    QStringList ausentes;
    for (QTextBlock bloque = documento.begin(); bloque.isValid(); bloque = bloque.next()) {
        for (auto fragmento = bloque.begin(); !fragmento.atEnd(); ++fragmento) {
            const QTextFragment trozo = fragmento.fragment();
            if (!trozo.charFormat().isImageFormat())
                continue;
            QTextImageFormat formato = trozo.charFormat().toImageFormat();
            const QImage leida = documento.resource(QTextDocument::ImageResource, QUrl(formato.name())).value<QImage>();
            if (leida.isNull()) {
                ausentes.append(formato.name());
                continue;
            }
            // With an alpha channel the PDF keeps the picture lossless: no blurred letters.
            const QImage imagen = leida.convertToFormat(QImage::Format_ARGB32);
            // Printing works on a copy of the document, which keeps added resources only.
            documento.addResource(QTextDocument::ImageResource, QUrl(formato.name()), imagen);
            const double ancho = std::min<double>(imagen.width() / PixelesPorPunto, AreaTexto.width() - 8);
            formato.setWidth(ancho);
            formato.setHeight(ancho * imagen.height() / imagen.width());
            QTextCursor cursor(&documento);
            cursor.setPosition(trozo.position());
            cursor.setPosition(trozo.position() + trozo.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(formato);
        }
    }
    return ausentes;
}

// The page of the document a height lies on.
int paginaDe(double y)
{
    return int(y / AreaTexto.height());
}

// The pages of the first and the last line of a block (a block inside a table included). A line
// lies whole on one page: the page of its foot.
std::pair<int, int> paginasDe(const QTextDocument& documento, const QTextBlock& bloque)
{
    const QTextLayout* lineas = bloque.layout();
    const double arriba = documento.documentLayout()->blockBoundingRect(bloque).top() - lineas->boundingRect().top();
    if (lineas->lineCount() == 0)
        return {paginaDe(arriba), paginaDe(arriba)};
    const QTextLine primera = lineas->lineAt(0);
    const QTextLine ultima = lineas->lineAt(lineas->lineCount() - 1);
    return {paginaDe(arriba + primera.y() + primera.height() - 1), paginaDe(arriba + ultima.y() + ultima.height() - 1)};
}

// A heading never ends a page, nor is cut by one: a heading whose last line or whose text's first
// line lies on a later page starts a page of its own. Each heading moved moves what follows it, so
// the headings are looked at again in order after each move.
void titulosConSuTexto(QTextDocument& documento)
{
    bool movido = true;
    while (movido) {
        movido = false;
        for (QTextBlock bloque = documento.begin(); bloque.isValid() && !movido; bloque = bloque.next()) {
            const QTextBlockFormat formato = bloque.blockFormat();
            if (formato.headingLevel() == 0 || formato.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            const auto [paginaTitulo, paginaFinal] = paginasDe(documento, bloque);
            int paginaTexto = paginaFinal;
            if (const QTextBlock texto = bloque.next(); texto.isValid())
                paginaTexto = std::max(paginaTexto, paginasDe(documento, texto).first);
            if (paginaTexto == paginaTitulo)
                continue;
            QTextBlockFormat salto;
            salto.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(bloque).mergeBlockFormat(salto);
            // The layout takes in a change from where it lies up to the next page it reaches; all
            // of it is laid out again, so that the pages after it are whole.
            documento.markContentsDirty(0, documento.characterCount());
            movido = true;
        }
    }
}

// Each page of the document inside the page's margins, and its number centred below the text.
void imprimir(QTextDocument& documento, QPdfWriter& pdf)
{
    QPainter pintor(&pdf);
    // The document is laid out in 96-dpi pixels; the writer's page starts at the paper's corner.
    const double escala = pdf.resolution() / 96.0;
    pintor.scale(escala, escala);
    const double margen = MargenMilimetros * PixelesPorMilimetro;
    QFont letraNumero(QStringLiteral("Liberation Sans"));
    letraNumero.setPixelSize(12);
    const int paginas = documento.pageCount();
    for (int pagina = 0; pagina < paginas; ++pagina) {
        if (pagina > 0)
            pdf.newPage();
        const QRectF hoja(0, pagina * AreaTexto.height(), AreaTexto.width(), AreaTexto.height());
        pintor.save();
        pintor.translate(margen, margen - hoja.top());
        pintor.setClipRect(hoja);
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = hoja;
        contexto.palette.setColor(QPalette::Text, Qt::black);
        documento.documentLayout()->draw(&pintor, contexto);
        pintor.restore();
        pintor.setFont(letraNumero);
        pintor.setPen(Qt::black);
        pintor.drawText(QRectF(margen, margen + AreaTexto.height() + 6 * PixelesPorMilimetro, AreaTexto.width(), 20),
                        Qt::AlignHCenter | Qt::AlignTop,
                        QStringLiteral("Página %1 de %2").arg(pagina + 1).arg(paginas));
    }
}

bool escribirPdf(const QString& guia, const QString& capturas, const QString& destino)
{
    QTextDocument documento;
    documento.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    documento.setBaseUrl(QUrl::fromLocalFile(QDir(capturas).absolutePath() + QLatin1Char('/')));
    documento.setMarkdown(conContenido(guia));
    darFormatoATablas(documento);
    // Laid out in pages of the text area, the document prints inside the page's margins without the
    // extra ones that printing adds to a document without pages.
    documento.setPageSize(AreaTexto);
    const QStringList ausentes = ajustarImagenes(documento);
    if (!ausentes.isEmpty()) {
        std::fprintf(stderr, "planora_ayuda: faltan las imágenes %s\n", qPrintable(ausentes.join(QLatin1String(", "))));
        return false;
    }
    titulosConSuTexto(documento);

    // Written whole or not at all: a failed build step leaves no half document behind.
    QSaveFile fichero(destino);
    if (!QDir().mkpath(QFileInfo(destino).absolutePath()) || !fichero.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter pdf(&fichero);
        pdf.setTitle(QStringLiteral("Guía de uso de Planora"));
        pdf.setCreator(QStringLiteral("Planora"));
        QPageLayout pagina(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(MargenMilimetros, MargenMilimetros, MargenMilimetros, MargenMilimetros),
                           QPageLayout::Millimeter);
        pagina.setMode(QPageLayout::FullPageMode);
        pdf.setPageLayout(pagina);
        imprimir(documento, pdf);
    }
    return fichero.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "uso: planora_ayuda <guía.md> <capturas> <ayuda.pdf>\n");
        return 2;
    }
    QFile fuente(QString::fromLocal8Bit(argv[1]));
    if (!fuente.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "planora_ayuda: no se puede leer %s\n", argv[1]);
        return 1;
    }
    if (!escribirPdf(QString::fromUtf8(fuente.readAll()), QString::fromLocal8Bit(argv[2]),
                     QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "planora_ayuda: no se puede escribir %s\n", argv[3]);
        return 1;
    }
    return 0;
}
