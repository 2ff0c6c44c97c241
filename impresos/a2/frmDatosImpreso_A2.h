#pragma once

#include "impresos/a2/datosA2.h"
#include "impresos/a2/hojaDocumentos.h"
#include "impresos/common/formularioImpreso.h"

#include <array>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

// Form A2, "Presentación de documentos": the documents of one project handed in to the
// professional association, with the copies and the approval mark of each of the 32 documents of
// its sheet, observations, and the place and date of the footer.
class frmDatosImpreso_A2 : public FormularioImpreso<ImpresoA2>
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_A2(const RegistroImpresos& informes, QWidget* parent = nullptr);
    ~frmDatosImpreso_A2() override;

    void cmd_Arriba_Edificacion_Click();
    void cmd_Abajo_Edificacion_Click();
    void cmd_Arriba_Urbanismo_Click();
    void cmd_Abajo_Urbanismo_Click();

    QFrame* fra_1 = nullptr;
    QGroupBox* fra_2 = nullptr;
    QFrame* fra_3 = nullptr;
    QFrame* fra_4 = nullptr;
    QTabWidget* mst_Documentos = nullptr;
    QPlainTextEdit* txt_Observaciones = nullptr;
    std::array<QLineEdit*, hojaDocumentos::NumDocumentos> txt_NumEjemplares {};
    std::array<QCheckBox*, hojaDocumentos::NumDocumentos> chk_VB {};
    std::array<QLineEdit*, hojaDocumentos::NumNombres> txt_NombreDocumento {};
    QToolButton* cmd_Arriba_Edificacion = nullptr;
    QToolButton* cmd_Abajo_Edificacion = nullptr;
    QToolButton* cmd_Arriba_Urbanismo = nullptr;
    QToolButton* cmd_Abajo_Urbanismo = nullptr;

protected:
    bool comprobarDatos() override;
    void guardarDatosTemporal(platform::db::Connection& conexion) override;

private:
    // The three controls of a document row: its title (a label or a name box), its copies box and
    // its mark.
    struct FilaHoja
    {
        QWidget* titulo = nullptr;
        QLineEdit* ejemplares = nullptr;
        QCheckBox* vb = nullptr;
    };

    void construir();
    void construirProyecto();
    void construirHoja();
    QWidget* construirPestana(int pestana);
    void construirPie();
    void ordenarTabulacion();

    // Shows the rows of a tab's list from row posicion on, in the eight slots of its grid.
    void colocarLista(int pestana, int posicion);
    void desplazar(const QString& procedimiento, int pestana, int posicion);

    std::array<std::vector<FilaHoja>, hojaDocumentos::NumPestanas> m_filas;
    int posicionEdificacion = 0;
};
