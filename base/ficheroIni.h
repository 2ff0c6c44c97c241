#pragma once

#include <QLatin1String>
#include <QString>

#include <array>

// The program's configuration file "inicio.ini" and the reading and writing of profile keys.
namespace modFunciones {

// One key of a profile file: empty text when missing; at most 254 characters.
QString leerIni(const QString& fichero, const QString& seccion, const QString& clave);
// Creates or replaces one key; false when the file could not be written.
bool escribirIni(const QString& fichero, const QString& seccion, const QString& clave, const QString& valor);

// Every key of "inicio.ini", declared once. A missing key reads as empty text; folders end in "/".
struct ClaveIni
{
    QLatin1String seccion;
    QLatin1String clave;
};
namespace claveIni {
inline constexpr ClaveIni inicio {QLatin1String("Opciones"), QLatin1String("inicio")};
inline constexpr ClaveIni copia {QLatin1String("Opciones"), QLatin1String("copia")};
inline constexpr ClaveIni ruta {QLatin1String("BD"), QLatin1String("ruta")};
inline constexpr ClaveIni rutaInstalacion {QLatin1String("BD"), QLatin1String("ruta_instalacion")};
inline constexpr ClaveIni rutaExcel {QLatin1String("EXPORTACION"), QLatin1String("rutaExcel")};
inline constexpr ClaveIni rutaPdf {QLatin1String("EXPORTACION"), QLatin1String("rutaPdf")};
// Templates of the contract types "NO", "TR", "TE", "TU" and "TS".
inline constexpr std::array<ClaveIni, 5> plantillasContratos {{
    {QLatin1String("PLANTILLAS_CONTRATOS"), QLatin1String("P1")},
    {QLatin1String("PLANTILLAS_CONTRATOS"), QLatin1String("P2")},
    {QLatin1String("PLANTILLAS_CONTRATOS"), QLatin1String("P3")},
    {QLatin1String("PLANTILLAS_CONTRATOS"), QLatin1String("P4")},
    {QLatin1String("PLANTILLAS_CONTRATOS"), QLatin1String("P5")},
}};
} // namespace claveIni

} // namespace modFunciones

// The program's "inicio.ini", in the program folder the session was opened for: its keys read and
// written one at a time, the file read afresh each time.
class FicheroIni
{
public:
    // carpetaPrograma + "inicio.ini"; the folder ends in "/".
    explicit FicheroIni(const QString& carpetaPrograma);

    const QString& ruta() const { return m_ruta; }
    QString leer(const modFunciones::ClaveIni& clave) const;
    // False when the file could not be written.
    bool escribir(const modFunciones::ClaveIni& clave, const QString& valor) const;

private:
    QString m_ruta;
};
