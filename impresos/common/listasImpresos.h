#pragma once

// What the lists of stored impresos read: for each list type (and sub-type where the impresos of
// one history table differ by it) the history table of the catalogue, its search fields, columns
// and row layout, registered where the lists ask for them.
namespace listasImpresos {

// Registers the impresos' lists; the program does it once at start-up.
void registrar();

} // namespace listasImpresos
