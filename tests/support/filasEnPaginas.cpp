/*
 * Checks the laid-out pages of a report against the rows they should show and returns the first
 * fault as text, or an empty string. One pass over the pages tests margins, overlaps, header and
 * frame while it gathers the printed row texts and remembers where the last row ended. The final
 * checks, of the row list and of the texts that must follow it, rest on what that pass gathered.
 * Small helpers give an item's text, area and description, and the geometric tests allow for
 * Holgura.
 */
#include "tests/support/filasEnPaginas.h"

#include <QRectF>

#include <algorithm>

using platform::report::Page;
using platform::report::PageItem;

namespace testsupport {

namespace {

// Positions are rounded to hundredths of a millimetre in the references; closer is the same.
constexpr double Holgura = 0.01;

QString textoDe(const PageItem& item)
{
    QStringList lineas;
    for (const auto& linea : item.lines)
        lineas.append(linea.text);
    return lineas.join(u'\n');
}

// A line keeps its ends in item.line, not in rect. normalized() makes the size positive whichever
// way it was drawn: from (50, 20) to (10, 20) gives x 10, width 40, height 0.
QRectF areaDe(const PageItem& item)
{
    if (item.kind == PageItem::Kind::Line)
        return QRectF(item.line.p1(), item.line.p2()).normalized();
    return item.rect;
}

QString descripcion(const PageItem& item)
{
    const QRectF area = areaDe(item);
    const QString donde = QStringLiteral("[%1 %2 %3x%4]")
                              .arg(area.x(), 0, 'f', 2)
                              .arg(area.y(), 0, 'f', 2)
                              .arg(area.width(), 0, 'f', 2)
                              .arg(area.height(), 0, 'f', 2);
    // Both values go in one arg() call, so a "%2" inside the printed text is not taken for a
    // placeholder.
    if (item.kind == PageItem::Kind::Text)
        return QStringLiteral("«%1» %2").arg(textoDe(item), donde);
    return (item.name.isEmpty() ? QStringLiteral("un objeto") : item.name) + u' ' + donde;
}

// Where a text's lines print inside its box: a box taller than its lines leaves the rest empty.
QRectF escritoDe(const PageItem& item)
{
    // With a box 20 high whose top is at 100 and two lines of 5, alto is 10: centred text starts
    // at 105, bottom-aligned text at 110. Lines that need more than the box are counted only up to
    // its height.
    const double alto = std::min(item.rect.height(), item.lines.size() * item.lineHeight);
    double arriba = item.rect.top();
    if (item.valign == platform::report::VAlign::Center)
        arriba += (item.rect.height() - alto) / 2;
    else if (item.valign == platform::report::VAlign::Bottom)
        arriba = item.rect.bottom() - alto;
    return QRectF(item.rect.left(), arriba, item.rect.width(), alto);
}

// Comparing edges one by one also works for the flat area of a horizontal line, whose height is 0.
bool contiene(const QRectF& exterior, const QRectF& interior)
{
    return interior.left() >= exterior.left() - Holgura && interior.right() <= exterior.right() + Holgura
        && interior.top() >= exterior.top() - Holgura && interior.bottom() <= exterior.bottom() + Holgura;
}

// The shared part must exceed the tolerance both ways, so rows that only touch, one ending at 15
// and the next starting there, do not overlap.
bool seSolapan(const QRectF& a, const QRectF& b)
{
    const QRectF comun = a.intersected(b);
    return comun.width() > Holgura && comun.height() > Holgura;
}

// The smallest box of the page that holds every area given.
const PageItem* marcoDe(const Page& pagina, const QList<QRectF>& areas)
{
    const PageItem* marco = nullptr;
    for (const PageItem& item : pagina.items) {
        if (item.kind != PageItem::Kind::Box)
            continue;
        const bool todas
            = std::all_of(areas.cbegin(), areas.cend(), [&](const QRectF& area) { return contiene(item.rect, area); });
        // Size is judged by height alone: of a border 250 high and a frame 80 high that both hold
        // the areas, the frame wins. On a tie the first in the page's order stays.
        if (todas && (!marco || item.rect.height() < marco->rect.height()))
            marco = &item;
    }
    return marco;
}

} // namespace

QString faltaEnPaginas(const platform::report::PageModel& paginas, const QMarginsF& margenes,
                       const FilasEsperadas& filas)
{
    const QRectF cuerpo(margenes.left(), margenes.top(), paginas.pageSize.width() - margenes.left() - margenes.right(),
                        paginas.pageSize.height() - margenes.top() - margenes.bottom());
    QStringList impresas;
    // If no row prints, this stays at -1 and every page counts as being after the last row.
    qsizetype paginaUltima = -1;
    double bajoUltima = 0;
    for (qsizetype numero = 0; numero < paginas.pages.size(); ++numero) {
        const Page& pagina = paginas.pages.at(numero);
        const QString enPagina = QStringLiteral("página %1: ").arg(numero + 1);
        QList<const PageItem*> textos;
        QList<QRectF> deLaParte;
        const PageItem* cabecera = nullptr;
        for (const PageItem& item : pagina.items) {
            if (!contiene(cuerpo, areaDe(item)))
                return enPagina + descripcion(item) + QStringLiteral(" sale de los márgenes");
            if (item.kind != PageItem::Kind::Text)
                continue;
            textos.append(&item);
            // A text with the row's name is a row even if it reads like the header. Of the other
            // texts, the first match in item order is the header, which need not be the highest.
            if (item.name == filas.fila) {
                impresas.append(textoDe(item));
                deLaParte.append(item.rect);
            } else if (!cabecera && textoDe(item) == filas.cabecera) {
                cabecera = &item;
            }
        }
        // Each pair is compared once, by the area its lines fill and not by its box, so the empty
        // part of a tall box may lie over another text.
        for (qsizetype i = 0; i < textos.size(); ++i) {
            for (qsizetype j = i + 1; j < textos.size(); ++j) {
                if (seSolapan(escritoDe(*textos.at(i)), escritoDe(*textos.at(j))))
                    return enPagina + descripcion(*textos.at(i)) + QStringLiteral(" y ") + descripcion(*textos.at(j))
                        + QStringLiteral(" se pisan");
            }
        }
        if (deLaParte.isEmpty())
            continue;
        if (!cabecera || cabecera->rect.bottom() > deLaParte.first().top() + Holgura)
            return enPagina + QStringLiteral("las filas no tienen encima su cabecera «%1»").arg(filas.cabecera);
        paginaUltima = numero;
        bajoUltima = deLaParte.last().bottom();
        if (!filas.enMarco)
            continue;
        // The header joins the rows here, so a box around the rows alone does not pass as the
        // frame.
        deLaParte.prepend(cabecera->rect);
        const PageItem* marco = marcoDe(pagina, deLaParte);
        if (!marco)
            return enPagina + QStringLiteral("las filas y su cabecera no caben en un marco");
        // Whole boxes count here, unlike in the overlap check: a text must lie entirely inside the
        // frame or stay clear of it.
        for (const PageItem* texto : std::as_const(textos)) {
            if (seSolapan(texto->rect, marco->rect) && !contiene(marco->rect, texto->rect))
                return enPagina + descripcion(*texto) + QStringLiteral(" pisa el borde del marco ")
                    + descripcion(*marco);
        }
    }
    // Comparing the lists catches missing, repeated and reordered rows alike. value() gives an
    // empty string when nothing was printed, so the message can still be built.
    if (impresas != filas.textos) {
        return QStringLiteral("se imprimieron %1 filas (%2 … %3) en lugar de %4 en su orden")
            .arg(impresas.size())
            .arg(impresas.value(0), impresas.value(impresas.size() - 1))
            .arg(filas.textos.size());
    }
    for (const QString& nombre : filas.despues) {
        qsizetype veces = 0;
        for (qsizetype numero = 0; numero < paginas.pages.size(); ++numero) {
            for (const PageItem& item : paginas.pages.at(numero).items) {
                if (item.name != nombre)
                    continue;
                ++veces;
                // If the last row ends at 120 on the third page, a text starting at 120 there
                // passes, as does one anywhere on the fourth.
                const bool detras
                    = numero > paginaUltima || (numero == paginaUltima && item.rect.top() >= bajoUltima - Holgura);
                if (!detras)
                    return QStringLiteral("página %1: %2 no va detrás de la última fila")
                        .arg(numero + 1)
                        .arg(descripcion(item));
            }
        }
        if (veces != 1)
            return QStringLiteral("%1 se imprime %2 veces").arg(nombre).arg(veces);
    }
    return {};
}

} // namespace testsupport
