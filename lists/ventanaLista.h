#pragma once

#include "lists/consultaListas.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace platform {
class Error;
}

class BarraBusqueda;
class BarraEstadoLista;
class ModeloLista;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolBar;
class QTreeView;
class Sesion;
namespace salidasListados {
enum class BotonExportar;
struct Rutinas;
struct VentanaLista;
} // namespace salidasListados

// What the list windows of a session are made with, as the lists' wiring provides it: the list
// types the owners registered and the routines the export tool bar ends in.
struct PartesListas
{
    const consultaListas::Definiciones& definiciones;
    const salidasListados::Rutinas& rutinas;
};

// What the two list windows share: the result list over a ModeloLista, the search bar, the export
// tool bar and the status bar; the search of the list type with its progress text, hourglass and
// count; and the header-click sort. Each window adds its own buttons, decides what the number of
// rows a search found enables, and handles the double click and the export tool bar.
class VentanaLista : public QWidget
{
    Q_OBJECT

public:
    ~VentanaLista() override;

    // The kind of the rows shown.
    ::TipoLista TipoLista = ::TipoLista::Proyectos;

    // The rows shown.
    ModeloLista& modelo() const { return *m_modelo; }
    // This window as the listings' outputs write to it (its status bar and its rows); formulario
    // names the window whose failures they log.
    salidasListados::VentanaLista salidas(const QString& formulario);

    BarraBusqueda* fra_CamposBusqueda = nullptr;
    // The controls of the search bar.
    QLabel* lbl_Titulo1 = nullptr;
    QComboBox* cbo_CampoBusqueda = nullptr;
    QLabel* lbl_Titulo2 = nullptr;
    QLineEdit* msk_ValorBusqueda = nullptr;
    QToolBar* tlb_BotoneraBuscar = nullptr;
    QTreeView* lvw_Resultados = nullptr;
    QToolBar* tlb_BotoneraExportar = nullptr;
    BarraEstadoLista* sta_1 = nullptr;

protected:
    // nombre: the window's name, which the error log records; sesion: the program's session the
    // list searches in; partes: what the list types read and the outputs end in.
    VentanaLista(Sesion& sesion, const PartesListas& partes, const QString& nombre, QWidget* parent);

    // Lays the window out: the list above; below it the search bar, the window's own button
    // frames and the export tool bar; the status bar at the bottom.
    void montar(const QList<QWidget*>& botoneras);

    // The common part of the load: the export buttons of the list type (1 to 3 for people and
    // projects, 4 for the others), its search fields and columns, and the first search, which
    // lists every row without an empty-result message.
    void prepararLista(TipoImpreso tipoImpreso = TipoImpreso::Ninguno);
    void cargarCamposBusqueda();
    void crearEncabezadosLista();

    void tlb_BotoneraBuscar_Click();
    // The search after the load and after the field was taken away: no empty-result message.
    void buscarSinAviso();
    // The search of the list type with the chosen field and value. True when it ran (its rows, none
    // included, are in the list); false when it could not read the database and the user gave up
    // retrying: the rows of the search before stay.
    bool obtenerDatos();
    void ponerDatosEnLista(FilasLista filas);
    // Makes the first row the current and selected one, as after every search that found rows.
    void elegirPrimeraFila();
    // The row the window's buttons act on: the selected row, else the current one, else the first;
    // none only for an empty list.
    std::optional<FilaLista> filaActual() const;
    void lvw_Resultados_ColumnClick(int columna);

    // After every search that ran: the window's buttons follow the number of rows found.
    virtual void trasBuscar(int filas) = 0;
    // After a search that could not read the database: filas rows of the search before are still
    // shown, and the window's buttons follow them; nothing counts as "found nothing".
    virtual void trasBusquedaFallida(int filas) = 0;
    virtual void lvw_Resultados_DblClick() = 0;
    virtual void tlb_BotoneraExportar_ButtonClick(salidasListados::BotonExportar boton) = 0;

    void habilitarExportar(bool habilitados);
    QAction* botonExportar(salidasListados::BotonExportar boton) const;
    // Logs and shows error under the window's name and the procedure's.
    void registrar(const platform::Error& error, const char* procedimiento) const;
    // Closes the window through its frame in the main window's client area.
    bool cerrar();

    // A frame without caption holding some of the window's buttons.
    static QFrame* marco(QWidget* padre, const char* nombre);

    const QString& nombreVentana() const { return m_nombre; }
    Sesion& sesion() const { return m_sesion; }

    // True while a search runs whose empty result is not reported.
    bool Cargando = false;
    std::optional<consultaListas::DefinicionLista> m_definicion;

private:
    void cbo_CampoBusqueda_KeyDown();

    Sesion& m_sesion;
    PartesListas m_partes;
    QString m_nombre;
    ModeloLista* m_modelo;
};
