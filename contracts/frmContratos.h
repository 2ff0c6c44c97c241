#pragma once

#include "contracts/datosContratos.h"

#include <QWidget>

#include <optional>
class QGroupBox;
class QPushButton;
class QStandardItemModel;
class QTreeView;
class QTreeWidget;
class Sesion;

// The contracts window: the five document types in a tree, the documents of the clicked type in
// a list, and the buttons that make a document from a template, open its file with the desktop's
// program, edit its reference or delete the reference (the file stays). A child window of the
// main window; the document dialog refreshes it after each save.
class frmContratos : public QWidget
{
    Q_OBJECT

public:
    // sesion: the program's session, whose database holds the documents' rows.
    explicit frmContratos(Sesion& sesion, QWidget* parent = nullptr);
    ~frmContratos() override;

    // Adds the five type nodes to the tree without emptying it first.
    void cargarArbol();
    // The click anywhere in the tree: reloads the list of the selected type.
    void tre_1_Click();
    // Empties the tree, adds the type nodes again, selects the node of clave and shows that type's
    // documents: what the window does after a deletion and the document dialog after a save.
    void reconstruirArbol(const QString& clave);

protected:
    bool eventFilter(QObject* vigilado, QEvent* evento) override;

private:
    void construirVentana();
    void Form_Load();
    void tre_1_DblClick();
    void lvw_Documentos_Click();
    void lvw_Documentos_DblClick();
    void cmd_Nuevo_Click();
    void cmd_Abrir_Click();
    void cmd_Editar_Click();
    void cmd_Borrar_Click();

    // Opens the current document with the desktop's program; false after the desktop refused.
    bool abrirDocumentoActual();
    // The row of the current document, or nothing after a message: a database that could not be
    // read (said plainly, with "Reintentar"; logged under nombreProcedimiento), no such row, or no
    // path.
    std::optional<Contrato> documentoActual(const QString& nombreProcedimiento);
    // The key of the selected type node, or empty text when none is selected.
    QString claveSeleccionada() const;
    // False, after its message, when the list is empty or its current row is not selected.
    bool comprobarDocumentoSeleccionado(const QString& sinSeleccion);
    // The code of the current row (its key without the leading "K").
    qint64 claveDocumento() const;
    void habilitarBotones(bool nuevo, bool resto);
    void marcarNodoSeleccionado();

    QGroupBox* fra_1 = nullptr;
    QTreeWidget* tre_1 = nullptr;
    QTreeView* lvw_Documentos = nullptr;
    Sesion& m_sesion;
    QStandardItemModel* m_documentos = nullptr;
    QPushButton* cmd_Nuevo = nullptr;
    QPushButton* cmd_Abrir = nullptr;
    QPushButton* cmd_Editar = nullptr;
    QPushButton* cmd_Borrar = nullptr;
    // A double click is followed by the release of its second press, which is not a click of its own.
    bool m_trasDobleClicArbol = false;
    bool m_trasDobleClicLista = false;
};
