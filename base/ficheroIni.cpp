#include "base/ficheroIni.h"

#include "base/carpetas.h"
#include "platform/ini/profile.h"

namespace modFunciones {

QString leerIni(const QString& fichero, const QString& seccion, const QString& clave)
{
    return platform::ini::readProfileString(fichero, seccion, clave);
}

bool escribirIni(const QString& fichero, const QString& seccion, const QString& clave, const QString& valor)
{
    return platform::ini::writeProfileString(fichero, seccion, clave, valor);
}

} // namespace modFunciones

FicheroIni::FicheroIni(const QString& carpetaPrograma)
    : m_ruta(modFunciones::conBarraFinal(carpetaPrograma) + QStringLiteral("inicio.ini"))
{ }

QString FicheroIni::leer(const modFunciones::ClaveIni& clave) const
{
    return modFunciones::leerIni(m_ruta, clave.seccion, clave.clave);
}

bool FicheroIni::escribir(const modFunciones::ClaveIni& clave, const QString& valor) const
{
    return modFunciones::escribirIni(m_ruta, clave.seccion, clave.clave, valor);
}
