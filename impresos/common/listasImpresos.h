#pragma once

#include "lists/consultaListas.h"

#include <QList>
#include <QString>
#include <QStringView>

// What the lists of stored impresos read. Each form folder describes its lists beside its tables
// (declaracionImpresos::Lista::definicion, with the aids of listasHistorico.h); registrar() registers
// them, each over the history table of its impreso, where the lists ask for them.
namespace listasImpresos {

// Registers the impresos' lists: for each print's list, under its sub-type where the history table
// tells its kinds apart, else under none, in the lists of one session. The impresos' wiring does it at
// start-up, after the catalogue is declared.
void registrar(consultaListas::Definiciones& listas);

} // namespace listasImpresos
