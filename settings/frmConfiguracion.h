#pragma once

#include "base/gestorVentanas.h"
#include "base/receptorSeleccion.h"
#include "base/vinculos.h"
#include "platform/db/recordsnapshot.h"
#include "settings/camposConfiguracion.h"

#include <QWidget>

class PestanaCostes;
namespace consultasListados {
class Listados;
}
class PestanaParametros;
class PestanaUsuarios;
class QLabel;
class QPushButton;
class QTabWidget;

// The settings window: the one row of table Config (the practice's four architects and its
// company, contact data, module M, tax rates and tax office), the database and export folders of
// "inicio.ini" and the list of reference costs, each tab a class of its own. It loads when it is
// created; "&Aceptar" stores the row and closes the window, "&Cancelar" closes it asking first when
// something changed.
class frmConfiguracion : public QWidget
{
    Q_OBJECT

public:
    // sesion: the program's session, whose database and "inicio.ini" the settings are kept in.
    // listados: the session's listings, of which the reference costs' tab prints its own.
    frmConfiguracion(Sesion& sesion, const consultasListados::Listados& listados, QWidget* parent = nullptr);
    ~frmConfiguracion() override;

    // Brings the tab forward, keeping whatever the window holds.
    void mostrarPestana(PestanaConfiguracion pestana);

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    enum class Resultado { Rechazado, Fallido, Guardado };

    void construirVentana();
    // The boxes of the settings row, of every tab.
    CamposConfiguracion campos() const;

    void Form_Load();
    void cargarInformacionConfiguracion();
    void mostrarPistaNIF(bool visible);
    bool validarDatos();
    Resultado guardar();
    void cmd_Guardar_Click();
    void cmd_Cerrar_Click();
    void Form_Unload(bool& cancelar);

    QTabWidget* mst_1 = nullptr;
    Sesion& m_sesion;
    const consultasListados::Listados& m_listados;
    PestanaUsuarios* m_usuarios = nullptr;
    PestanaParametros* m_parametros = nullptr;
    PestanaCostes* m_costes = nullptr;
    QLabel* img_Aviso = nullptr;
    QLabel* lbl_Aviso = nullptr;
    QPushButton* cmd_Guardar = nullptr;
    QPushButton* cmd_Cerrar = nullptr;

    // The settings the boxes show and edit, but for the codes, which the tab keeps, and the web
    // page, which no box shows.
    Configuracion m_configuracion;
    // The settings as loaded: an architect still in the box it was read in was kept, not picked.
    Configuracion m_configuracionCargada;
    Vinculos m_vinculos;
    // Table Config as loaded or last stored, against which a save detects another workstation's changes.
    platform::db::RecordSnapshot m_configuracionLeida;
};
