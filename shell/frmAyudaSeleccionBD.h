#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QTabWidget;

// The first-run window: explains in three steps how to find the shared database folder and, when
// it closes by whatever means, asks for that folder and writes the workstation's configuration.
// exec() answers Accepted when start-up may go on and Rejected when the program has been ended.
class Sesion;

class frmAyudaSeleccionBD : public QDialog
{
    Q_OBJECT

public:
    // Sets the database folder of sesion once the user has chosen it.
    explicit frmAyudaSeleccionBD(Sesion& sesion, QWidget* parent = nullptr);
    ~frmAyudaSeleccionBD() override;

    void done(int resultado) override;

private:
    void construirVentana();
    QWidget* construirPaso1();
    QWidget* construirPaso2();
    QWidget* construirPaso3();
    QLabel* etiquetaAyuda(int indice, const QString& texto, bool sangrada = false);
    void cmd_Continuar_Click();
    // False when the program has been ended.
    bool Form_Unload();

    QLabel* lbl_TextoInicial = nullptr;
    std::array<QLabel*, 17> lbl_TextoAyuda {};
    std::array<QLabel*, 4> lbl_Numeracion {};
    QTabWidget* mst_2 = nullptr;
    QTabWidget* mst_1 = nullptr;
    QLabel* img_PantallaSeleccion = nullptr;
    QPushButton* cmd_Continuar = nullptr;
    Sesion& m_sesion;
    bool m_descargada = false;
};
