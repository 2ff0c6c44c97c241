#pragma once

#include "base/preparacionVentanas.h"
#include "base/ventanaEditor.h"

#include <QWidget>

#include <optional>

// A stand-in for the record windows the pick list's New button opens.
namespace ventanasFalsas {

// A record window for the pick list's New button: it records the contract it is started with and
// the form of person an opener fixed, as the architect window takes it.
class VentanaAlta : public QWidget, public VentanaEditor, public VentanaFormaFijable
{
    Q_OBJECT

public:
    void iniciar(Sesion& sesion, const ContratoEditor& contrato) override;
    void fijarForma(FormaPersona forma) override;

    ContratoEditor contrato;
    int iniciada = 0;
    // Fixed after the contract, never before.
    std::optional<FormaPersona> formaFijada;
    bool fijadaAntesDeIniciar = false;
};

} // namespace ventanasFalsas
