#pragma once

#include "base/receptorSeleccion.h"
#include "base/tipoLista.h"
#include "people/ventanaPersona.h"
#include "projects/registroProyecto.h"

#include <array>
#include <functional>
#include <optional>

class AyudaFecha;
class ModeloArquitectos;
class PestanaArquitectos;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTreeView;

namespace platform::ui {
class MaskedDateEdit;
}

// The record window of one project: its data, phases and dates, its architects with their shares
// and its authors (tab "Arquitectos", a class of its own), its client and representative,
// technical architects, contractors and the writer of the health-and-safety study. Opened by name
// from the project list and the pick list.
class frmProyecto : public VentanaPersona
{
    Q_OBJECT

public:
    explicit frmProyecto(QWidget* parent = nullptr);
    ~frmProyecto() override;

    ModeloArquitectos& arquitectos() const;
    // The codes of the project's authors, in their order.
    const QList<qint32>& autores() const;
    void lvw_Arquitectos_DblClick();

    QLineEdit* txt_Trabajo = nullptr;
    QLineEdit* txt_Emplazamiento = nullptr;
    QLineEdit* txt_Municipio = nullptr;
    QComboBox* cbo_Provincia = nullptr;
    QLineEdit* txt_NumExpediente = nullptr;
    platform::ui::MaskedDateEdit* msk_FechaVisado = nullptr;
    platform::ui::MaskedDateEdit* msk_FechaFinDeObra = nullptr;
    std::array<QCheckBox*, 4> chk_Fase {};
    QPlainTextEdit* txt_Notas = nullptr;
    QTabWidget* mst_1 = nullptr;
    QTreeView* lvw_Arquitectos = nullptr;
    QPlainTextEdit* txt_Cliente = nullptr;
    QPlainTextEdit* txt_Representante = nullptr;
    QLineEdit* txt_RepresentacionOstentada = nullptr;
    QPlainTextEdit* txt_Aparejador = nullptr;
    QPlainTextEdit* txt_Constructor = nullptr;
    QPlainTextEdit* txt_CoordinadorSyS = nullptr;
    AyudaFecha* shp_Ayuda = nullptr;

protected:
    void cargarListas(platform::db::Connection& conexion) override;
    void prepararAlta() override;
    bool cargarRegistro(platform::db::Connection& conexion) override;
    platform::db::RecordSnapshot instantaneaRegistro(platform::db::Connection& conexion) const override;
    bool validarDatos() override;
    bool guardarRegistro(platform::db::Connection& conexion) override;
    void devolverRegistro() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // One person field of tab "Otros agentes": its buttons' number and tips, the pick list its
    // search button opens (none: the buttons are hidden), what the list hands back to, the people
    // ticked there first (none: nothing), and how its clear button empties the field.
    struct Agente
    {
        int indice;
        QString consejoBuscar;
        QString consejoBorrar;
        std::optional<TipoLista> tipoLista;
        std::optional<OrigenSeleccion> origen;
        QString titulo;
        seleccion::Receptor receptor;
        std::function<void()> marcar;
        std::function<void()> limpiar;
    };

    void construirVentana();
    // Binds the record to its boxes, one declaration per field, in the order the check compares them.
    void vincular();
    QWidget* construirDatosGenerales();
    QWidget* construirOtrosAgentes();
    void filaPersona(QGridLayout* rejilla, int fila, QLabel* rotulo, QWidget* nombres, const Agente& agente);
    void ordenarFecha(platform::ui::MaskedDateEdit* caja);
    // True while the box shows, untouched, a stored text that reads as no date.
    bool muestraFechaGuardada(const platform::ui::MaskedDateEdit* caja) const;
    // What the pickers hand back: a client brings its representative, the ticked technical
    // architects and builders replace the present ones, a coordinator replaces the present one.
    void clienteElegido(const seleccion::Persona& cliente);
    void aparejadoresElegidos(const QList<seleccion::Persona>& aparejadores);
    void constructoresElegidos(const QList<seleccion::Persona>& constructores);
    void coordinadorElegido(const seleccion::Persona& coordinador);
    // Ticks, in the open pick list, the people of those codes.
    void marcarCodigos(const QList<qint32>& codigos);
    void volverALista();
    // A person the stored project names in one of its columns: what the load reads it with, what
    // it is called in the project, and what the project row keeps of it.
    struct PersonaNombrada
    {
        RegistroNombrado::Tipo tipo;
        std::optional<qint32> codigo;
        std::optional<datosProyectos::Persona> (*leer)(platform::db::Connection& conexion, qint32 codigo);
        // Its part in the project as the load's warning names it: "el cliente".
        QString papel;
        // The columns kept as stored while its record is not there, and the name the row keeps for it.
        QStringList columnas;
        QString nombreGuardado = {};
    };
    // The person found: returned, its name into nombre. Not there: its columns kept as stored,
    // written back so until the user picks or clears the field; nombre gets the marker its box
    // shows, and ausentes a line naming it for the load's one warning.
    std::optional<datosProyectos::Persona> cargarPersona(platform::db::Connection& conexion,
                                                         const datosProyectos::Proyecto& proyecto,
                                                         const PersonaNombrada& persona, QString& nombre,
                                                         QStringList& ausentes);
    // The people of a link table: every code, and their names joined with ", ", a marker for one
    // not registered under its kind.
    void mostrarEnlazados(platform::db::Connection& conexion, RegistroNombrado::Tipo tipo,
                          const QList<datosProyectos::Enlazado>& enlazados, QList<qint32>& codigosEnlazados,
                          QString& nombresEnlazados);
    // The user picked or cleared the fields of those columns: their stored values are let go.
    void soltarGuardados(const QStringList& columnas);

    PestanaArquitectos* m_pestanaArquitectos = nullptr;
    // The project as loaded and edited; the people as the pickers chose them or the project
    // stores them.
    RegistroProyecto m_registro;
};
