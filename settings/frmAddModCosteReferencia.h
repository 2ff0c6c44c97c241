#pragma once

#include "base/comprobacionCambios.h"
#include "base/ventanaEditor.h"

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPushButton;

// The reference-cost dialog: adds one reference cost (tag "ALTA") or modifies one (tag
// "MODIFICAR", its boxes filled by the opener from the settings window's list). A cost added for
// the settings window (empty Origen) is reported by costeAnadido, a modification by
// costeModificado; a cost added for a use row of form A3 (Origen "FRMDATOSIMPRESOA3_USO_" and the
// row number) writes its description into that row's use text.
class frmAddModCosteReferencia : public QWidget, public VentanaEditor
{
    Q_OBJECT

public:
    explicit frmAddModCosteReferencia(QWidget* parent = nullptr);
    ~frmAddModCosteReferencia() override;

    // The caller key of the window that asked for a new cost; empty from the settings window.
    QString Origen;

    // Takes the mode (the tag) and Origen from the contract.
    void iniciar(const ContratoEditor& contrato) override;
    const QString& tag() const { return m_tag; }

    // Fills the five boxes from a row of the list (code, type, description, Ct, Cc) and locks the
    // code, for a modification.
    void rellenar(const QStringList& fila);

signals:
    void costeAnadido(const QStringList& fila);
    void costeModificado(const QStringList& fila);

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    enum class Resultado { Rechazado, Fallido, Guardado };

    void construirVentana();
    void Form_Load();
    void Form_Activate();
    void cargarInformacionCosteReferencia();
    bool validarDatos();
    Resultado guardar();
    Resultado guardarAlta(const QStringList& fila);
    Resultado guardarModificacion(const QStringList& fila);
    void entregarAImpresoA3(const QString& descripcion) const;
    void cmd_Guardar_Click();
    void cmd_Cerrar_Click();
    void Form_Unload(bool& cancelar);
    // The five trimmed texts as the settings window's list shows them.
    QStringList filaEscrita() const;

    QLineEdit* txt_Codigo = nullptr;
    QLineEdit* txt_Tipo = nullptr;
    QLineEdit* txt_Descripcion = nullptr;
    QLineEdit* txt_Ct = nullptr;
    QLineEdit* txt_Cc = nullptr;
    QPushButton* cmd_Guardar = nullptr;
    QPushButton* cmd_Cerrar = nullptr;

    QString m_tag;
    ComprobacionCambios m_cambios;
};
