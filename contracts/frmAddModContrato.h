#pragma once

#include "base/ventanaEditor.h"
#include "base/vinculos.h"

#include <QWidget>

#include <functional>
#include <optional>

struct Contrato;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The document dialog: makes a contract document by copying a template or edits the record of a
// document. The template list is built once, for the type the
// dialog was created with. After each save it has the contracts window refreshed.
class Sesion;

class frmAddModContrato : public QWidget
{
    Q_OBJECT

public:
    // Rebuilds the contracts window on a type after a save, seen from the dialog `desde`.
    using Refresco = std::function<void(QWidget* desde, const QString& tipo)>;

    // tipo: the type key ("NO", "TR", "TE", "TU", "TS"); any other key offers no template.
    // sesion: the program's session, whose database holds the documents' rows.
    frmAddModContrato(Sesion& sesion, const QString& tipo, Refresco refrescarContratos, QWidget* parent = nullptr);
    ~frmAddModContrato() override;

    // The type key the dialog was made for and the Clave of the row being edited.
    const QString Tipo;
    qint64 Clave = 0;

    // Set by prepararAlta or by the load of a document; none before.
    std::optional<ModoVentana> tag() const { return m_tag; }

    // A new document: caption "Nuevo documento", "&Aceptar" makes the document.
    void prepararAlta();
    // The record of contrato: its name, the template it was made from (added in front when the
    // list lacks it, and locked), its template mark and ruta (the document's file, or empty text
    // when the file is missing); "&Aceptar" saves the record.
    void prepararModificacion(const Contrato& contrato, const QString& ruta);

private:
    void construirVentana();
    void Form_Load();
    void cmd_Examinar_Click();
    void cbo_Plantilla_DropDown();
    bool validarDatos();
    void cmd_Generar_Click();
    void cmd_Actualizar_Click();
    void cmd_Cerrar_Click();

    // Makes the document; false when it stopped on a check with the dialog to stay open.
    bool generarDocumento();
    void refrescarContratos();

    Sesion& m_sesion;

    QGroupBox* fra_1 = nullptr;
    QLabel* lbl_Titulo[3] = {};
    QLineEdit* txt_Nombre = nullptr;
    QComboBox* cbo_Plantilla = nullptr;
    QPlainTextEdit* txt_Directorio = nullptr;
    QPushButton* cmd_Examinar = nullptr;
    QGroupBox* fra_2 = nullptr;
    QCheckBox* chk_EsPlantilla = nullptr;
    QPushButton* cmd_Generar = nullptr;
    QPushButton* cmd_Actualizar = nullptr;
    QPushButton* cmd_Cerrar = nullptr;
    // What the dialog edits, bound to its boxes: the document's name, the template it is made from
    // as the list names it, the folder of a new document or the file of an edited one, and the
    // template mark. The template's row is the list's current entry.
    struct Documento
    {
        QString nombre;
        QString plantilla;
        QString ubicacion;
        bool esPlantilla = false;
    };
    Documento m_documento;
    Vinculos m_vinculos;
    std::optional<ModoVentana> m_tag;
    Refresco m_refrescarContratos;
};
