#pragma once

#include "base/gestorVentanas.h"
#include "lists/ventanaLista.h"

#include <QString>
#include <QStringList>

#include <optional>

class QPushButton;

// The pick list: the window through which the project window, the settings window and the
// impreso windows choose a project, a person or a reference cost. It lists one list type,
// searches it by one field, sorts it by column, creates new records of that kind and hands the
// chosen row (or the ticked rows) to the receiver of the window that asked.
class frmBuscarSeleccionar : public VentanaLista
{
    Q_OBJECT

public:
    // Closes the open pick list, then loads a new one for the request and shows it as a child
    // window of the main window holding solicitante. The chosen row goes to the request's receiver
    // (a window that has closed receives nothing), and so does a record created from the list.
    // Returns the window so that the asking window can tick rows in it. It goes through the opener
    // the lists' wiring installed in the window manager (nullptr when none is installed), which
    // makes the window with the session's parts.
    static frmBuscarSeleccionar* abrir(QWidget* solicitante, const PeticionSeleccion& peticion);
    static frmBuscarSeleccionar* abrir(QWidget* solicitante, const PeticionSeleccion& peticion,
                                       const PartesListas& partes);
    // The open pick list of the main window holding ventana, or nullptr.
    static frmBuscarSeleccionar* abierta(const QWidget* ventana);

    frmBuscarSeleccionar(Sesion& sesion, const PartesListas& partes, QWidget* parent = nullptr);
    ~frmBuscarSeleccionar() override;

    // Slot of a numbered target (architect 1 to 4 of the settings, use row 1 to 6 of form A3).
    qint16 Indice = 0;
    // The field that asked for the list; none for a list no field asked for.
    std::optional<OrigenSeleccion> Origen;

    // Reads TipoLista and Origen: search fields, columns, check boxes, export buttons, and the
    // first search, which lists every row of the list type. Runs once: a window shown without it
    // loads when it is first shown.
    void Form_Load();

    // True when the rows carry check boxes and the ticked ones are handed back.
    bool conCasillas() const { return m_casillas; }

    QFrame* fra_Botonera_Seleccion = nullptr;
    QPushButton* cmd_Seleccionar = nullptr;
    QPushButton* cmd_Nuevo = nullptr;
    QFrame* fra_Botonera_Ayuda = nullptr;
    QPushButton* cmd_Ayuda = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    void trasBuscar(int filas) override;
    void trasBusquedaFallida(int filas) override;
    void lvw_Resultados_DblClick() override;
    void tlb_BotoneraExportar_ButtonClick(salidasListados::BotonExportar boton) override;

private:
    void cmd_Seleccionar_Click();
    void cmd_Nuevo_Click();
    void cmd_Ayuda_Click();
    // What a click asks of the list: the chosen row (or the ticked ones) handed back, or a new
    // record's window.
    enum class Operacion { Seleccionar, Alta };
    void realizarOperacion(Operacion operacion);
    void abrirVentanaAlta();
    // True for the list a new record joins, ticked, instead of going to the asking window.
    bool recibeAltasEnLaLista() const;
    // What the record window opened by the New button is given to hand its record back through.
    seleccion::Receptor receptorDeAlta();
    void agregarMarcada(const seleccion::Persona& persona);

    // The database columns of the rows shown, left to right.
    // How the list's owner hands a row back (none for a list without a definition).
    consultaListas::DevolucionFila devolucion() const;
    QStringList columnas() const;

    bool m_cargada = false;
    bool m_casillas = false;
    seleccion::Receptor m_receptor;
};
