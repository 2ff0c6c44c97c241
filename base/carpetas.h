#pragma once

#include <QString>

// The program folder, where "inicio.ini", "Logs/", "Contratos/" and the other program-relative
// files live.
namespace modFunciones {

// The program folder (the executable's folder unless a test set another), ending in "/".
QString carpetaPrograma();
void establecerCarpetaPrograma(const QString& carpeta);

// carpeta with "/" separators and ending in "/"; empty text stays empty.
QString conBarraFinal(QString carpeta);

} // namespace modFunciones
