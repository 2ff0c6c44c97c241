/*
 * Sorts a database error into a fault the user can act on and words it in Spanish. The error's
 * number picks a Fallo, queOcurre() and queHacer() give the two halves of the text, and the aviso
 * functions set them in the frame of a save, a print, a deletion or a window load. The overloads
 * that take an error also cover a damaged file, which has no Fallo, and return nothing for other
 * errors, which leaves those to the caller.
 */
#include "base/fallosBaseDatos.h"

#include "platform/core/error.h"

namespace fallosBaseDatos {

// Goes by the error's number alone, not its text. DatabaseDamaged has no case and comes back empty
// like an unrelated error, which is why the functions below that take an error test for it
// themselves.
std::optional<Fallo> falloDe(const platform::Error& error)
{
    namespace errors = platform::errors;
    switch (error.number()) {
    case errors::DatabaseBusy:
        return Fallo::Ocupada;
    case errors::DatabaseFull:
        return Fallo::DiscoLleno;
    case errors::DatabaseReadOnly:
        return Fallo::SoloLectura;
    case errors::DatabaseFolderReadOnly:
        return Fallo::CarpetaSoloLectura;
    case errors::DatabaseMissing:
        return Fallo::Desaparecida;
    case errors::DatabaseNewer:
        return Fallo::VersionPosterior;
    case errors::DatabaseOlder:
        return Fallo::VersionAnterior;
    default:
        return std::nullopt;
    }
}

// The result is a piece of a sentence: it starts in lower case and has no full stop, because the
// callers put it after a colon and add the stop themselves. A new text must keep that form.
QString queOcurre(Fallo fallo)
{
    // There is no default, so that a compiler that checks switches over enums can point out a
    // Fallo added without a text.
    switch (fallo) {
    case Fallo::Ocupada:
        return QStringLiteral("otro equipo está usando la base de datos y no la ha dejado libre en varios segundos de "
                              "espera");
    case Fallo::DiscoLleno:
        return QStringLiteral("el disco donde está la base de datos está lleno");
    case Fallo::SoloLectura:
        return QStringLiteral("la base de datos o su carpeta son de solo lectura y no admiten cambios");
    case Fallo::CarpetaSoloLectura:
        return QStringLiteral("la carpeta de la base de datos no admite ficheros nuevos, y para guardar el programa "
                              "necesita crear en ella un fichero de trabajo junto a la base de datos");
    case Fallo::Desaparecida:
        return QStringLiteral("no se encuentra el archivo de la base de datos (puede que se haya movido o que se haya "
                              "desconectado la unidad de red donde está)");
    case Fallo::VersionPosterior:
        return QStringLiteral("la base de datos del programa es de una versión posterior a la de este programa: ya la "
                              "ha actualizado la versión nueva de otro equipo");
    case Fallo::VersionAnterior:
        return QStringLiteral("la base de datos del programa es de una versión anterior a la de este programa");
    }
    // Reached only with a value that is none of the enumerators; the message would then have a gap
    // after its colon.
    return {};
}

// Unlike queOcurre(), this gives full sentences with their own capital and full stop, since they
// close the message.
QString queHacer(Fallo fallo)
{
    switch (fallo) {
    case Fallo::Ocupada:
        return QStringLiteral("Vuelva a intentarlo dentro de unos momentos.");
    case Fallo::DiscoLleno:
        return QStringLiteral("Libere espacio en ese disco y vuelva a intentarlo.");
    case Fallo::SoloLectura:
        return QStringLiteral("Pida que le den permiso de escritura en la carpeta de la base de datos y vuelva a "
                              "intentarlo.");
    case Fallo::CarpetaSoloLectura:
        return QStringLiteral("Pida que le den permiso para crear ficheros en la carpeta de la base de datos (no "
                              "basta con el permiso sobre el archivo 'Usuarios.qst') y vuelva a intentarlo.");
    case Fallo::Desaparecida:
        return QStringLiteral("Compruebe que la base de datos sigue en su sitio y vuelva a intentarlo.");
    case Fallo::VersionPosterior:
        return QStringLiteral("Este equipo debe actualizarse antes de usarla: cierre el programa y ejecute en este "
                              "equipo el actualizador (Planora_2, en la carpeta 'Actualizacion' del paquete de la "
                              "versión nueva); después vuelva a abrir el programa.");
    case Fallo::VersionAnterior:
        return QStringLiteral("Cierre el programa en todos los equipos y ejecute el actualizador (Planora_2) que "
                              "acompaña a esta versión; después vuelva a abrir el programa.");
    }
    return {};
}

QString avisoGuardado(Fallo fallo)
{
    if (fallo == Fallo::Ocupada) {
        // The words the users of the settings window already know.
        return QStringLiteral("No se ha guardado nada: %1.\n\nLos datos siguen en esta ventana. Vuelva a guardar "
                              "dentro de unos momentos.")
            .arg(queOcurre(fallo));
    }
    // One arg() call fills %1 and %2 in a single pass. For DiscoLleno the message says that the
    // disk is full, then that the data stay in the window, and last to free space and try again.
    return QStringLiteral("No se ha guardado nada: %1.\n\nLos datos siguen en esta ventana. %2")
        .arg(queOcurre(fallo), queHacer(fallo));
}

QString avisoImpresion(Fallo fallo)
{
    // Both branches share this frame and differ in the advice alone: for a busy database,
    // queHacer()'s general call to try again gives way to one that names printing.
    const QString comienzo = QStringLiteral("No se ha impreso nada, ni se ha guardado: %1.\n\nLos datos siguen en esta "
                                            "ventana. %2");
    if (fallo == Fallo::Ocupada)
        return comienzo.arg(queOcurre(fallo), QStringLiteral("Vuelva a imprimir dentro de unos momentos."));
    return comienzo.arg(queOcurre(fallo), queHacer(fallo));
}

QString avisoBorrado(Fallo fallo)
{
    // Ocupada needs no branch here, as queHacer()'s advice to try again in a few moments fits a
    // deletion as it is.
    return QStringLiteral("No se ha eliminado nada: %1.\n\n%2").arg(queOcurre(fallo), queHacer(fallo));
}

QString queOcurreDanada()
{
    return QStringLiteral("el archivo de la base de datos está dañado");
}

QString queHacerDanada()
{
    return QStringLiteral("Restaure cuanto antes la última copia de seguridad (Copia de seguridad, Restaurar copia).");
}

std::optional<QString> avisoGuardado(const platform::Error& error)
{
    // *fallo is a Fallo, so this calls the overload above and not this function again.
    if (const std::optional<Fallo> fallo = falloDe(error))
        return avisoGuardado(*fallo);
    if (error.number() != platform::errors::DatabaseDamaged)
        return std::nullopt;
    return QStringLiteral("No se ha guardado nada: %1.\n\nLos datos siguen en esta ventana. %2")
        .arg(queOcurreDanada(), queHacerDanada());
}

std::optional<QString> avisoImpresion(const platform::Error& error)
{
    if (const std::optional<Fallo> fallo = falloDe(error))
        return avisoImpresion(*fallo);
    if (error.number() != platform::errors::DatabaseDamaged)
        return std::nullopt;
    return QStringLiteral("No se ha impreso nada, ni se ha guardado: %1.\n\nLos datos siguen en esta ventana. %2")
        .arg(queOcurreDanada(), queHacerDanada());
}

std::optional<QString> avisoBorrado(const platform::Error& error)
{
    if (const std::optional<Fallo> fallo = falloDe(error))
        return avisoBorrado(*fallo);
    if (error.number() != platform::errors::DatabaseDamaged)
        return std::nullopt;
    return QStringLiteral("No se ha eliminado nada: %1.\n\n%2").arg(queOcurreDanada(), queHacerDanada());
}

std::optional<QString> avisoCarga(const platform::Error& error)
{
    const QString comienzo = QStringLiteral("No se ha podido abrir la ventana: %1.\n\nNo se ha cambiado nada. %2");
    // The damaged file has its own wording here instead of queOcurreDanada() and queHacerDanada(),
    // so a change to those two does not reach this message.
    if (error.number() == platform::errors::DatabaseDamaged) {
        return comienzo.arg(QStringLiteral("la base de datos está dañada"),
                            QStringLiteral("Restaure una copia de seguridad desde el programa o avise a quien "
                                           "la administra."));
    }
    const std::optional<Fallo> fallo = falloDe(error);
    if (!fallo)
        return std::nullopt;
    if (*fallo == Fallo::Ocupada)
        return comienzo.arg(queOcurre(*fallo), QStringLiteral("Inténtelo de nuevo en unos segundos."));
    return comienzo.arg(queOcurre(*fallo), queHacer(*fallo));
}

QString avisoNoHallado(const QString& queNoSeCargo)
{
    // queNoSeCargo must come without a final stop, as a colon follows it.
    return QStringLiteral("%1: ya no está en la base de datos (puede que otro equipo lo haya eliminado).\n\nNo se "
                          "ha cambiado nada. Vuelva a buscarlo en la lista.")
        .arg(queNoSeCargo);
}

} // namespace fallosBaseDatos
