#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

// The quick guide to the pictures on the program's buttons: sixteen rows, each a picture and a
// sentence on what the buttons carrying it do. A child window of fixed size with nothing to do
// but close.
class frmAyudaIconos : public QWidget
{
    Q_OBJECT

public:
    explicit frmAyudaIconos(QWidget* parent = nullptr);
    ~frmAyudaIconos() override;

protected:
    bool event(QEvent* evento) override;

private:
    void construirVentana();
    void Form_Load();
    void cmd_Cerrar_Click();

    std::array<QLabel*, 16> img_Icono {};
    std::array<QLabel*, 16> lbl_TextoAyuda {};
    QPushButton* cmd_Cerrar = nullptr;
    // The pictures the rows take when the window loads: fifteen of 16 x 16 and one of 32 x 32.
    QList<QPixmap> ils_1;
    QList<QPixmap> ils_2;
};
