/*
 * Recovers a program update that ended early and turns the result into words for the user. The two
 * recovery functions hand the work on files to the replacement code, and recoverInterruptedUpdate
 * also gives it databaseCommitment, which tells from the database whether the update got as far as
 * its commit. The Recovery that comes back is then read twice: recoveryMessage makes the text to
 * show from it, and programMayGoOn decides whether the start goes on. No state is kept here
 * between calls, so the Recovery is the only link between them.
 */
#include "platform/update/interruptedupdate.h"

#include "platform/db/fileformat.h"

#include <QFileInfo>

namespace platform::update {

using files::CommitmentState;
using files::Recovery;
using ui::Buttons;
using ui::Icon;
using ui::Message;

namespace {

// The start of a sentence, left without a full stop: each message that uses it goes on with " y
// ..." and ends it.
const QString interrupted = QStringLiteral("Una actualización del programa en este equipo se interrumpió antes de "
                                           "terminar");

QString runAgain(const QString& updater)
{
    return QStringLiteral("Ejecute de nuevo la actualización (%1) en este equipo: instala la versión nueva entera "
                          "sobre lo que encuentre.")
        .arg(updater);
}

// The line break comes before each path, so the list can follow a colon directly and an empty one
// adds nothing. Paths a and b give "\n  - a\n  - b".
QString listed(const QStringList& paths)
{
    QString text;
    for (const QString& path : paths)
        text += QStringLiteral("\n  - ") + path;
    return text;
}

// Where the journal and the old files it kept went, for the administrator.
QString archivedPart(const Recovery& recovery)
{
    // With nothing archived the whole paragraph is left out, so messages can add this part without
    // a test of their own.
    if (recovery.archived.isEmpty())
        return {};
    // arg() fills in the sentence before the list is added, so a path that holds "%1" is not taken
    // for a place marker.
    return QStringLiteral("\n\nEl registro de la actualización y las copias de los ficheros anteriores que guardaba "
                          "se han llevado a la carpeta %1 para quien administra la instalación:")
               .arg(recovery.archive)
        + listed(recovery.archived);
}

Message information(const QString& text)
{
    return {text, QStringLiteral("Información"), Buttons::Ok, Icon::Information};
}

Message warning(const QString& text)
{
    return {text, QStringLiteral("Aviso"), Buttons::Ok, Icon::Exclamation};
}

} // namespace

// Each test relies on the one before it: the file must be there, be a plain file and be SQLite
// before its version means anything. Where no answer is possible, the choice is between
// Unavailable, which asks for another try at a later start, and Undecidable, which waiting would
// not change.
CommitmentState databaseCommitment(const QString& file, qint64 version)
{
    const QFileInfo info(file);
    // A shared folder not mounted now: the next start may find it.
    if (!info.exists() && !info.isSymLink())
        return CommitmentState::Unavailable;
    // A folder ends here, and so does a link whose target is gone: exists() follows the link and
    // says false, but isSymLink() lets it past the test above.
    if (!info.isFile())
        return CommitmentState::Undecidable;
    // An unreadable file may look like another format only because its contents could not be read,
    // so being no database counts against it only when it can be read.
    if (db::fileFormatOf(file) != db::FileFormat::SQLite)
        return info.isReadable() ? CommitmentState::Undecidable : CommitmentState::Unavailable;
    // Held past the wait or unreadable now: a later start may tell.
    const auto reached = db::userVersionAtLeast(file, version);
    // There are three answers: no value, false and true. The optional has to be tested before the
    // value inside it, or "cannot tell" would be mixed up with "not reached".
    if (!reached)
        return CommitmentState::Unavailable;
    return *reached ? CommitmentState::Reached : CommitmentState::NotReached;
}

// databaseCommitment is passed as a function, not as an answer worked out beforehand, so the
// database is looked at here only if the recovery asks.
Recovery recoverInterruptedUpdate(const QString& programFolder, const QString& updater)
{
    return files::recoverReplacement(programFolder, updater, databaseCommitment, archiveName);
}

// Gets no databaseCommitment: setting a journal aside does not depend on how far the database got.
Recovery setAsideInterruptedUpdate(const QString& programFolder, const QString& updater, const QString& detail)
{
    return files::setAsideReplacement(programFolder, updater, archiveName, detail);
}

// A recovery that came out whole is told as information, one that left something over or has to
// wait as a warning, and Failed as an error. The switch has no default, so a compiler that warns
// of unhandled enumerators points here when an outcome is added.
std::optional<Message> recoveryMessage(const Recovery& recovery, const QString& updater)
{
    switch (recovery.outcome) {
    case Recovery::Outcome::NothingToDo:
        return std::nullopt;
    case Recovery::Outcome::Finished:
        return information(interrupted
                           + QStringLiteral(" y se ha terminado ahora: el programa, sus documentos y su base de "
                                            "datos son los de la versión nueva."));
    case Recovery::Outcome::Undone:
        return information(interrupted
                           + QStringLiteral(" y se ha deshecho ahora: el programa y sus documentos son los de antes "
                                            "de la actualización, y su base de datos está como estaba."));
    case Recovery::Outcome::PartlyFinished:
        return warning(interrupted
                       + QStringLiteral(" y se ha terminado ahora salvo en estos ficheros, cuya versión nueva se ha "
                                        "perdido y que siguen como estaban:")
                       + listed(recovery.notDone) + QStringLiteral("\nLa base de datos ya es la de la versión nueva.")
                       + archivedPart(recovery) + QStringLiteral("\n\n") + runAgain(updater));
    case Recovery::Outcome::PartlyUndone:
        return warning(interrupted
                       + QStringLiteral(" y se ha deshecho ahora salvo en estos ficheros, de los que no queda ninguna "
                                        "copia de antes de la actualización y que siguen siendo los de la versión "
                                        "nueva:")
                       + listed(recovery.notDone)
                       + QStringLiteral("\nLa base de datos está como estaba antes de la actualización.")
                       + archivedPart(recovery) + QStringLiteral("\n\n") + runAgain(updater));
    case Recovery::Outcome::SetAside:
        // arg() with two strings fills both markers in one pass, so a "%2" inside the journal's
        // path stays as it is.
        return warning(QStringLiteral("Se ha encontrado el registro de una actualización del programa interrumpida "
                                      "(%1) que no se puede usar: %2. No se ha puesto ni devuelto a su sitio ningún "
                                      "fichero del programa.")
                           .arg(recovery.journal, recovery.detail)
                       + archivedPart(recovery)
                       + QStringLiteral("\n\nEl programa y su base de datos pueden haber quedado en versiones "
                                        "distintas: el programa lo comprueba al abrir la base de datos y, si es así, "
                                        "lo dice. ")
                       + runAgain(updater));
    // No advice to run the updater again here: an update is already under way, and the user only
    // has to wait.
    case Recovery::Outcome::InProgress:
        return warning(QStringLiteral("Otra actualización de esta instalación está en curso. No se ha modificado "
                                      "nada.\nEspere a que termine y vuelva a intentarlo."));
    case Recovery::Outcome::Undecided:
        return warning(interrupted
                       + QStringLiteral(" y no se puede saber todavía si llegó a cambiar la base de datos porque no "
                                        "se puede abrir (%1). No se ha modificado nada: se volverá a intentar en el "
                                        "próximo arranque.\nCompruebe que la carpeta de la base de datos está "
                                        "disponible y que ningún otro equipo la usa.")
                             .arg(recovery.detail));
    case Recovery::Outcome::Failed:
        // Built in place because neither helper above gives the error title and icon.
        return Message {interrupted
                            + QStringLiteral(" y no se ha podido terminar ni deshacer: %1.\nSu registro (%2) se "
                                             "conserva y se volverá a intentar en el próximo arranque. Si el problema "
                                             "continúa, compruebe que la carpeta del programa admite escritura. ")
                                  .arg(recovery.detail, recovery.journal)
                            + runAgain(updater)
                            + QStringLiteral(" Si tampoco así se resuelve, póngase en contacto con el Soporte "
                                             "Técnico del programa."),
                        QStringLiteral("Error"), Buttons::Ok, Icon::Critical};
    }
    return std::nullopt;
}

bool programMayGoOn(const Recovery& recovery)
{
    switch (recovery.outcome) {
    case Recovery::Outcome::NothingToDo:
    case Recovery::Outcome::SetAside:
    case Recovery::Outcome::Undecided:
    case Recovery::Outcome::Failed:
        return true;
    // After these the files on disk may no longer be the ones this process was started from, or
    // another update may still be changing them, so the program has to stop even when the recovery
    // went well.
    case Recovery::Outcome::Finished:
    case Recovery::Outcome::Undone:
    case Recovery::Outcome::PartlyFinished:
    case Recovery::Outcome::PartlyUndone:
    case Recovery::Outcome::InProgress:
        return false;
    }
    // Reached only by a value outside the cases above, for which the program stops.
    return false;
}

} // namespace platform::update
