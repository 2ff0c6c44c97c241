#pragma once

#include <QWidget>

#include <array>

class GestorVentanas;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The backup window: copies the database in use to a ".mee" file of the user's choosing and
// "inicio.ini" beside it as "inicio.ini.bak", and keeps the choice of being reminded of a backup
// when leaving the program. Opened from the exit path, it ends the program when it closes.
class Sesion;

class frmCopiaSeguridad : public QWidget
{
    Q_OBJECT

public:
    // Works on the database of the program's sesion.
    explicit frmCopiaSeguridad(Sesion& sesion, QWidget* parent = nullptr);
    ~frmCopiaSeguridad() override;

    // Shows the one backup window among gestor's child windows: the open one brought forward as it
    // is, or a new one.
    static frmCopiaSeguridad* abrir(GestorVentanas& gestor);

    // True makes the program end when the window closes. Set by the opener.
    bool SalirAlTerminar = false;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void construirVentana();
    void Form_Load();
    void Form_Unload();
    void cmd_Cambiar_Click();
    void cmd_IniciarCopia_Click();
    void cmd_Salir_Click();

    QGroupBox* fra_2 = nullptr;
    QGroupBox* fra_3 = nullptr;
    std::array<QLabel*, 4> lbl_Titulo {};
    QLabel* lbl_RutaCopia = nullptr;
    QLineEdit* txt_NombreCopia = nullptr;
    QCheckBox* chk_RecordarCopia = nullptr;
    QPushButton* cmd_Cambiar = nullptr;
    QPushButton* cmd_IniciarCopia = nullptr;
    QPushButton* cmd_Salir = nullptr;

    Sesion& m_sesion;
};
