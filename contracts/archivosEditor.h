#pragma once

#include <QString>

class QTextDocument;

// The files of the rich-text editor: the empty document shipped with the program, the file the
// program's command line names, and reading and writing documents.
namespace archivosEditor {

// Program folder + "Contratos/Vacio.rtf".
QString documentoVacio();

// What the program was started with, after the program's own name (empty when nothing).
void establecerLineaComandos(const QString& lineaComandos);
// The file of the command line: the text trimmed, its first double quote removed and then, when
// there is another, that one too. Blanks are kept: the whole text is one path.
QString rutaLineaComandos();
QString rutaDeLineaComandos(const QString& lineaComandos);

// Reads the file into doc, as RTF when it starts like RTF and otherwise as text. False, with doc
// left as it was, when the file cannot be read; a damaged RTF file loads what could be recovered.
bool cargar(const QString& ruta, QTextDocument& doc);

// Writes doc as RTF, replacing the file only once the whole document is written. False, with the
// reason in error and any earlier file intact, when it could not be written.
bool guardar(const QTextDocument& doc, const QString& ruta, QString* error);

} // namespace archivosEditor
