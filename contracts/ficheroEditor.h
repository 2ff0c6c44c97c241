#pragma once

#include "platform/rtf/rtf.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ComprobacionGuardado;
class QTextEdit;
class QWidget;

// The file behind the editor's document: which file it is (none while untitled), whether the document
// changed since it was read or saved, and the questions and dialogs of opening and saving it. The
// window's title names the file.
//
// One operation on the file at a time, and one way in to them all: entrar() begins one (with the
// Paso every operation asks for) only while none is under way (its question or dialog shown, the
// document read, written or printed, a save waiting for the check of what it would lose); else it
// begins nothing, and whoever asked decides what to do. libre() tells when none is under way any
// more. A save that waits for the check, or that writes a large document, ends later: the window
// goes on answering meanwhile.
class FicheroEditor : public QObject
{
    Q_OBJECT

public:
    // How a save ended: true once the document is written. Told at once, or once the check a save
    // waited for has ended.
    using AlGuardar = std::function<void(bool guardado)>;

    // What entrar() hands to the operation it lets in: the operations on the file take it, so that
    // none is begun but through it. An operation that goes on later (after a question's save) keeps
    // its copy.
    class Paso
    {
        friend class FicheroEditor;
        Paso() = default;
    };
    using Operacion = std::function<void(const Paso& paso)>;

    // ventana: the window titled after the file and owning its messages; documento: the text it holds.
    FicheroEditor(QWidget* ventana, QTextEdit* documento);
    ~FicheroEditor() override;

    void marcarModificado() { m_modificado = true; }
    bool ocupado() const { return m_operaciones > 0 || m_pendiente != nullptr || m_escritura != nullptr; }
    // The name of the file being saved while a save is under way (empty for none).
    QString guardandoEn() const;

    // Runs operacion now, when no operation on the file is under way: true. False, with nothing
    // begun, while one is.
    bool entrar(const Operacion& operacion);

    // An untitled copy of the empty document.
    void nuevo(const Paso& paso);
    // Asks whether to save a changed document. seguir runs when the document may be given up: at
    // once for an unchanged document or No, once it is saved for Yes (later, when the save waits);
    // never for Cancel nor for a save that did not happen: quedar runs then, if given.
    void preguntarGuardar(const Paso& paso, Operacion seguir, std::function<void()> quedar = {});
    // Writes the document to its file, asking for a name when it has none.
    void guardar(const Paso& paso, AlGuardar alGuardar = {});
    // Writes the document under a name asked for; the file stays the old one when nothing was written.
    void guardarComo(const Paso& paso);
    // Reads the named document again from its file, or a file chosen in the open dialog; then leido runs.
    void abrir(const Paso& paso, std::function<void()> leido);
    // Shows the file under its own name but untitled: "&Guardar" asks where to write. False, with
    // the document as it was and the reason told (then, on a line of its own, despues), when the file
    // cannot be read.
    bool cargarSinNombre(const Paso& paso, const QString& ruta, const QString& despues = {});
    // Runs uso (a print of the document, its dialogs shown) as an operation on the file: nothing
    // else begins meanwhile.
    void usar(const Paso& paso, const std::function<void()>& uso);
    // The file a print of the document to a file proposes: the document's name (its file's, or the
    // file it was read from while untitled; "Documento" for a new one) with ".pdf", in the folder of
    // its file, else where the open and save dialogs last ended, else the user's documents folder.
    QString pdfPropuesto() const;

signals:
    // No operation on the file is under way any more; told through the event queue.
    void libre();

private:
    class Ocupacion;
    struct GuardadoPendiente;
    struct EscrituraEnCurso;

    // The empty document, untitled.
    void vaciar();
    // Writes to ruta (asking for a name when it is empty) once the check, the warning and the
    // dialogs allow it: how it ended, or none when it waits for the check (alGuardar then kept).
    std::optional<bool> intentarGuardar(QString ruta, AlGuardar& alGuardar);
    void guardarEn(const QString& ruta, AlGuardar alGuardar);
    // The end of a save's wait: it goes on where it stopped, or (cancelled) tells that nothing was saved;
    // the check is the file's again, going on if it was not made.
    void alTerminarEspera(bool cancelada);
    // Writes the document to ruta, the window answering meanwhile: true once the file holds it whole,
    // none while it is being written (alGuardar then kept, and told at the end).
    // comprobar: the check of what the save would lose is made from what is written, before it is
    // stored (alComprobarEscrito()).
    std::optional<bool> escribir(const QString& ruta, AlGuardar& alGuardar, bool comprobar = false);
    void alComprobarEscrito();
    void alTerminarEscritura();
    // Tells the user a write that failed; takes the file written as the document's: true then.
    bool alEscribir(const QString& ruta, const std::optional<QString>& fallo);
    // Tells libre() later, if by then no operation is under way.
    void avisarSiLibre();
    // Reads the file into the document. When it cannot, says why, naming the file (then despues),
    // and leaves the document as it was: false.
    bool leerArchivo(const QString& ruta, const QString& despues = {});
    void ponerTitulo(const QString& nombre);
    // Takes the parts the editor does not show as they are from the check, once it is made (the
    // document tells what it held as read, however it was edited since).
    void tomarPartes();
    void tomarPartes(const QList<platform::rtf::SaveChange>& cambios);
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
    std::unique_ptr<ComprobacionGuardado> m_comprobacion; // held by the wait of a save that waits for it

    // The open and save dialogs start where the last one ended.
    QString m_ultimoArchivo;
    int m_operaciones = 0; // the operations under way, each with its Ocupacion
    std::unique_ptr<GuardadoPendiente> m_pendiente; // a save waiting for the check
    std::unique_ptr<EscrituraEnCurso> m_escritura; // a save writing the document
    int m_numeroEspera = 0; // numbers each wait, so that a late word of an earlier one is not taken for it
};
