#pragma once

#include "impresos/a3/calculoA3.h"
#include "impresos/a3/datosA3.h"
#include "impresos/common/formularioImpreso.h"
#include "platform/ui/elidedlineedit.h"

#include <array>

class CajaCifra;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

// Form A3, "Costes de referencia": for up to six uses of a project, each use's reference cost
// (surface × Ct × Cc × Cr × module M) and cost per square metre, the totals and the budget
// adopted in the project, with the place and date of the footer. The pick list, the project window
// and the reference-cost dialog hand a project into the project band and a use
// into row n's txt_Usos_(n-1), txt_Ct_, txt_Cc_ and txt_Cr_.
class frmDatosImpreso_A3 : public FormularioImpreso<ImpresoA3>
{
    Q_OBJECT

public:
    explicit frmDatosImpreso_A3(const RegistroImpresos& informes, QWidget* parent = nullptr);
    ~frmDatosImpreso_A3() override;

    static constexpr int NumFilas = calculoA3::NumFilas;

    // Index 0: the project (the frame's project band, whose buttons are img_Buscar_0 and
    // img_Borrar_0 here); n (1 to 6): use row n (img_Buscar_n, img_Borrar_n).
    using VentanaImpreso::img_Borrar_Click;
    using VentanaImpreso::img_Buscar_Click;
    void img_Buscar_Click(int Index);
    void img_Borrar_Click(int Index);

    // Every row's reference cost and cost per square metre, then the totals.
    void calcularValores();

    QFrame* fra_1 = nullptr;
    QFrame* fra_2 = nullptr;
    QFrame* fra_3 = nullptr;
    QFrame* fra_4 = nullptr;
    // A use longer than its box shows cut at a word, whole in its tooltip.
    std::array<platform::ui::ElidedLineEdit*, NumFilas> txt_Usos {};
    std::array<CajaCifra*, NumFilas> txt_Superficie {};
    std::array<CajaCifra*, NumFilas> txt_Ct {};
    std::array<CajaCifra*, NumFilas> txt_Cc {};
    std::array<CajaCifra*, NumFilas> txt_Cr {};
    CajaCifra* txt_Modulo = nullptr;
    std::array<QLineEdit*, NumFilas - 1> txt_ModuloFijo {};
    std::array<CajaCifra*, NumFilas> txt_CRef {};
    std::array<CajaCifra*, NumFilas> txt_Coste {};
    CajaCifra* txt_TotalSuperficie = nullptr;
    CajaCifra* txt_TotalCRef = nullptr;
    CajaCifra* txt_TotalCoste = nullptr;
    CajaCifra* txt_PEM = nullptr;

protected:
    void prepararAlta(platform::db::Connection& conexion) override;
    // A stored impreso shows its figures in their display patterns, as stored: nothing is computed.
    void prepararMostrar(ImpresoA3& leido) override;
    void mostrarPropios(const ImpresoA3& leido) override;
    bool comprobarDatos() override;
    void guardarDatosTemporal(platform::db::Connection& conexion) override;
    void terminarEdicion() override;

private:
    void construir();
    void construirProyecto();
    void construirPie();
    void construirRejilla();
    void construirFila(int fila, int top);
    void construirTotales(int top);
    // A pick (img_Buscar) or clear (img_Borrar) button of use row Index.
    void boton(const QString& nombre, int Index, const QString& consejo, const QRect& lugar);
    void ordenarTabulacion();
    // Binds the impreso's figures, uses and footer to their boxes.
    void vincular();
    CajaCifra* cajaCifra(const QString& nombre, calculoA3::Caja caja, int fila, const QRect& lugar);

    // The lost-focus step of a figure box: its completion and format, the copies of M when it is
    // the module, and the computation for every box but P.E.M.
    void perderFoco(calculoA3::Caja caja, int fila);
    // Its completion and format, and the copies of M when it is the module.
    void ordenarCaja(calculoA3::Caja caja, int fila);
    CajaCifra* caja(calculoA3::Caja caja, int fila) const;

    void mostrarCifras(const calculoA3::Cifras& cifras);
    // A reference cost chosen for use row Index (1 to 6), or just created for it: its use text and,
    // from the list, its Ct and Cc, with a Cr of 1 when the row has none.
    void costeElegido(int Index, const seleccion::Coste& coste);

    std::array<seleccion::Receptor, NumFilas> m_receptoresCoste;
};
