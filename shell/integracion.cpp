/*
 * Gives the main window the actions that open the shell's documents and windows. Nothing opens
 * here: each closure is stored by the menu and runs when its entry is chosen.
 */
#include "shell/integracion.h"

#include "shell/documentos.h"
#include "shell/frmAyudaIconos.h"
#include "shell/frmCopiaSeguridad.h"
#include "shell/frmMenu.h"
#include "shell/frmRestaurarCopiaSeguridad.h"

void integrarServicios(frmMenu& menu)
{
    // Copied into each closure, as they run long after this function has returned.
    frmMenu* const ventana = &menu;
    menu.conectarAccion(QStringLiteral("mnu_Incompatibilidades"),
                        [ventana] { documentos::mnu_Incompatibilidades_Click(ventana); });
    // The number is captured by value, so mnu_ListaChequeo_3 keeps passing 3 once the loop has
    // ended.
    for (int elemento = 0; elemento < 6; ++elemento) {
        menu.conectarAccion(QStringLiteral("mnu_ListaChequeo_%1").arg(elemento),
                            [ventana, elemento] { documentos::mnu_ListaChequeo_Click(elemento, ventana); });
    }
    menu.conectarAccion(QStringLiteral("mnu_Indice"), [ventana] { documentos::mnu_Indice_Click(ventana); });
    menu.conectarAccion(QStringLiteral("mnu_AyudaSimbolos"), [ventana] {
        ventana->gestorVentanas().abrirOActivar<frmAyudaIconos>(QStringLiteral("frmAyudaIconos"));
    });

    // The flag is written for true and false alike, and only when a window came back.
    menu.establecerAbridorCopia([ventana](bool salirAlTerminar) {
        if (frmCopiaSeguridad* copia = frmCopiaSeguridad::abrir(ventana->gestorVentanas()))
            copia->SalirAlTerminar = salirAlTerminar;
    });
    menu.establecerAbridorRestauracion([ventana] {
        GestorVentanas& gestor = ventana->gestorVentanas();
        // The factory runs only when no window of this name is open.
        gestor.abrirOActivar(QStringLiteral("frmRestaurarCopiaSeguridad"),
                             [&gestor] { return std::make_unique<frmRestaurarCopiaSeguridad>(gestor.sesion()); });
    });
}
