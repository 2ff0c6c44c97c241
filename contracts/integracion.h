#pragma once

#include <QStringList>

class frmMenu;

// Wires the contract documents and the rich-text editor into the main window: "Contrato" opens
// the contracts window (registered as "frmContratos") and "E&ditor" the editor.
void integrarContratos(frmMenu& menu);

// The program's arguments after its own name: the editor opens the file they name, now and
// whenever it is opened again. Nothing happens without arguments.
void abrirEditorDesdeLineaComandos(const QStringList& argumentos);
