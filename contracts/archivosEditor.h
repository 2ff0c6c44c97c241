#pragma once

#include "platform/rtf/rtf.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

class QTextDocument;

// The files of the rich-text editor: the empty document shipped with the program, the file the
// program's command line names, and reading and writing documents.
namespace archivosEditor {

// Program folder + "Contratos/Vacio.rtf".
QString documentoVacio();

// The arguments the program was started with, after the program's own name, as the system gave
// them (platform::files::fileNameFromBytes).
void establecerArgumentos(const QStringList& argumentos);
// The file of the command line: the arguments as given, joined by a blank when the desktop split
// a name that holds blanks; nothing is trimmed or taken out (quotes, a final line break).
QString rutaLineaComandos();
QString rutaDeArgumentos(const QStringList& argumentos);

// The largest document the editor opens: what it shows, laid out whole, in about half a minute.
// Measured with bench_editor_rtf (bench/rtf) on 8 shared cores: contract text (a fee table every 50
// paragraphs, a numbered list every 10) opens in 3 s at 8 MB, 10 s at 16 MB, 21 s at 24 MB, 25 to 29 s
// at 32 MB and 73 s at 48 MB, its peak 231 MB at 32 MB; photographs open in 3 s at 66 MB and 12 s at
// 244 MB, their peak 1.3 GB. Text is what bounds it: laying out a long text costs more than its bytes.
inline constexpr qint64 TamanoMaximo = qint64(32) * 1024 * 1024;

// Reads the file into doc, as RTF when it starts like RTF and otherwise as text; a damaged RTF
// file loads what could be recovered. Only a regular file (or a link to one) of at most
// TamanoMaximo is read, and nothing is ever waited for: anything else leaves doc as it was and
// gives the reason, a sentence for the user. progreso follows the reading of RTF and may stop it:
// doc is then left empty and the reason is an empty text. What the document read holds that the
// editor does not show as it is: platform::rtf::unshownContent(doc).
std::optional<QString> cargar(const QString& ruta, QTextDocument& doc, const platform::rtf::Progress& progreso = {});

// "No se ha podido abrir el documento <ruta>." and, on the next line, the reason.
QString mensajeNoAbierto(const QString& ruta, const QString& motivo);

// Stores the parts of a document (platform::rtf::Writing::take()) one after the other in ruta,
// replacing the file only once all of them are written: none, or why the system refused it, a
// sentence for the user (a full disk, a read-only disk, no permission, a missing folder) saying
// that any earlier file is intact. escritos, when given, is told how many bytes are stored so far;
// it may be read from another thread meanwhile.
std::optional<QString> guardar(const QString& ruta, const QList<QByteArray>& partes,
                               std::atomic<qint64>* escritos = nullptr);

// Why a document that changed while it was being written was not stored.
QString motivoDocumentoCambiado();

} // namespace archivosEditor
