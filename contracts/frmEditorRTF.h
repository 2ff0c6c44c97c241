#pragma once

#include "contracts/busquedaEditor.h"
#include "contracts/ficheroEditor.h"
#include "contracts/impresionEditor.h"
#include "contracts/menusEditor.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <functional>

class BarraEstadoEditor;
class DocumentoEditor;
class QComboBox;
class QFrame;
class QPlainTextEdit;
class GestorVentanas;
class QTextEdit;
class QTimer;
class QToolBar;

// The rich-text editor: a small word processor for one ".rtf" document at a time, a top-level
// window of its own (one at a time) that opens, edits, formats, searches, prints and saves files
// and never touches the database. It asks before a changed document is dropped.
class frmEditorRTF : public QMainWindow
{
    Q_OBJECT

public:
    frmEditorRTF();
    ~frmEditorRTF() override;

    // Brings the open editor forward with its document unchanged, or creates and shows a new one,
    // which opens the file of the program's command line or else the empty document. A new editor
    // opens over the client area of the main window of gestor (GestorVentanas::areaEnPantalla)
    // while there is one, else over the screen's free area.
    static frmEditorRTF* mostrar(const GestorVentanas* gestor = nullptr);
    // The open editor, or nullptr.
    static frmEditorRTF* abierto();
    // Opens the file at ruta in the editor, as a command-line file, bringing the editor forward or
    // creating it; a changed document is asked about first, and a file that cannot be read is said so.
    // While an operation on the editor's file is under way (a save waiting for its check, say), the
    // file waits for it to end; should the editor close meanwhile, it opens in a new one.
    // A new editor opens where mostrar places it.
    static void abrirDocumento(const QString& ruta, const GestorVentanas* gestor = nullptr);

    // True while an operation on the document's file is under way: a question or dialog of its own
    // shown, the document read, written or printed, or a save waiting for the check of what it would
    // lose. Meanwhile the file commands do nothing, and closing says so and waits for its end.
    bool ocupado() const;
    // Closes the editor as the program ends, asking about its changes: true once closed. While an
    // operation on its file is under way, the user is told that the program will end once it has;
    // the editor closes then and calls salir (false meanwhile, and when the user keeps the window).
    bool cerrarAlSalir(std::function<void()> salir);

    // Line wrapping of the document: 0 off (a paragraph is one line), 1 at the right edge.
    void SetViewMode(int modo);

    // The document control.
    QTextEdit* documento() const;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* vigilado, QEvent* evento) override;

private:
    void construirVentana();
    // The two tool bars, one above the other: the menus' buttons and the font bar.
    void construirBarras();
    QWidget* construirBarraFuentes();
    // Sizes the window for both tool bars whole (never below the size it was designed with) and,
    // frame included, inside sitio, centred there.
    void colocar(const QRect& sitio);
    void Form_Load();
    // Runs a command of the menus or of their tool bar.
    void ejecutar(MenusEditor::Orden orden);
    // A document handed over: opened now, or once the operation on the file under way has ended.
    void recibir(const QString& ruta);
    // Opens it when no operation on the file is under way: false, with nothing begun, while one is.
    bool abrirEntrega(const QString& ruta);
    // A closing asked for while an operation on the file is under way: the user is told that the
    // window (or the program, as it ends) closes once it has ended; it closes then.
    void cerrarAlTerminar();
    // Once no operation on the file is under way: the closing asked for meanwhile, else the documents
    // handed over.
    void atenderEsperas();
    // The window has closed: the documents handed over meanwhile open in a new editor, and the end
    // of the program waiting for it goes on.
    void alCerrarse();

    // File operations, each begun through the file's one way in (FicheroEditor::entrar).
    using Paso = FicheroEditor::Paso;
    void mnuArchivoNuevo_Click(const Paso& paso);
    void mnuArchivoAbrir_Click(const Paso& paso);
    void mnuArchivoGuardar_Click(const Paso& paso);
    void mnuArchivoGuardarComo_Click(const Paso& paso);
    void mnuArchivoSalir_Click();
    void subImpresora_Click(const Paso& paso);
    void subImprimir_Click(const Paso& paso);
    void txtEditor_OLEDragDrop(const QStringList& rutas);

    // Edit operations.
    void subDeshacer_Click();
    void mnuEdicionCortar_Click();
    void mnuEdicionCopiar_Click();
    void mnuEdicionPegar_Click();
    void opEliminar_Click();
    void opBuscar_Click();
    void opReemplazar_Click();
    void subSeleccTodo_Click();
    void subHoraFecha_Click();
    void mnuEdicion_Click();
    // The document control when it is the focused control of this window, else nullptr.
    QTextEdit* documentoConFoco() const;

    // Format operations.
    void subajuste_Click();
    void subFuente_Click();
    void subVinetas_Click();
    void mnu_Negrita_Click();
    void mnu_Subrayada_Click();
    void mnu_Cursiva_Click();
    void mnu_Tachada_Click();
    void subIzquierda_Click();
    void subCentrado_Click();
    void subDerecha_Click();
    void colorFuente_Click();
    void cbo_TipoLetra_Click();
    void cbo_TamanoLetra_Click();
    void actualizarCombosFuentes();
    void actualizarLinea();
    void seguirCursor();

    DocumentoEditor* txtEditor = nullptr;
    // Hidden: shows the plain-text copy of the document the find dialog searched last. Nothing reads it.
    QPlainTextEdit* Text1 = nullptr;
    QFrame* CoolBar1 = nullptr;
    MenusEditor* m_menus = nullptr;
    QToolBar* tlb_1 = nullptr;
    QComboBox* cbo_TipoLetra = nullptr;
    QComboBox* cbo_TamanoLetra = nullptr;
    BarraEstadoEditor* sb1 = nullptr;
    QTimer* tmr_1 = nullptr;

    FicheroEditor m_fichero;
    ImpresionEditor m_impresion;
    // The font dialog starts with its last choice, the colour dialog with its last colour.
    QFont m_fuenteDialogo;
    QColor m_colorDialogo = Qt::black;
    BusquedaEditor m_busqueda;
    // Documents handed over while an operation on the file was under way, in the order they came.
    QStringList m_entregas;
    // A closing asked for while an operation on the file is under way: being told to the user, then
    // waiting for the operation's end.
    enum class CierrePedido { Ninguno, Avisando, Esperando };
    CierrePedido m_cierrePedido = CierrePedido::Ninguno;
    // The end of the program, waiting for the window to close; set only while the closing is the
    // program's.
    std::function<void()> m_alCerrar;
    bool m_cierreDelPrograma = false; // the closing under way is the program's, which goes on itself
};
