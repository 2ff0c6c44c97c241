#pragma once

#include <QString>

class QWidget;

namespace modFunciones {

// Opens a PDF document with the desktop's program for it and explains the two usual failures
// (no program for the type, document not found); any other refusal of the desktop shows nothing.
void cargarPDF(const QString& ruta, QWidget* propietario);

} // namespace modFunciones

// The main window's document and help entries: the association's documents in the program's
// "Documentos" folder and the user guide "ayuda.pdf" beside the program (made at build time from
// resources/ayuda/guia.md; a PDF, so it keeps the ".pdf" that sends it to the desktop's viewer).
namespace documentos {

// Program folder + "Documentos/Incompatibilidades.pdf".
QString rutaIncompatibilidades();
// The check list of element indice (0 to 5) of the check-list menu, or empty text for any other.
QString rutaListaChequeo(int indice);
// Program folder + "ayuda.pdf".
QString rutaAyuda();

void mnu_Incompatibilidades_Click(QWidget* menu);
// Any index outside 0 to 5 does nothing.
void mnu_ListaChequeo_Click(int indice, QWidget* menu);
void mnu_Indice_Click(QWidget* menu);

} // namespace documentos

// Shell folders the program asks for.
namespace modShellBrowse {

// The shell's number of the user's documents folder.
inline constexpr int CarpetaDocumentos = 5;
// The path of special folder carpeta without a trailing separator, or empty text when the
// desktop does not know it.
QString obtenerCarpetaEspecial(int carpeta);

} // namespace modShellBrowse
