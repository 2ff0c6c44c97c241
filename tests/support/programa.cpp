#include "tests/support/programa.h"

#include "base/modFunciones.h"
#include "tests/support/listasRegistradas.h"

#include <QFile>

namespace testsupport {

ProgramaDePrueba::ProgramaDePrueba()
{
    modFunciones::establecerCarpetaPrograma(programa.path());
    modFunciones::rutaBD = baseDatos.folder();
    modFunciones::cadenaConexion = baseDatos.connectionString();
    modFunciones::transaccionAbierta = false;
    registrarListas();
}

ProgramaDePrueba::~ProgramaDePrueba()
{
    if (modFunciones::conexion().isOpen())
        modFunciones::conexion().close();
}

QString ProgramaDePrueba::log() const
{
    QFile fichero(programa.filePath(QStringLiteral("Logs/Log.txt")));
    return fichero.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichero.readAll()) : QString();
}

} // namespace testsupport
