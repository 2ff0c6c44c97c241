#include "shell/actualizacionInterrumpida.h"

#include "platform/db/fileformat.h"
#include "platform/files/replacement.h"
#include "platform/ui/dialogservice.h"

namespace actualizacionInterrumpida {

namespace {

// The updater's name, under which it keeps its journal in the program folder.
const QString actualizador = QStringLiteral("Planora_2");

const QString interrumpida = QStringLiteral("Una actualización del programa en este equipo se interrumpió antes de "
                                            "terminar");
const QString cerrar = QStringLiteral("\n\nA continuación el programa se cerrará.");

} // namespace

bool terminar(const QString& carpetaPrograma, QWidget* padre)
{
    using Outcome = platform::files::Recovery::Outcome;
    using platform::ui::Buttons;
    using platform::ui::Icon;
    const auto recuperacion
        = platform::files::recoverReplacement(carpetaPrograma, actualizador, platform::db::userVersionAtLeast);
    QString texto;
    Icon icono = Icon::Exclamation;
    switch (recuperacion.outcome) {
    case Outcome::NothingToDo:
        return true;
    case Outcome::Finished:
        texto = interrumpida
            + QStringLiteral(" y se ha terminado ahora: el programa, sus documentos y su base de datos son los de la "
                             "versión nueva. Vuelva a abrir el programa.");
        icono = Icon::Information;
        break;
    case Outcome::Undone:
        texto = interrumpida
            + QStringLiteral(" y se ha deshecho ahora: el programa, sus documentos y su base de datos son los de la "
                             "versión anterior. Vuelva a abrir el programa, o ejecute de nuevo la actualización.");
        icono = Icon::Information;
        break;
    case Outcome::InProgress:
        texto = QStringLiteral("Se está actualizando el programa en este equipo. Espere a que termine la "
                               "actualización y vuelva a abrirlo.");
        break;
    case Outcome::Undecided:
        texto = interrumpida
            + QStringLiteral(" y no se puede saber si llegó a cambiar la base de datos porque no se puede abrir "
                             "(%1). No se ha modificado nada.\n\nCompruebe que la carpeta de la base de datos está "
                             "disponible y que ningún otro equipo la usa en exclusiva, y vuelva a abrir el programa.")
                  .arg(recuperacion.detail);
        break;
    case Outcome::Failed:
        texto = interrumpida
            + QStringLiteral(" y no se ha podido terminar ni deshacer: %1.\n\nEjecute de nuevo la actualización; si "
                             "el problema continúa, póngase en contacto con el Soporte Técnico del programa.")
                  .arg(recuperacion.detail);
        icono = Icon::Critical;
        break;
    }
    platform::ui::message(texto + cerrar, Buttons::Ok, icono,
                          icono == Icon::Information ? QStringLiteral("Información") : QStringLiteral("Aviso"),
                          platform::ui::Button::None, padre);
    return false;
}

} // namespace actualizacionInterrumpida
