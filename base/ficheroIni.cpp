#include "base/ficheroIni.h"

#include "base/carpetas.h"
#include "platform/ini/profile.h"

namespace modFunciones {

QString ficheroIni()
{
    return carpetaPrograma() + QStringLiteral("inicio.ini");
}

QString leerIni(const QString& fichero, const QString& seccion, const QString& clave)
{
    return platform::ini::readProfileString(fichero, seccion, clave);
}

bool escribirIni(const QString& fichero, const QString& seccion, const QString& clave, const QString& valor)
{
    return platform::ini::writeProfileString(fichero, seccion, clave, valor);
}

QString leerIni(const ClaveIni& clave)
{
    return leerIni(ficheroIni(), clave.seccion, clave.clave);
}

bool escribirIni(const ClaveIni& clave, const QString& valor)
{
    return escribirIni(ficheroIni(), clave.seccion, clave.clave, valor);
}

} // namespace modFunciones
