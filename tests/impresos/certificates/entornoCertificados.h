#pragma once

#include "tests/support/formularios.h"

#include <QString>

class QWidget;

// The impreso environment with the person windows and the certificates wired in, over these rows:
//
// OTROS      1 Ana Pérez Gil (architect, full address)   2 Luis Ruiz (architect, no address)
//            3 Estudio Norte SLP (architects' company)   4 Marta Gómez (technical architect)
//            5 Obras Sur (contractor)   6 Pedro Sanz (architect)   7 Rosa Vidal (architect)
//            8 Juan Mora (architect)   9 Eva Ramos (architect)
// CLIENTES   1 Promociones del Sur SA (no representative)   2 Inversiones Centro SL (represented)
// REPRESENTANTES 1 Carmen Ortiz (administradora)
// Proyectos_A 1 "Vivienda unifamiliar" two architects, visa 05/03/2024, coordinator 1
//             2 "Nave industrial" seven architects and the own company, no visa date
//             3 "Reforma de local" no architects   4 "Ampliación" only the own company
class EntornoCertificados : public testsupport::EntornoFormularios
{
public:
    EntornoCertificados();
};

// Compares the page model with the reviewed reference nombre of the suite's data folder (the dump
// and a PDF are written beside the build for review).
void compararConReferencia(const QString& nombre, const platform::report::PageModel& paginas);

// Writes a picture of the window beside the build, for review.
void guardarCaptura(QWidget* ventana, const QString& nombre);
