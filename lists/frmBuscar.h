#pragma once

#include "base/tipoImpreso.h"
#include "lists/ventanaLista.h"

#include <functional>
#include <optional>

class GestorVentanas;
class QFrame;
class QPushButton;
struct PeticionLista;

// The maintenance list: the window behind every list entry of the main window's menu. It lists
// one kind of record or stored impreso, searches it by one field, sorts it by column, opens the
// record and impreso windows for a new or an existing row, deletes rows, prints and exports the
// lists of people and projects, and prints blank impresos. One is open at a time.
class frmBuscar : public VentanaLista
{
    Q_OBJECT
    Q_PROPERTY(bool Actualizar MEMBER Actualizar)
    Q_PROPERTY(::TipoImpreso TipoImpreso MEMBER TipoImpreso)

public:
    // Closes the open maintenance list, then loads a new one for the request, made with the
    // session's partes, and shows it in the client area.
    static frmBuscar* abrir(GestorVentanas& gestor, const PeticionLista& peticion, const PartesListas& partes);

    frmBuscar(Sesion& sesion, const PartesListas& partes, QWidget* parent = nullptr);
    ~frmBuscar() override;

    ::TipoImpreso TipoImpreso = ::TipoImpreso::Ninguno;
    // Set when a record or impreso window stores its record (the window manager's notice
    // registroGuardado): the list searches again when it is next activated.
    bool Actualizar = false;

    // Reads TipoLista and TipoImpreso: search fields, columns, export buttons, and the first
    // search, which lists every row of the list. Runs once.
    void Form_Load();

    QFrame* fra_Botonera_Mantenimiento = nullptr;
    QPushButton* cmd_Nuevo = nullptr;
    QPushButton* cmd_Modificar = nullptr;
    QPushButton* cmd_Eliminar = nullptr;
    QFrame* fra_Botonera_Ayuda = nullptr;
    QPushButton* cmd_Ayuda = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    void trasBuscar(int filas) override;
    void trasBusquedaFallida(int filas) override;
    void lvw_Resultados_DblClick() override;
    void tlb_BotoneraExportar_ButtonClick(salidasListados::BotonExportar boton) override;

private:
    void construirVentana();
    void Form_Activate();
    void cmd_Nuevo_Click();
    void cmd_Modificar_Click();
    void cmd_Eliminar_Click();
    void cmd_Ayuda_Click();
    void generarImpresoEnBlanco(qint16 codigo);
    void realizarOperacion();
    void abrirVentana(const FilaLista* fila);
    void eliminar(const FilaLista& fila);
    // Runs one step of a deletion (the check of its uses, the deletion itself). A fault of the
    // database (busy, full, read-only, gone) deletes nothing: the user is told so plainly, the log
    // gets SQLite's text, and the result is false. Any other error goes on to the caller.
    bool sinBorrarNada(const std::function<void()>& paso);

    // The operation realizarOperacion acts on (the list's tag): none after the load, a new record
    // while the New button runs, the selected row's edit or deletion after their buttons.
    enum class Operacion { Ninguna, Alta, Modificar, Eliminar };
    Operacion m_tag = Operacion::Ninguna;
    bool m_cargada = false;
    bool m_activacionConectada = false;
    // Set when the database did not take the deletion the Delete button asked for.
    bool m_borradoImpedido = false;
};
