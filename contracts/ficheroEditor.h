#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ComprobacionGuardado;
class QTextEdit;
class QWidget;

// The file behind the editor's document: which file it is (none while untitled), whether the document
// changed since it was read or saved, and the questions and dialogs of opening and saving it. The
// window's title names the file.
class FicheroEditor
{
public:
    // ventana: the window titled after the file and owning its messages; documento: the text it holds.
    FicheroEditor(QWidget* ventana, QTextEdit* documento);
    ~FicheroEditor();

    void marcarModificado() { m_modificado = true; }

    // An untitled copy of the empty document.
    void nuevo();
    // Asks whether to save a changed document: true to go on (No, or Yes and saved), false to stop.
    bool preguntarGuardar();
    // Writes the document to its file, asking for a name when it has none: true once written.
    bool guardar();
    // Writes the document under a name asked for; the file stays the old one when nothing was written.
    void guardarComo();
    // Reads the named document again from its file, or a file chosen in the open dialog.
    void abrir();
    // Shows the file under its own name but untitled: "&Guardar" asks where to write. False, with
    // the document as it was and the reason told (then, on a line of its own, despues), when the file
    // cannot be read.
    bool cargarSinNombre(const QString& ruta, const QString& despues = {});
    // The file a print of the document to a file proposes: the document's name (its file's, or the
    // file it was read from while untitled; "Documento" for a new one) with ".pdf", in the folder of
    // its file, else where the open and save dialogs last ended, else the user's documents folder.
    QString pdfPropuesto() const;

private:
    // Reads the file into the document. When it cannot, says why, naming the file (then despues),
    // and leaves the document as it was: false.
    bool leerArchivo(const QString& ruta, const QString& despues = {});
    void ponerTitulo(const QString& nombre);
    // True when writing to ruta would replace the file the document was read from while it holds
    // parts the editor does not show as they are; none when the user cancelled the check.
    std::optional<bool> cambiariaElOriginal(const QString& ruta);
    // Finds those parts the first time a save would write over the file (the document tells what it
    // held as read, however it was edited since), showing the check's progress while it still runs
    // on a large document: false when the user cancelled the wait.
    bool comprobarPartes();
    // Warns before such a save, naming those parts: Yes (the default) to save under another name,
    // No to write over the file all the same, anything else to save nothing.
    bool avisarAntesDeCambiar(const QString& ruta, bool* otroNombre);

    QWidget* m_ventana;
    QTextEdit* m_documento;
    QString m_ruta;
    bool m_modificado = false;
    // The file the document was last read from, whichever way it was opened (empty for a new
    // document), and what of it the editor does not show as it is: the warning's list, empty
    // once nothing of it can be lost any more, none while it has not been asked for; meanwhile the
    // check that finds them, started when the file was read.
    QString m_origen;
    std::optional<QStringList> m_partesNoMostradas;
    std::unique_ptr<ComprobacionGuardado> m_comprobacion;
    // The open and save dialogs start where the last one ended.
    QString m_ultimoArchivo;
};
