#pragma once

#include "base/ventanaEditor.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class frmMenu;
class ModeloLista;

// Stand-ins for the windows the pick list writes into: a window of the right name holding the
// controls of that name, as the real windows expose them (text boxes, hidden labels, masked date
// boxes, list views over a ModeloLista). Shown as child windows of menu.
namespace ventanasFalsas {

// The controls the hand-back may write into in the window called nombre.
QStringList controlesDe(const QString& nombre);

// Opens the stand-in of window nombre in menu's client area and returns it.
QWidget* abrir(frmMenu& menu, const QString& nombre);

// Text of a control ("lbl_", "txt_", "msk_": as shown; a masked date box with its blanks).
QString texto(const QWidget* ventana, const QString& control);
void escribir(QWidget* ventana, const QString& control, const QString& texto);
ModeloLista& lista(QWidget* ventana, const QString& control);

// A record window for the pick list's New button: it records the contract it is started with and
// offers the architect window's kind options (opt_Tipo_0, opt_Tipo_1 inside Frame2).
class VentanaAlta : public QWidget, public VentanaEditor
{
    Q_OBJECT

public:
    VentanaAlta();
    void iniciar(const ContratoEditor& contrato) override;

    ContratoEditor contrato;
    int iniciada = 0;
};

} // namespace ventanasFalsas
