#pragma once

#include "base/receptorSeleccion.h"
#include "base/ventanaEditor.h"
#include "base/vinculos.h"
#include "impresos/fees/lineasFactura.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The fee-line dialog: one concept and its amount, added to the fee invoice's list (a new line) or
// written over the list's selected line. Modeless; its snapshot is retaken each
// time it becomes the active window and after an accepted line, and its closing asks before losing
// typed text. The amount box keeps what is typed or pasted; its text is read once as an amount
// where the box is left and where the line is accepted. The line reaches the fee window through
// the receiver it was given, whose answer tells whether it was written; a refused line keeps the
// dialog open.
class frmAddModDetalleFacturaHonorarios : public QWidget
{
    Q_OBJECT

public:
    explicit frmAddModDetalleFacturaHonorarios(QWidget* parent = nullptr);
    ~frmAddModDetalleFacturaHonorarios() override;

    // What the fee window does with an accepted line (a new one or the selected one, its concept
    // trimmed): Rechazada when it did not write it, having said why.
    using Receptor = std::function<seleccion::Respuesta(ModoVentana tag, const LineaFactura& linea)>;
    // The receiver of the lines, a member of ventana, which takes nothing once ventana has closed.
    void establecerReceptor(QObject* ventana, Receptor receptor);

    // A new line or the selected one; the boxes keep their texts.
    void establecerTag(ModoVentana tag) { m_tag = tag; }
    ModoVentana tag() const { return m_tag; }
    // The boxes of a line to modify: its concept, and its amount as the list shows it.
    void rellenar(const LineaFactura& linea);
    // Set when the last accept was refused.
    bool aceptacionRechazada() const { return m_rechazada; }
    // Closes without the unsaved-changes question (its fee window is closing).
    void cerrarSinPreguntar();

    void cmd_Aceptar_Click();
    void cmd_Cerrar_Click();

    QPlainTextEdit* txt_Concepto = nullptr;
    QLineEdit* txt_Importe = nullptr;
    QPushButton* cmd_Aceptar = nullptr;
    QPushButton* cmd_Cerrar = nullptr;

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void construirVentana();
    void Form_Load();
    void Form_Activate();
    void cargarInformacionDetalleFactura();
    void txt_Importe_LostFocus();
    // The amount box's text tidied as leaving the box tidies it: a leading comma gets a 0, a
    // trailing comma goes.
    QString importeOrdenado() const;
    // The amount the box holds; nullopt when its text is no amount or too long for the box.
    std::optional<Importe> importe() const;
    bool validarDatos();
    // Validates and hands the line over; true when the fee window wrote it.
    bool aceptar();

    // The line as its boxes hold it: the amount as typed, read as an amount where it is checked.
    struct TextosLinea
    {
        QString concepto;
        QString importe;
    };

    ModoVentana m_tag = ModoVentana::Alta;
    bool m_rechazada = false;
    bool m_sinPreguntar = false;
    TextosLinea m_linea;
    Vinculos m_vinculos;
    QPointer<QObject> m_ventanaReceptora;
    Receptor m_receptor;
};
