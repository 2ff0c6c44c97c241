#pragma once

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The restore window: puts a backup made by the backup window back in place, the database, the
// configuration file or both, after checking that everything it needs is there and intact.
class Sesion;

class frmRestaurarCopiaSeguridad : public QWidget
{
    Q_OBJECT

public:
    // Works on the database of the program's sesion.
    explicit frmRestaurarCopiaSeguridad(Sesion& sesion, QWidget* parent = nullptr);
    ~frmRestaurarCopiaSeguridad() override;

private:
    void construirVentana();
    void Form_Load();
    void cmd_Buscar_Click();
    void cmd_RestaurarCopia_Click();
    void cmd_HacerCopia_Click();
    void cmd_Salir_Click();
    void cerrar();

    QGroupBox* fra_2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* fra_3 = nullptr;
    std::array<QLabel*, 3> lbl_Titulo {};
    std::array<QRadioButton*, 3> opt_Restaurar {};
    QLineEdit* txt_NombreCopia = nullptr;
    QPushButton* cmd_HacerCopia = nullptr;
    QPushButton* cmd_Buscar = nullptr;
    QPushButton* cmd_RestaurarCopia = nullptr;
    QPushButton* cmd_Salir = nullptr;

    Sesion& m_sesion;
};
