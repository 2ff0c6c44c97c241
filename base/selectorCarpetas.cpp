/*
 * Asks the user for a folder under one of a fixed set of prompts. cambiarRuta looks up the prompt,
 * opens the picker through BrowseForFolder and passes the result through conBarraFinal. A
 * platform::Error ends here, logged and shown, and the caller gets empty text.
 */
#include "base/selectorCarpetas.h"

#include "base/carpetas.h"
#include "base/registroErrores.h"
#include "platform/ui/dialogservice.h"

#include <QStringList>

namespace modFunciones {

QString indicacionCarpeta(int indicacion)
{
    static const QStringList indicaciones = {
        QStringLiteral("Por favor, seleccione el directorio en el que se encuentra la base de datos a emplear"),
        QStringLiteral("Por favor, seleccione el directorio en el que se exportarán los documentos Excel"),
        QStringLiteral("Por favor, seleccione el directorio en el que se exportarán los documentos PDF"),
        QStringLiteral("Por favor, seleccione el directorio en el que se creará la copia de seguridad"),
        QStringLiteral("Por favor, seleccione el directorio en el que se creará el documento"),
    };
    // Prompts count from 1 and the list from 0: 5 reads index 4, while 0 and 6 fall outside, where
    // value() gives empty text instead of failing.
    return indicaciones.value(indicacion - 1);
}

QString cambiarRuta(QWidget* propietario, int indicacion, const QString& carpetaInicial)
{
    try {
        const QString titulo = indicacionCarpeta(indicacion);
        // An unknown prompt ends here, before any picker opens and without an entry in the log.
        if (titulo.isEmpty())
            return {};
        return conBarraFinal(BrowseForFolder(propietario, titulo, carpetaInicial));
    } catch (const platform::Error& error) {
        // A failure of the picker itself has already been handled in BrowseForFolder, so it is not
        // reported twice; this covers the other calls.
        registrarError(error, nombrePrograma, QStringLiteral("modFunciones"), QStringLiteral("cambiarRuta"),
                       int(error.where().line()), true);
        return {};
    }
}

QString BrowseForFolder(QWidget* propietario, const QString& titulo, const QString& carpetaInicial)
{
    try {
        return platform::ui::dialogs().chooseFolder(propietario, titulo, carpetaInicial);
    } catch (const platform::Error& error) {
        registrarError(error, nombrePrograma, QStringLiteral("modFunciones"), QStringLiteral("BrowseForFolder"),
                       int(error.where().line()), true);
        return {};
    }
}

} // namespace modFunciones
