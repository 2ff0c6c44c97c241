#include "contracts/integracion.h"

#include "contracts/archivosEditor.h"
#include "contracts/frmContratos.h"
#include "contracts/frmEditorRTF.h"
#include "shell/frmMenu.h"
#include "shell/ventanaEditor.h"

void integrarContratos(frmMenu& menu)
{
    registroVentanas::registrar(QStringLiteral("frmContratos"), [] { return std::make_unique<frmContratos>(); });
    menu.conectarAccion(QStringLiteral("mnu_Contrato"),
                        [&menu] { menu.gestorVentanas().abrirOActivar<frmContratos>(QStringLiteral("frmContratos")); });
    menu.conectarAccion(QStringLiteral("mnu_Editor"), [] { frmEditorRTF::mostrar(); });
    // The editor is no child of the main window: leaving the program asks about its changes first.
    menu.agregarCierreAlSalir([] {
        frmEditorRTF* const editor = frmEditorRTF::abierto();
        return !editor || editor->close();
    });
}

void abrirEditorDesdeLineaComandos(const QStringList& argumentos)
{
    // The desktop splits the command line at its blanks; the editor takes the whole line as one
    // path, as it was typed.
    archivosEditor::establecerLineaComandos(argumentos.join(QLatin1Char(' ')));
    if (!archivosEditor::rutaLineaComandos().isEmpty())
        frmEditorRTF::mostrar();
}
