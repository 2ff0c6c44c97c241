// Writes the documents shipped in the program's "Contratos" folder: the rich-text editor's empty
// document "Vacio.rtf" and the five built-in contract templates, all in rich text (word processors
// open the templates under their ".doc" names).
#include "plantillas.h"
#include "platform/rtf/rtf.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

namespace {

// The font is set as a family list and a size in points; the weight is left unset unless negrita
// is true.
QTextCharFormat letra(double puntos, bool negrita = false)
{
    QTextCharFormat formato;
    formato.setFontFamilies({QStringLiteral("Arial")});
    formato.setFontPointSize(puntos);
    if (negrita)
        formato.setFontWeight(QFont::Bold);
    return formato;
}

// One empty paragraph in Arial 12, so that what is typed into a new document starts in that font.
void documentoVacio(QTextDocument& documento)
{
    // The default font covers text with no format of its own, while the block's character format
    // below puts the font on the empty paragraph itself.
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSize(12);
    documento.setDefaultFont(fuente);
    QTextCursor(&documento).setBlockCharFormat(letra(12));
}

// Turns the blocks of a template into paragraphs, one each and in the same order. Both formats
// start afresh on every turn, so a title's centring or margins do not pass on to the next
// paragraph.
void plantilla(QTextDocument& documento, const plantillas::Plantilla& contenido)
{
    documentoVacio(documento);
    QTextCursor cursor(&documento);
    bool primero = true;
    for (const plantillas::Bloque& bloque : contenido.bloques) {
        QTextBlockFormat parrafo;
        QTextCharFormat formato = letra(11);
        switch (bloque.estilo) {
        case plantillas::Estilo::Titulo:
            parrafo.setAlignment(Qt::AlignHCenter);
            parrafo.setBottomMargin(12);
            formato = letra(14, true);
            break;
        case plantillas::Estilo::Apartado:
            parrafo.setTopMargin(8);
            formato = letra(11, true);
            break;
        case plantillas::Estilo::Parrafo:
            parrafo.setAlignment(Qt::AlignJustify);
            parrafo.setBottomMargin(6);
            break;
        case plantillas::Estilo::Firma:
            parrafo.setTopMargin(36);
            break;
        }
        // A new document already has one empty paragraph. The first block takes it over, since
        // inserting another would leave a blank line above the title.
        if (primero) {
            cursor.setBlockFormat(parrafo);
            cursor.setBlockCharFormat(formato);
            primero = false;
        } else {
            cursor.insertBlock(parrafo, formato);
        }
        cursor.insertText(bloque.texto, formato);
    }
}

// QSaveFile writes to a temporary file and puts it in place only on commit, so a failure at any of
// the three steps leaves an earlier file as it was. Comparing sizes also catches a short write.
bool guardar(const QString& ruta, const QTextDocument& documento)
{
    const QByteArray rtf = platform::rtf::write(documento);
    QSaveFile salida(ruta);
    if (!salida.open(QIODevice::WriteOnly) || salida.write(rtf) != rtf.size() || !salida.commit()) {
        std::fprintf(stderr, "planora_documentos_contratos: %s: %s\n", qPrintable(ruta),
                     qPrintable(salida.errorString()));
        return false;
    }
    return true;
}

} // namespace

// Returns 2 for a wrong call, 1 when the folder or a document cannot be written, and 0 when all
// are done. It stops at the first failure; documents saved before it stay.
int main(int argc, char* argv[])
{
    // Needed before any QTextDocument with fonts is made.
    QGuiApplication app(argc, argv);
    const QStringList argumentos = QGuiApplication::arguments();
    if (argumentos.size() != 2) {
        std::fprintf(stderr, "usage: planora_documentos_contratos <carpeta Contratos>\n");
        return 2;
    }
    const QDir carpeta(argumentos.at(1));
    // Also succeeds when the folder is already there.
    if (!QDir().mkpath(carpeta.path()))
        return 1;

    QTextDocument vacio;
    documentoVacio(vacio);
    if (!guardar(carpeta.filePath(QStringLiteral("Vacio.rtf")), vacio))
        return 1;
    const auto todas = plantillas::todas();
    for (const plantillas::Plantilla& contenido : todas) {
        QTextDocument documento;
        plantilla(documento, contenido);
        if (!guardar(carpeta.filePath(contenido.fichero), documento))
            return 1;
    }
    return 0;
}
