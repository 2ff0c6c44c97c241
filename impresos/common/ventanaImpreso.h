#pragma once

#include "base/origenSeleccion.h"
#include "base/preparacionVentanas.h"
#include "base/receptorSeleccion.h"
#include "base/valoresGuardados.h"
#include "base/ventanaEdicion.h"
#include "impresos/common/bandaProyecto.h"
#include "impresos/common/descripcion.h"
#include "impresos/common/informeImpreso.h"
#include "impresos/common/pieImpreso.h"
#include "informes/modInformes.h"
#include "platform/db/recordsnapshot.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class GestorVentanas;
class QFrame;
class RegistroImpresos;
class QLineEdit;

namespace filaProyecto {
struct Resultado;
}
namespace platform::db {
class Connection;
}
namespace platform::ui {
class MaskedDateEdit;
}

// The frame of the impreso windows: the editor-window contract, the load with the footer a new
// impreso proposes, the project band, the snapshot and the closing question with its whole save,
// the validation messages and the print (history row, print tables emptied and refilled, the
// rows read back, commit, report preview, refresh of the list, and the closing of a new impreso
// with the reopening of its list). Messages of a save or print are shown once its transaction
// has ended. A stored impreso that another workstation changed since the window read it is
// overwritten by a save or a print only when the user says so. The contract, the load once, the snapshot and the
// closing question are those of every editing window (shell/ventanaEdicion.h). A window adds its controls, its record
// mapping and the steps below; impresos/common/README.md tells how.
class VentanaImpreso : public VentanaEdicion, public VentanaVariasImpresiones
{
    Q_OBJECT

public:
    ~VentanaImpreso() override;

    // The rest of the editor-window contract: the key of the stored impreso to edit, read by the
    // load, and the print to make, which the maintenance list sets after the load (elegirImpresion).
    qint32 Clave = 0;
    ::TipoImpreso TipoImpreso = ::TipoImpreso::Ninguno;
    void elegirImpresion(::TipoImpreso tipo) override { TipoImpreso = tipo; }
    ::TipoImpreso tipoImpreso() const override { return TipoImpreso; }

    // The print button.
    void tlb_BotoneraImprimir_ButtonClick();
    // What a validation is for: a print, which uses every typed field as a value, or the closing's
    // save, which writes a stored value its field cannot read back as it was (ValorGuardado).
    enum class Proposito { Imprimir, Guardar };
    // True when the impreso may be printed or stored; otherwise the first missing field's sentence
    // has been shown and the focus moved there.
    bool validarDatos(Proposito proposito = Proposito::Imprimir);

    // The project band (null in windows without one) and the footer with the print tool bar, which
    // the window composes: the band keeps the chosen project, typed (its code and title, compared
    // by the closing check); the footer holds the place and date and asks for the print. A window
    // and its tests read and set them through the parts' own calls.
    BandaProyecto* bandaProyecto() const { return m_banda; }
    PieImpreso* pieImpreso() const { return m_pie; }
    // Opens the project pick list for this window; clears the chosen project.
    void img_Buscar_Click();
    void img_Borrar_Click();

protected:
    // informes: what the session's report of each impreso code reads, which the print reads back.
    VentanaImpreso(Descripcion descripcion, const RegistroImpresos& informes, QWidget* parent);
    const Descripcion& descripcion() const { return m_descripcion; }

    // Builder aids: the project band created inside padre for the window to place, bound into the
    // window's record, with the list its pick picture opens; a band over a box the window built
    // itself (its own pictures open the list; the window binds it, bandaProyecto()->vincular);
    // and the project frame at the top of most forms: "fra_1" with the caption lbl_Titulo_0 and
    // the band on one row, across the window's full design width. The footer is built through
    // pieImpreso().
    void crearBandaProyecto(QWidget* padre, OrigenSeleccion origen);
    void usarBandaProyecto(BandaProyecto* banda);
    QFrame* crearMarcoProyecto(OrigenSeleccion origen);
    // Shows each warning the data procedures meet over this window, as they meet it.
    std::function<void(const QString&)> avisos();
    // Shows what a print row headed by the project block did not find: the project, the
    // practice's company.
    void avisarFilaProyecto(const filaProyecto::Resultado& resultado);
    // Call at the end of the builder, with the window's fields bound to its record through
    // vinculos() (the project band's are bound by the frame). From then on every read-only box
    // shows a text the program sets in it from its start.
    void terminarConstruccion();

    // The steps of a window, each with a default that does nothing unless told otherwise.
    // Load, after the connection is opened and before the footer a new impreso proposes: false
    // ends the load there (the window has said why); a stored impreso's window is then given up.
    virtual bool prepararCarga(platform::db::Connection& conexion);
    // Load of a new impreso, after the proposed place and date.
    virtual void prepararAlta(platform::db::Connection& conexion);
    // Load of a stored impreso: fills the fields from the stored impreso Clave; false when it no longer
    // exists (the window is then given up).
    virtual bool cargarRegistro(platform::db::Connection& conexion) = 0;
    // Applies edits still pending in the window (the focused box's lost-focus step) before the
    // print and the closing's save validate.
    virtual void terminarEdicion();
    // The window's checks, stopping at the first failure, which returns rechazar(...).
    virtual bool comprobarDatos() = 0;
    // Stores the history row with the rows it owns and what it writes back into the project: a
    // new one for a new impreso, the row Clave for a stored one. False when that row no longer exists.
    // Failures throw platform::Error.
    virtual bool guardarDatosHistorico(platform::db::Connection& conexion) = 0;
    // Writes the print rows into the just emptied print tables. Failures throw platform::Error.
    virtual void guardarDatosTemporal(platform::db::Connection& conexion) = 0;
    // A project chosen in the pick list or just created for this window: by default its title and
    // code into the band.
    virtual void proyectoElegido(const seleccion::Proyecto& proyecto);
    // The receiver of the project; windows that open the project pick list themselves give it.
    const seleccion::Receptor& receptorProyecto() const { return m_receptorProyecto; }
    // The print a print makes: by default the description's print for TipoImpreso.
    virtual const declaracionImpresos::Impresion* impresionElegida() const;
    // After the commit: by default the preview of the print's layout over the rows it wrote, its
    // document named by the impreso's identity.
    virtual void mostrarInforme(const declaracionImpresos::Impresion& impresion, const modInformes::DatosImpreso& datos,
                                const informeImpreso::Identidad& identidad);
    // What tells this impreso from the others of its kind in the name its PDF export and print to
    // a file propose (informeImpreso::nombreDocumento), read inside the print's transaction: by
    // default the project's file number and title and the footer date.
    virtual informeImpreso::Identidad identidad(platform::db::Connection& conexion) const;
    // The file number of the project chosen in the band; empty without one.
    QString numeroExpediente(platform::db::Connection& conexion) const;
    // After the first print of a new impreso, once the window has closed: by default the list of
    // the print's kind, through the main window's list opener.
    virtual void reabrirLista(GestorVentanas& gestor, const declaracionImpresos::Impresion& impresion);

    // A date of the window's record in a date box: read as the date check reads it (none for the
    // untouched mask or a text that is no date), shown as "dd/mm/yyyy" (no date as the untouched
    // mask). Bound with its column's stored value (ValoresGuardados), a stored date that is no date
    // shows as stored and is kept while the box shows it; the box's check lets it through.
    static Formato<std::optional<QDate>> formatoFecha();
    // Shows a date the program sets (a chosen project's): the box's change writes the field.
    static void mostrarFecha(platform::ui::MaskedDateEdit* caja, const std::optional<QDate>& fecha);
    // The date box's check (modFunciones::validarFecha, with its own message and the focus on the
    // box), passed over only by the closing's save while the box shows its column's stored text.
    bool comprobarFecha(platform::ui::MaskedDateEdit* caja, const ValoresGuardados& guardados,
                        const QString& columna) const;
    // True while the closing's save validates and the record keeps the column's stored text: that
    // text goes back as it was and its box's check is passed over. A print checks every box: a
    // stored text its field cannot read is refused as a typed one would be, never printed nor
    // copied into another table.
    bool conservaGuardado(const ValoresGuardados& guardados, const QString& columna) const;
    // Shows the record in its boxes (vinculos().mostrar()). A stored text longer than its box shows
    // as far as the box holds it and stays whole in the record: a store writes it back uncut
    // unless the user edits that box, and the closing question is not asked for it.
    void mostrarRegistro();

    // A validation refusal: the sentence (exclamation icon, "Aviso") and the focus on foco.
    bool rechazar(const QString& mensaje, QWidget* foco);
    // A box whose text, without blanks at either end, is empty.
    static bool estaVacia(const QLineEdit* caja);
    // The checks most impresos begin and end with: a project chosen in the band ("Por favor,
    // seleccione un proyecto", focus on its title), then the footer's place and date, each refused
    // with its own sentence.
    bool comprobarProyecto();
    bool comprobarPie();

private:
    void tomarContrato(const ContratoEditor& contrato) override;
    bool cargar(platform::db::Connection& conexion) override;
    // "Sí" to the closing question: true when the history row was stored and committed.
    bool guardarAlCerrar() override;
    // The print's transaction: the rows to preview once committed and the identity that names
    // their document, nullopt when nothing was stored (a failure has been logged, rolled back and
    // reported by then; a refusal to overwrite another workstation's changes stores nothing and
    // says nothing more).
    struct Impresa
    {
        modInformes::DatosImpreso datos;
        informeImpreso::Identidad identidad;
    };
    std::optional<Impresa> escribirImpresion(platform::db::Connection& conexion,
                                             const declaracionImpresos::Impresion& impresion);
    // The stored impreso Clave as it stands now: its history row and the rows it owns.
    platform::db::RecordSnapshot instantaneaRegistro(platform::db::Connection& conexion) const;

    Descripcion m_descripcion;
    const RegistroImpresos& m_informes;
    OrigenSeleccion m_origenProyecto = OrigenSeleccion::ImpresoA1Proyecto;
    BandaProyecto* m_banda = nullptr;
    PieImpreso* m_pie = nullptr;
    seleccion::Receptor m_receptorProyecto;
    // The stored impreso as the window last read or stored it; empty for a new one.
    platform::db::RecordSnapshot m_registroLeido;
    // What the validation under way is for.
    Proposito m_proposito = Proposito::Imprimir;
};
