#pragma once

#include "base/receptorSeleccion.h"
#include "base/ventanaEditor.h"
#include "base/vinculos.h"
#include "settings/datosCostes.h"
#include "settings/modeloCostes.h"

#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;
class Sesion;

// The reference-cost dialog: adds one reference cost or modifies one (its boxes filled by the opener from the settings
// window's list). A cost added for the settings window (no Origen) is reported by costeAnadido, a modification by
// costeModificado; a cost added for a use row of form A3 (through that row's pick list) hands its
// description alone to the receiver the row gave.
class frmAddModCosteReferencia : public QWidget, public VentanaEditor
{
    Q_OBJECT

public:
    explicit frmAddModCosteReferencia(QWidget* parent = nullptr);
    ~frmAddModCosteReferencia() override;

    // The field of the window that asked for a new cost; none from the settings window.
    std::optional<OrigenSeleccion> Origen;

    // Takes the session the cost is stored in, and the mode (the tag), Origen and the receiver of a
    // new cost from the contract.
    void iniciar(Sesion& sesion, const ContratoEditor& contrato) override;
    // The mode given by iniciar(); none before it.
    std::optional<ModoVentana> tag() const { return m_tag; }

    // Fills the five boxes from a row of the list (code, type, description, Ct, Cc, as the list
    // shows them) and locks the code, for a modification.
    void rellenar(const CosteListado& fila);

signals:
    void costeAnadido(const CosteListado& fila);
    void costeModificado(const CosteListado& fila);

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    enum class Resultado { Rechazado, Fallido, Guardado };

    void construirVentana();
    void Form_Load();
    void Form_Activate();
    void cargarInformacionCosteReferencia();
    // The cost the boxes hold, each coefficient read once; nullopt after the message of the first
    // check that fails.
    std::optional<CosteReferencia> validarDatos();
    Resultado guardar();
    Resultado guardarAlta(const CosteReferencia& coste, const CosteListado& fila);
    Resultado guardarModificacion(const CosteReferencia& coste, const CosteListado& fila);
    void cmd_Guardar_Click();
    void cmd_Cerrar_Click();
    void Form_Unload(bool& cancelar);
    // The cost stored, with its coefficients' trimmed texts, as the settings window's list shows it.
    CosteListado filaEscrita(const CosteReferencia& coste) const;

    QLineEdit* txt_Codigo = nullptr;
    QLineEdit* txt_Tipo = nullptr;
    QLineEdit* txt_Descripcion = nullptr;
    QLineEdit* txt_Ct = nullptr;
    QLineEdit* txt_Cc = nullptr;
    QPushButton* cmd_Guardar = nullptr;
    QPushButton* cmd_Cerrar = nullptr;

    // The cost as its boxes hold it: the coefficients as typed, each read once where the cost is
    // checked.
    struct TextosCoste
    {
        QString codigo;
        QString tipo;
        QString descripcion;
        QString ct;
        QString cc;
    };

    std::optional<ModoVentana> m_tag;
    // Set with the tag: no store runs before iniciar().
    Sesion* m_sesion = nullptr;
    seleccion::Receptor m_receptor;
    TextosCoste m_coste;
    Vinculos m_vinculos;
};
