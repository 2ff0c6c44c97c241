/*
 * Command-line program that creates the target folder if needed and writes the list templates into
 * it, reporting failures on stderr. It exits with 0 on success, 1 when the folder or a template
 * fails, and 2 on wrong usage.
 */
#include "informes/plantillasExcel.h"
#include "platform/core/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

// Writes the spreadsheet templates of the list exports for the installation:
// planora_plantillas <folder>.
int main(int argc, char* argv[])
{
    const QCoreApplication aplicacion(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    QTextStream errores(stderr);
    // The program name counts as the first argument.
    if (argumentos.size() != 2) {
        errores << "Uso: planora_plantillas <carpeta>\n";
        return 2;
    }
    if (!QDir().mkpath(argumentos.at(1))) {
        errores << "No se puede crear la carpeta " << argumentos.at(1) << '\n';
        return 1;
    }
    try {
        plantillasExcel::escribirPlantillas(argumentos.at(1));
    } catch (const platform::Error& error) {
        errores << error.description() << '\n';
        return 1;
    }
    return 0;
}
