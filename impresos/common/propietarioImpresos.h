#pragma once

// The stored impresos' answer to the lists and to the other owners: the deletion of a stored impreso
// with the rows it owns, and where stored impresos name a person or a project (issuers, perceptors,
// payers, architects, the notice's people lists, the projects they were made for).
namespace propietarioImpresos {

// Registers both; the program does it once at start-up.
void registrar();

} // namespace propietarioImpresos
