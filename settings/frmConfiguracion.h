#pragma once

#include "base/comprobacionCambios.h"
#include "base/modFunciones.h"
#include "base/receptorSeleccion.h"
#include "platform/db/recordsnapshot.h"
#include "platform/db/row.h"

#include <QWidget>

#include <array>
#include <vector>

class ModeloCostes;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeView;

// The settings window: the one row of table Config (the practice's four architects and its
// company, contact data, module M, tax rates and tax office), the database and export folders of
// "inicio.ini" and the list of reference costs. It loads when it is created; "&Aceptar" stores the
// row and closes the window, "&Cancelar" closes it asking first when something changed. The pick
// list hands its choices back by writing the boxes of tab "Usuarios" (codes in hidden boxes).
class frmConfiguracion : public QWidget
{
    Q_OBJECT

public:
    explicit frmConfiguracion(QWidget* parent = nullptr);
    ~frmConfiguracion() override;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* vigilado, QEvent* evento) override;

private:
    enum class Resultado { Rechazado, Fallido, Guardado };

    // Layout (frmConfiguracion.cpp).
    void construirVentana();
    QWidget* construirPestanaUsuarios();
    QWidget* construirPestanaParametros();
    QWidget* construirPestanaCostes();
    QLineEdit* nuevaCaja(QLineEdit*& miembro, const QString& nombre, int limite);

    // Loading, field handlers, validation, save and closing (frmConfiguracion.cpp).
    void Form_Load();
    void mostrarFila(const platform::db::Row& fila);
    void cargarInformacionConfiguracion();
    void txt_NIF_GotFocus();
    void txt_NIF_LostFocus();
    bool validarDatos();
    Resultado guardar();
    void cmd_Guardar_Click();
    void cmd_Cerrar_Click();
    void Form_Unload(bool& cancelar);

    // The architects and the company (frmConfiguracion_usuarios.cpp).
    void img_Buscar_Click(int indice);
    void img_Borrar_Click(int indice);
    void cerrarBuscarSeleccionar();
    void abrirBuscarSeleccionar(const QString& tipoLista, int indice, const QString& origen);
    void vaciarContacto();
    void crearReceptores();
    // An architect chosen for slot indice (0 to 3), or the company, in the pick list or just
    // created for this window: code, name and number, and the contact data of the company, or of
    // architect 1 while no company is named.
    void arquitectoElegido(int indice, const seleccion::Persona& arquitecto);
    void sociedadElegida(const seleccion::Persona& sociedad);
    void mostrarContacto(qint32 codigo);

    // The folders (frmConfiguracion_rutas.cpp).
    void cmd_Cambiar_Click();
    void cmd_CambiarRutaExcel_Click();
    void cmd_CambiarRutaPdf_Click();
    bool hayOtrasVentanasAbiertas() const;
    // Writes a folder to "inicio.ini"; a failed write is reported and gives false.
    bool escribirRuta(const modFunciones::ClaveIni& clave, const QString& ruta);

    // The reference costs (frmConfiguracion_costes.cpp).
    void CargarCostesDeReferencia();
    void lvw_CostesDeReferencia_ColumnClick(int columna);
    void tlb_BotoneraCostes_ButtonClick(int indice);
    void lvw_CostesDeReferencia_DblClick();
    void modificarCoste();
    void eliminarCoste();
    void anadirCoste();
    void tlb_BotoneraImprimir_ButtonClick();
    // The selected row of the list, or -1 after the messages for an empty list or no selection.
    int filaSeleccionada(const QString& sinSeleccion);
    // Opens the reference-cost dialog afresh; false when an open one refused to close.
    bool abrirDialogoCoste(const QString& tag, const QString& titulo, const QStringList& fila);

    // The box of each column of the settings row, in the table's order.
    enum class TipoColumna { Codigo, Texto, Numero };
    struct Vinculo
    {
        QString columna;
        QLineEdit* caja;
        TipoColumna tipo;
    };
    std::vector<Vinculo> vinculos() const;

    // Boxes in the groups the procedures walk through.
    std::array<QLineEdit*, 4> cajasArquitecto() const;
    std::array<QLineEdit*, 4> cajasColegiado() const;
    std::array<QLineEdit*, 4> cajasCodigo() const;
    std::array<QLineEdit*, 9> cajasContacto() const;

    QTabWidget* mst_1 = nullptr;
    QLineEdit* txt_Arquitecto_1 = nullptr;
    QLineEdit* txt_Arquitecto_2 = nullptr;
    QLineEdit* txt_Arquitecto_3 = nullptr;
    QLineEdit* txt_Arquitecto_4 = nullptr;
    QLineEdit* txt_NumColegiado_1 = nullptr;
    QLineEdit* txt_NumColegiado_2 = nullptr;
    QLineEdit* txt_NumColegiado_3 = nullptr;
    QLineEdit* txt_NumColegiado_4 = nullptr;
    QLineEdit* txt_CodArq_1 = nullptr;
    QLineEdit* txt_CodArq_2 = nullptr;
    QLineEdit* txt_CodArq_3 = nullptr;
    QLineEdit* txt_CodArq_4 = nullptr;
    QLineEdit* txt_Sociedad = nullptr;
    QLineEdit* txt_NumRegistro = nullptr;
    QLineEdit* txt_CodSoc = nullptr;
    QLineEdit* txt_Domicilio = nullptr;
    QLineEdit* txt_NIF = nullptr;
    QLineEdit* txt_CodigoPostal = nullptr;
    QLineEdit* txt_Municipio = nullptr;
    QLineEdit* txt_Provincia = nullptr;
    QLineEdit* txt_Telefono = nullptr;
    QLineEdit* txt_Fax = nullptr;
    QLineEdit* txt_Movil = nullptr;
    QLineEdit* txt_CorreoElectronico = nullptr;
    QLineEdit* txt_PaginaWeb = nullptr;
    QLineEdit* txt_ModuloM = nullptr;
    QLineEdit* txt_Iva = nullptr;
    QLineEdit* txt_Irpf = nullptr;
    QLineEdit* txt_UbicacionAgenciaTributaria = nullptr;
    QPlainTextEdit* txt_RutaBD = nullptr;
    QPlainTextEdit* txt_RutaExcel = nullptr;
    QPlainTextEdit* txt_RutaPdf = nullptr;
    QPushButton* cmd_Cambiar = nullptr;
    QPushButton* cmd_CambiarRutaExcel = nullptr;
    QPushButton* cmd_CambiarRutaPDF = nullptr;
    std::array<QToolButton*, 5> img_Buscar {};
    std::array<QToolButton*, 5> img_Borrar {};
    QToolButton* img_Validar = nullptr;
    QLabel* img_Aviso = nullptr;
    QLabel* lbl_Aviso = nullptr;
    QPushButton* cmd_Guardar = nullptr;
    QPushButton* cmd_Cerrar = nullptr;
    QTreeView* lvw_CostesDeReferencia = nullptr;
    QToolBar* tlb_BotoneraCostes = nullptr;
    QToolBar* tlb_BotoneraImprimir = nullptr;

    ModeloCostes* m_costes = nullptr;
    // The list starts descending, so that the first click on a header sorts ascending.
    Qt::SortOrder m_ordenCostes = Qt::DescendingOrder;
    ComprobacionCambios m_cambios;
    // Table Config as loaded or last stored, against which a save detects another workstation's changes.
    platform::db::RecordSnapshot m_configuracionLeida;
    // The architects' four slots, then the company.
    std::array<seleccion::Receptor, 5> m_receptores;
};
