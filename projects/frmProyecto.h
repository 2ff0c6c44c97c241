#pragma once

#include "base/receptorSeleccion.h"
#include "people/ventanaPersona.h"

#include <array>

class AyudaFecha;
class ModeloLista;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QTreeView;

namespace platform::ui {
class MaskedDateEdit;
}

// The record window of one project: its data, phases and dates, its architects with their shares,
// its authors, client and representative, technical architects, contractors and the writer of the
// health-and-safety study. Opened by name from the project list and the pick list.
class frmProyecto : public VentanaPersona
{
    Q_OBJECT

public:
    explicit frmProyecto(QWidget* parent = nullptr);
    ~frmProyecto() override;

    // Tick, in the open pick list, the people the project already has.
    void seleccionarArquitectosAutores();
    void seleccionarAparejadores();
    void seleccionarConstructores();

    void img_Buscar_Click(int indice);
    void img_Borrar_Click(int indice);
    void img_Porcentajes_Click();
    void lvw_Arquitectos_DblClick();

    ModeloLista& arquitectos() const { return *m_arquitectos; }
    ModeloLista& codigosArquitectos() const { return *m_codigosArquitectos; }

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
    QTreeView* lvw_CodigosArquitectos = nullptr;
    std::array<QToolButton*, 7> img_Buscar {};
    std::array<QToolButton*, 7> img_Borrar {};
    QToolButton* img_Porcentajes = nullptr;
    QLineEdit* txt_AutorProyecto = nullptr;
    QPlainTextEdit* txt_Cliente = nullptr;
    QPlainTextEdit* txt_Representante = nullptr;
    QLineEdit* txt_RepresentacionOstentada = nullptr;
    QPlainTextEdit* txt_Aparejador = nullptr;
    QPlainTextEdit* txt_Constructor = nullptr;
    QPlainTextEdit* txt_CoordinadorSyS = nullptr;
    QLabel* lbl_CodCliente = nullptr;
    QLabel* lbl_NIFCliente = nullptr;
    QLabel* lbl_CodRepresentante = nullptr;
    QLabel* lbl_NIFRepresentante = nullptr;
    QLabel* lbl_ClaveAparejador = nullptr;
    QLabel* lbl_CodAparejador = nullptr;
    QLabel* lbl_CodConstructor = nullptr;
    QLabel* lbl_CodCoordinadorSyS = nullptr;
    AyudaFecha* shp_Ayuda = nullptr;

protected:
    void cargarListas(platform::db::Connection& conexion) override;
    void prepararAlta() override;
    bool cargarRegistro(platform::db::Connection& conexion) override;
    platform::db::RecordSnapshot instantaneaRegistro(platform::db::Connection& conexion) const override;
    bool validarDatos() override;
    bool guardarRegistro(platform::db::Connection& conexion) override;
    void devolverRegistro() override;
    QString estadoComparado() const override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construirVentana();
    QWidget* construirDatosGenerales();
    QWidget* construirArquitectos();
    QWidget* construirOtrosAgentes();
    QToolButton* boton(const QString& nombre, const QString& consejo);
    void filaPersona(QGridLayout* rejilla, int fila, QLabel* rotulo, QWidget* nombres, int indice);
    void lvw_Arquitectos_ItemCheck(int fila);
    void ordenarFecha(platform::ui::MaskedDateEdit* caja);
    void agregarArquitecto(const QString& codigo, const QString& nombre, const QString& numCol,
                           const QString& porcentaje, const QString& esAutor, bool marcada, bool propia);
    // What the pickers hand back: an architect joins the list (one already there is refused), the
    // ticked authors, technical architects and builders replace the present ones, a client brings
    // its representative, a coordinator replaces the present one.
    seleccion::Respuesta arquitectoElegido(const seleccion::Persona& arquitecto);
    void autoresElegidos(const QList<seleccion::Persona>& autores);
    void clienteElegido(const seleccion::Persona& cliente);
    void aparejadoresElegidos(const QList<seleccion::Persona>& aparejadores);
    void constructoresElegidos(const QList<seleccion::Persona>& constructores);
    void coordinadorElegido(const seleccion::Persona& coordinador);
    void marcarEnSeleccion(const QStringList& claves);
    void marcarCodigos(const QString& codigos);
    bool preguntar(const QString& texto, bool noPorDefecto = false);
    void volverALista();

    ModeloLista* m_arquitectos = nullptr;
    ModeloLista* m_codigosArquitectos = nullptr;
    // True while the window itself fills the list, whose ticks then follow the stored data.
    bool m_rellenando = false;
    // One a picker, by img_Buscar's index (3 has none).
    std::array<seleccion::Receptor, 7> m_receptores;
};
