/*
 * Reads the font family, the point size and the bullets of what a text cursor selects, and builds
 * the character format for a chosen font. Family and size go through one walk over the text
 * fragments, which gives up at the first differing value; bullets are judged paragraph by
 * paragraph. No state is kept between calls, and only ponerVinetas changes the document.
 */
#include "contracts/formatoSeleccion.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace formatoSeleccion {

namespace {

QString familia(const QTextCharFormat& formato, const QTextDocument& doc)
{
    const QStringList familias = formato.fontFamilies().toStringList();
    return familias.isEmpty() ? doc.defaultFont().family() : familias.first();
}

double puntos(const QTextCharFormat& formato, const QTextDocument& doc)
{
    // A format that sets no size reports 0, hence the fall back to the document's default font.
    const double tamano = formato.fontPointSize();
    return tamano > 0 ? tamano : doc.defaultFont().pointSizeF();
}

// The value every selected character has, or nothing when they differ.
template<typename Valor, typename Leer> std::optional<Valor> comun(const QTextCursor& cursor, Leer leer)
{
    const QTextDocument& doc = *cursor.document();
    if (!cursor.hasSelection())
        return leer(cursor.charFormat(), doc);
    const int inicio = cursor.selectionStart();
    const int fin = cursor.selectionEnd();
    std::optional<Valor> visto;
    for (QTextBlock bloque = doc.findBlock(inicio); bloque.isValid() && bloque.position() < fin;
         bloque = bloque.next()) {
        for (auto it = bloque.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            // The selection is the half-open range from inicio to fin: for 5 to 8, a fragment
            // ending at 5 or starting at 8 is left out.
            if (fragmento.position() + fragmento.length() <= inicio || fragmento.position() >= fin)
                continue;
            const Valor valor = leer(fragmento.charFormat(), doc);
            if (visto && *visto != valor)
                return std::nullopt;
            visto = valor;
        }
    }
    // A selection of empty paragraphs only: what will be typed there.
    return visto ? visto : std::optional<Valor>(leer(cursor.charFormat(), doc));
}

template<typename Accion> void cadaBloque(const QTextCursor& cursor, Accion accion)
{
    const QTextDocument& doc = *cursor.document();
    // The paragraph holding the selection's end is visited too, even when the selection ends at
    // its very start. A bare insertion point has equal ends and gives one visit.
    const QTextBlock ultimo = doc.findBlock(cursor.selectionEnd());
    for (QTextBlock bloque = doc.findBlock(cursor.selectionStart()); bloque.isValid(); bloque = bloque.next()) {
        accion(bloque);
        if (bloque == ultimo)
            break;
    }
}

} // namespace

std::optional<QString> fuente(const QTextCursor& cursor)
{
    return comun<QString>(cursor, familia);
}

std::optional<double> tamano(const QTextCursor& cursor)
{
    return comun<double>(cursor, puntos);
}

std::optional<bool> vinetas(const QTextCursor& cursor)
{
    bool alguno = false;
    bool todos = true;
    cadaBloque(cursor, [&](const QTextBlock& bloque) {
        const bool enLista = bloque.textList() != nullptr;
        alguno = alguno || enLista;
        todos = todos && enLista;
    });
    if (todos)
        return true;
    if (!alguno)
        return false;
    return std::nullopt;
}

void ponerVinetas(QTextCursor cursor, bool poner)
{
    // The edit block makes the whole change one undo step; the early return below leaves only the
    // lambda, so endEditBlock is still reached.
    cursor.beginEditBlock();
    if (poner) {
        QTextListFormat lista;
        lista.setStyle(QTextListFormat::ListDisc);
        lista.setIndent(1);
        cursor.createList(lista);
    } else {
        cadaBloque(cursor, [](const QTextBlock& bloque) {
            QTextList* lista = bloque.textList();
            if (!lista)
                return;
            // Leaving a list, Qt adds the list's indent to the paragraph's; the paragraph takes
            // back the indent it had of its own.
            const int sangria = bloque.blockFormat().indent();
            lista->remove(bloque);
            // Read again after the removal: the format from before still ties the paragraph to the
            // list. With an own indent of 1 and a list indent of 1, the removal gives 2 and the
            // next line restores 1.
            QTextBlockFormat formato = bloque.blockFormat();
            formato.setIndent(sangria);
            QTextCursor(bloque).setBlockFormat(formato);
        });
    }
    cursor.endEditBlock();
}

QString textoPlano(const QTextCursor& cursor)
{
    // Qt hands over selected text with Unicode separators in place of line breaks.
    QString texto = cursor.selectedText();
    texto.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    texto.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return texto;
}

QTextCharFormat formatoDeFuente(const QFont& elegida)
{
    QTextCharFormat formato;
    formato.setFontFamilies({elegida.family()});
    // A font sized in pixels reports -1 points, and then the size stays unset.
    if (elegida.pointSizeF() > 0)
        formato.setFontPointSize(elegida.pointSizeF());
    const bool negrita = elegida.weight() > QFont::Medium;
    const bool efectos = negrita || elegida.italic() || elegida.underline() || elegida.strikeOut();
    // Properties left unset do not override anything when the format is merged. Choosing only bold
    // sets the weight alone; choosing no effect makes efectos false, so all four are written as
    // off. A DemiBold font counts as bold and is written as Bold.
    if (negrita || !efectos)
        formato.setFontWeight(negrita ? QFont::Bold : QFont::Normal);
    if (elegida.italic() || !efectos)
        formato.setFontItalic(elegida.italic());
    if (elegida.underline() || !efectos)
        formato.setFontUnderline(elegida.underline());
    if (elegida.strikeOut() || !efectos)
        formato.setFontStrikeOut(elegida.strikeOut());
    return formato;
}

} // namespace formatoSeleccion
