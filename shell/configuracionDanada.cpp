/*
 * Handles a damaged settings file at the start in three steps: ask for the damage, move the file
 * aside, and write a new one holding only the key that starts the program afresh. Both outcomes
 * are told in a dialog that opens with the same description of the damage.
 */
#include "shell/configuracionDanada.h"

#include "base/ficheroIni.h"
#include "platform/ui/dialogservice.h"

namespace configuracionDanada {

bool atender(const FicheroIni& ini, const QString& carpetaLogs, QWidget* padre)
{
    using platform::ui::Button;
    using platform::ui::Buttons;
    using platform::ui::Icon;
    const auto dano = ini.dano();
    if (!dano)
        return true;
    // Built before the file is moved, from the damage as it was found.
    const QString encontrado = QStringLiteral("El fichero de configuración de este equipo (%1) no se puede leer: %2.")
                                   .arg(ini.ruta(), *dano);
    const auto apartado = ini.apartar(carpetaLogs);
    // The order matters: the new file is written only once the damaged one has been set aside, and
    // a failure of either step ends the start.
    if (!apartado || !ini.escribir(modFunciones::claveIni::inicio, QStringLiteral("0"))) {
        platform::ui::message(encontrado
                                  + QStringLiteral("\n\nNo se ha podido apartar. Bórrelo o sustitúyalo por una copia "
                                                   "(el fichero inicio.ini.bak de una copia de seguridad) y vuelva a "
                                                   "abrir el programa.\n\nA continuación el programa se cerrará."),
                              Buttons::Ok, Icon::Exclamation, QStringLiteral("Aviso"), Button::None, padre);
        return false;
    }
    // arg applies to the second literal alone, so a percent sign in the path or damage text
    // already in encontrado is left untouched.
    platform::ui::message(encontrado
                              + QStringLiteral("\n\nSe ha guardado como %1 para quien administra la instalación, y "
                                               "el programa empieza como la primera vez: le pedirá la carpeta de la "
                                               "base de datos.")
                                    .arg(*apartado),
                          Buttons::Ok, Icon::Exclamation, QStringLiteral("Aviso"), Button::None, padre);
    return true;
}

} // namespace configuracionDanada
