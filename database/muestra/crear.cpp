#include "database/basedatos.h"
#include "database/muestra/muestra.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QTextStream>

// Writes the sample practice into a new database file: planora_muestra_bd <file>. The rehearsal of
// the next version (scripts/prueba-nueva-version) updates a copy of it by default.
int main(int argc, char* argv[])
{
    const QCoreApplication aplicacion(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    QTextStream errores(stderr);
    if (argumentos.size() != 2) {
        errores << "Uso: planora_muestra_bd <fichero>\n";
        return 2;
    }
    try {
        database::crearBaseDeDatos(argumentos.at(1));
        platform::db::Connection conexion;
        conexion.open(platform::db::connectionStringFor(argumentos.at(1)));
        muestra::cargar(conexion);
        conexion.close();
    } catch (const platform::Error& error) {
        errores << error.description() << '\n';
        return 1;
    }
    return 0;
}
