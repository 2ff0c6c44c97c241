#pragma once

#include "impresos/certificates/datosComunicado.h"
#include "impresos/common/ventanaImpreso.h"

#include <array>

class ModeloLista;
class QFrame;
class QTabWidget;
class QTreeView;

// The notice of site direction and coordinator: the project, three lists of people on a tabbed
// control (works directors, who are architects; execution directors, who are technical
// architects; health-and-safety coordinators, architects or technical architects) and the footer.
// The lists are filled by the pick list's hand-back; the print stores the notice with its lists
// and prints it with one sub-report per list.
class frmDatosImpreso_ComunicadoDireccionCoordinador : public VentanaImpreso
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_ComunicadoDireccionCoordinador(QWidget* parent = nullptr);
    ~frmDatosImpreso_ComunicadoDireccionCoordinador() override;

    // Index 0 is the project band's; 1 to 3 add to or remove from the list of that tab.
    using VentanaImpreso::img_Borrar_Click;
    using VentanaImpreso::img_Buscar_Click;
    void img_Buscar_Click(int indice);
    void img_Borrar_Click(int indice);

    QFrame* fra_Proyecto = nullptr;
    QTabWidget* mst_1 = nullptr;
    QTreeView* lvw_DirectorObra = nullptr;
    QTreeView* lvw_DirectorEjecucion = nullptr;
    QTreeView* lvw_CoordinadorSS = nullptr;
    // The add and remove images of the three lists (img_Buscar_1 to 3, img_Borrar_1 to 3).
    std::array<QToolButton*, 3> img_BuscarLista {};
    std::array<QToolButton*, 3> img_BorrarLista {};

protected:
    bool cargarRegistro(platform::db::Connection& conexion) override;
    bool comprobarDatos() override;
    bool guardarDatosHistorico(platform::db::Connection& conexion) override;
    void guardarDatosTemporal(platform::db::Connection& conexion) override;

private:
    // One list of people: its view and model, its tab's images, and the texts of its removal.
    struct ListaPersonas
    {
        QTreeView* vista = nullptr;
        ModeloLista* modelo = nullptr;
        QString vacia;
        QString pregunta;
    };

    void construir();
    QWidget* construirPestana(int indice, const QString& nombreLista, const QString& columnaCodigo, bool conTipo,
                              const QString& consejoAnadir, const QString& consejoEliminar);
    void construirPie(QWidget* padre);
    ListaPersonas& lista(int indice);
    ImpresoComunicado impreso() const;
    QList<PersonaComunicado> personas(const ListaPersonas& lista) const;
    void mostrarPersonas(ListaPersonas& lista, const QList<PersonaComunicado>& personas);

    std::array<ListaPersonas, 3> m_listas;
};
