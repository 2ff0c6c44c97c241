#pragma once

#include "informes/consultasListados.h"

#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class Sesion;

namespace platform {
class Error;
}
namespace platform::ui {
class MaskedDateEdit;
}
namespace salidasListados {
struct Rutinas;
struct VentanaLista;
} // namespace salidasListados

// The list window that opens the project filter, whose status bar and rows the filter's outputs
// write: the maintenance list or the pick list.
enum class OrigenFiltro { Buscar, BuscarSeleccionar };

// What the filter makes once confirmed: the preview, the spreadsheet or the PDF listing.
enum class AccionFiltro : qint16 { VerListado = 1, ExportarExcel = 2, ExportarPdf = 3 };

// The window between a list of projects and its three outputs (preview, spreadsheet and PDF
// listing): all projects, or those whose visa or end-of-works date compares with a date or lies
// between two. It writes its progress and the list's count into the status bar of the list window
// that opened it.
class frmFiltrarProyectos : public QWidget
{
    Q_OBJECT

public:
    // Shows the filter for the list window lista with the action and the kind of list window lista
    // is; an open filter keeps its entries and takes the new action and list. A new filter ends in
    // the routines lista was made with; nullptr when it has none.
    static frmFiltrarProyectos* abrir(const salidasListados::VentanaLista& lista, AccionFiltro accion,
                                      OrigenFiltro origen);

    // sesion: the program's session, whose export folders and database the outputs use; rutinas:
    // the session's routines the outputs end in.
    frmFiltrarProyectos(Sesion& sesion, const salidasListados::Rutinas& rutinas, QWidget* parent = nullptr);
    ~frmFiltrarProyectos() override;

    AccionFiltro Accion = AccionFiltro::VerListado;
    // None once the filter is closed by its Close button.
    std::optional<OrigenFiltro> Origen;

    void Form_Load();

    // The choice as the listing's data routines take it; nullopt when the entries are refused
    // (after the message of the first failed check).
    std::optional<consultasListados::FiltroProyectos> filtro();

    QGroupBox* fra_1 = nullptr;
    QRadioButton* opt_Opcion_0 = nullptr;
    QRadioButton* opt_Opcion_1 = nullptr;
    QComboBox* cbo_Fecha = nullptr;
    QComboBox* cbo_Operador = nullptr;
    platform::ui::MaskedDateEdit* msk_Fecha_1 = nullptr;
    QLabel* lbl_Y = nullptr;
    platform::ui::MaskedDateEdit* msk_Fecha_2 = nullptr;
    QPushButton* cmd_Ver = nullptr;
    QPushButton* cmd_Cerrar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construirVentana();
    void opt_Opcion_Click(int indice);
    void cbo_Operador_Click();
    // The operator chosen is "Entre", which takes a second date.
    bool operadorEntre() const;
    void cmd_Ver_Click();
    void cmd_Cerrar_Click();
    bool validarDatos();
    consultasListados::FiltroProyectos condicion() const;
    void ajustarAnchura(bool ancha);
    // The open list window of the kind Origen names, with its status bar and rows (none when it is
    // not open), for
    // the outputs this window writes under its own name.
    salidasListados::VentanaLista listaOrigen() const;
    void registrar(const platform::Error& error, const char* procedimiento) const;
    void cerrar();

    Sesion& m_sesion;
    const salidasListados::Rutinas& m_rutinas;
};
