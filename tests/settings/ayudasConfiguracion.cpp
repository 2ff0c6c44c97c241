/*
 * Describes the program a settings test runs against and reaches its settings window. The options
 * are only data: the wiring sits in a stored function that runs when the main window is there to
 * be wired. The two helpers find the window by name or go through its menu entry.
 */
#include "tests/settings/ayudasConfiguracion.h"

#include "people/propietarioPersonas.h"
#include "settings/integracion.h"
#include "tests/support/listasRegistradas.h"

using namespace Qt::StringLiterals;

testsupport::OpcionesEntorno opcionesConfiguracion()
{
    testsupport::OpcionesEntorno opciones;
    opciones.ini = {{u"Opciones"_s, u"inicio"_s, u"1"_s},
                    {u"Opciones"_s, u"copia"_s, u"0"_s},
                    {u"EXPORTACION"_s, u"rutaExcel"_s, u"/exportar/excel/"_s},
                    {u"EXPORTACION"_s, u"rutaPdf"_s, u"/exportar/pdf/"_s}};
    opciones.iniNombraBaseDatos = true;
    // Captures nothing, so it can still be called after this function has returned its options.
    opciones.integrar = [](frmMenu& menu) {
        testsupport::integrarListasCompletas(menu);
        integrarConfiguracion(menu);
        // The people answer whether a person the settings name still exists, as at start-up.
        propietarioPersonas::registrar(menu.gestorVentanas().sesion());
    };
    opciones.menu = testsupport::OpcionesEntorno::Menu::AlUsarlo;
    opciones.tamano = {1024, 768};
    return opciones;
}

QWidget* configuracion(testsupport::EntornoPrograma& entorno)
{
    return entorno.ventana(u"frmConfiguracion"_s);
}

QWidget* abrirConfiguracion(testsupport::EntornoPrograma& entorno)
{
    return entorno.abrirDesdeMenu(u"mnu_Configuracion"_s, u"frmConfiguracion"_s);
}
