#pragma once

#include "impresos/certificates/datosComunicado.h"
#include "impresos/common/formularioImpreso.h"

#include <array>

class ModeloLista;
struct FilaLista;
class QFrame;
class QTabWidget;
class QTreeView;

// The notice of site direction and coordinator: the project, three lists of people on a tabbed
// control (works directors, who are architects; execution directors, who are technical
// architects; health-and-safety coordinators, architects or technical architects) and the footer.
// The lists are filled by the pick list's hand-back; the print stores the notice with its lists
// and prints it with one sub-report per list.
class frmDatosImpreso_ComunicadoDireccionCoordinador
    : public FormularioImpreso<ImpresoComunicado, std::optional<qint32>>
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_ComunicadoDireccionCoordinador(const RegistroImpresos& informes,
                                                            QWidget* parent = nullptr);
    ~frmDatosImpreso_ComunicadoDireccionCoordinador() override;

    // The three lists, one a tab, in the tabs' order.
    enum class Lista { DirectorObra, DirectorEjecucion, CoordinadorSS };

    // Without a list: the project band's images (img_Buscar_0, img_Borrar_0); with one, the
    // images that add to or remove from that list (img_Buscar_1 to 3, img_Borrar_1 to 3).
    using VentanaImpreso::img_Borrar_Click;
    using VentanaImpreso::img_Buscar_Click;
    void img_Buscar_Click(Lista cual);
    void img_Borrar_Click(Lista cual);

    QFrame* fra_Proyecto = nullptr;
    QTabWidget* mst_1 = nullptr;
    QTreeView* lvw_DirectorObra = nullptr;
    QTreeView* lvw_DirectorEjecucion = nullptr;
    QTreeView* lvw_CoordinadorSS = nullptr;
    // The add and remove images of the three lists (img_Buscar_1 to 3, img_Borrar_1 to 3).
    std::array<QToolButton*, 3> img_BuscarLista {};
    std::array<QToolButton*, 3> img_BorrarLista {};

protected:
    // The people are the lists'.
    void completarRegistro(ImpresoComunicado& impreso) const override;
    void mostrarPropios(const ImpresoComunicado& leido) override;
    bool comprobarDatos() override;
    void guardarDatosTemporal(platform::db::Connection& conexion) override;

private:
    // The three lists, one a tab: the view and its code column, whether it has the coordinators'
    // type column, the tab's caption, the tips of its images and the texts of a removal.
    struct DefinicionLista
    {
        QString nombre;
        QString columnaCodigo;
        bool conTipo;
        QString pestana;
        QString consejoAnadir;
        QString consejoEliminar;
        QString vacia;
        QString pregunta;
    };
    static const std::array<DefinicionLista, 3>& definiciones();

    // One list of people: what it is, its people in their order, and the view and model that show
    // them row for row.
    struct ListaPersonas
    {
        const DefinicionLista* definicion = nullptr;
        QList<PersonaComunicado> personas;
        QTreeView* vista = nullptr;
        ModeloLista* modelo = nullptr;
    };

    void construir();
    QWidget* construirPestana(Lista cual);
    void construirPie(QWidget* padre);
    ListaPersonas& lista(Lista cual);
    static FilaLista filaDe(const ListaPersonas& lista, const PersonaComunicado& persona);
    void mostrarPersonas(ListaPersonas& lista, const QList<PersonaComunicado>& personas);
    // A person chosen for a list joins it; one already there is refused with a message.
    seleccion::Respuesta personaElegida(Lista cual, const seleccion::Persona& persona);

    std::array<ListaPersonas, 3> m_listas;
    // One receiver a list; a person created from their pick lists is stored, not handed back.
    std::array<seleccion::Receptor, 3> m_receptores;
};
