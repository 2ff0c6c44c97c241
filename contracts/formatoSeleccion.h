#pragma once

#include <QString>

#include <optional>

class QFont;
class QTextCharFormat;
class QTextCursor;

// What the editor reads and sets on its selection that QTextEdit does not offer as one value: a
// property of the whole selection (nothing when the selection mixes values; at a bare insertion
// point, what will be typed next) and the bullets of its paragraphs.
namespace formatoSeleccion {

std::optional<QString> fuente(const QTextCursor& cursor);
std::optional<double> tamano(const QTextCursor& cursor);
// True when every paragraph of the selection is bulleted, false when none is.
std::optional<bool> vinetas(const QTextCursor& cursor);
// Bullets every paragraph of the selection, or takes the bullets off them.
void ponerVinetas(QTextCursor cursor, bool poner);
// The selected text as plain text, paragraphs ending with a line break.
QString textoPlano(const QTextCursor& cursor);
// What the font dialog's choice gives the selection: family and size, and the four effects; an effect
// left off keeps the selection's own, unless all four are off.
QTextCharFormat formatoDeFuente(const QFont& elegida);

} // namespace formatoSeleccion
