#include "tests/lists/ventanasFalsas.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ventanasFalsas {

VentanaAlta::VentanaAlta()
{
    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Frame2"));
    auto* persona = new QRadioButton(QStringLiteral("Persona física"), marco);
    persona->setObjectName(QStringLiteral("opt_Tipo_0"));
    auto* sociedad = new QRadioButton(QStringLiteral("Sociedad"), marco);
    sociedad->setObjectName(QStringLiteral("opt_Tipo_1"));
    auto* columna = new QVBoxLayout(marco);
    columna->addWidget(persona);
    columna->addWidget(sociedad);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(marco);
}

void VentanaAlta::iniciar(const ContratoEditor& nuevo)
{
    contrato = nuevo;
    ++iniciada;
}

} // namespace ventanasFalsas
