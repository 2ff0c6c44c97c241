#include "database/basedatos.h"
#include "platform/core/error.h"

#include <QCoreApplication>
#include <QTextStream>

// Writes a new database file for the installation: planora_crear_bd <file>.
int main(int argc, char* argv[])
{
    // The SQL driver is a plugin, which needs an application object to be found.
    const QCoreApplication aplicacion(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    QTextStream errores(stderr);
    if (argumentos.size() != 2) {
        errores << "Uso: planora_crear_bd <fichero>\n";
        return 2;
    }
    try {
        database::crearBaseDeDatos(argumentos.at(1));
    } catch (const platform::Error& error) {
        errores << error.description() << '\n';
        return 1;
    }
    return 0;
}
