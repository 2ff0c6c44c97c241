/*
 * Ties a temporary program folder, a fresh database and a session together, then registers the
 * lists.
 */
#include "tests/support/programa.h"

#include "base/carpetas.h"
#include "base/sesion.h"
#include "tests/support/listasRegistradas.h"

#include <QFile>

namespace testsupport {

ProgramaDePrueba::ProgramaDePrueba()
{
    modFunciones::establecerCarpetaPrograma(programa.path());
    sesion.establecerRutaBD(baseDatos.folder());
    sesion.establecerCadenaConexion(baseDatos.connectionString());
    registrarListas(listas, listados);
}

ProgramaDePrueba::~ProgramaDePrueba() = default;

QString ProgramaDePrueba::log() const
{
    QFile fichero(programa.filePath(QStringLiteral("Logs/Log.txt")));
    // A log that cannot be opened reads as empty text, so a test cannot tell it from an empty log.
    return fichero.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichero.readAll()) : QString();
}

} // namespace testsupport
