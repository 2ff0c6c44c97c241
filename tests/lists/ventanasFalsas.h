#pragma once

#include "base/ventanaEditor.h"

#include <QWidget>

// A stand-in for the record windows the pick list's New button opens.
namespace ventanasFalsas {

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
