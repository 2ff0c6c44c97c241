#pragma once

#include "people/copiasEnImpresos.h"
#include "people/copiasEnProyectos.h"
#include "people/datosClientes.h"
#include "people/ventanaPersona.h"

#include <optional>

class BloqueDatosPersona;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

// The record window of one client (CLIENTES): a person, or a company with the representative through
// whom it acts (REPRESENTANTES) on a second tab that is open only while "Sociedad" is chosen. An
// edit carries the new data into the projects and the withholding certificates that copy them,
// through the copies the window is given.
class frmCliente : public VentanaPersona
{
    Q_OBJECT

public:
    frmCliente(const copiasEnProyectos::Copias& copiasProyectos, const copiasEnImpresos::Copias& copiasImpresos,
               QWidget* parent = nullptr);
    ~frmCliente() override;

    QTabWidget* mst_1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* opt_Tipo_0 = nullptr;
    QRadioButton* opt_Tipo_1 = nullptr;
    QLineEdit* txt_Representacion = nullptr;

    // The person/company choice, also run when the load selects an option.
    void opt_Tipo_Click(FormaPersona forma);
    // The client has a representative exactly while its tab is available (a company).
    bool representanteDisponible() const;
    // The stored representative the tab shows: its code in REPRESENTANTES; none until one is stored.
    std::optional<qint32> codigoRepresentante() const { return m_codigoRepresentante; }

protected:
    void cargarListas(platform::db::Connection& conexion) override;
    void prepararAlta() override;
    bool cargarRegistro(platform::db::Connection& conexion) override;
    platform::db::RecordSnapshot instantaneaRegistro(platform::db::Connection& conexion) const override;
    bool validarDatos() override;
    bool guardarRegistro(platform::db::Connection& conexion) override;
    void propagarCambios(platform::db::Connection& conexion) override;
    void devolverRegistro() override;
    void registroGuardado() override;
    QString mensajeNoHallado() const override;

private:
    void construir();
    QWidget* construirPestanaCliente();
    QWidget* construirPestanaRepresentante();
    // Shows the message (none when empty), brings the tab forward and puts the focus in the box.
    bool rechazar(int pestana, QWidget* caja, const QString& mensaje);
    // The representative as typed, under the code it was stored with by the running save.
    datosClientes::Representante representante(qint32 codigo) const;
    // True while the company keeps, as stored, a representative whose row is gone: the tab shows
    // the marker and the user has typed nothing in its boxes. The save then writes the client's
    // esR back as it was and no representative row.
    bool representanteConservado() const;

    const copiasEnProyectos::Copias& m_copiasProyectos;
    const copiasEnImpresos::Copias& m_copiasImpresos;
    BloqueDatosPersona* m_cliente = nullptr;
    BloqueDatosPersona* m_representante = nullptr;
    // The representative's code as the running save stored it; it becomes the tab's only once the
    // save has committed, so that a save undone leaves no code of a row that is not there.
    std::optional<qint32> m_representanteGuardado;
    // The stored representative the tab shows; none for a new one.
    std::optional<qint32> m_codigoRepresentante;
    // The representative's capacity as its box shows it.
    QString m_representacion;
    bool m_representanteNoHallado = false;
    // The representative esR names whose row was not there when the window loaded.
    std::optional<qint32> m_representanteAusente;
    // The representative's boxes as the load left them (empty), to tell whether the user typed.
    datosProfesionales::DatosPersona m_representanteCargado;
    QLabel* lbl_RepresentanteAusente = nullptr;
};
