#pragma once

#include <QStringList>

class MenuPrincipal;

// Wires the contract documents and the rich-text editor into the main window: "Contrato" opens
// the contracts window (registered as "frmContratos") and "E&ditor" the editor.
void integrarContratos(MenuPrincipal& menu);

// The program's arguments after its own name: the editor opens the file they name, now (over the
// client area of menu) and whenever it is opened again. Nothing happens without arguments.
void abrirEditorDesdeLineaComandos(MenuPrincipal& menu, const QStringList& argumentos);

// The running program: a file that a second start of the program names opens in the editor, which
// comes to the front. Listens as long as menu lives; call it once, from the copy that runs.
void recibirDocumentosDeOtrasCopias(MenuPrincipal& menu);
// A second start, while the program already runs: hands the file that its arguments name to the
// running program or, when that fails, says that the program is already running. Without
// arguments nothing happens: a plain second start ends without a word.
void entregarDocumentoAOtraCopia(const QStringList& argumentos);
