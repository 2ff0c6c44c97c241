#pragma once

#include "platform/ini/profile.h"

#include <QLatin1String>
#include <QString>

#include <array>
#include <optional>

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
// written one at a time. The file is read once and its keys answered from memory; it is read again
// only when it has changed on disk (a write, a restore, another program), told by its size, time
// and identity. A file that is no settings file (not a regular file, larger than
// platform::ini::MaxProfileBytes, not text) reads as empty and says so (dano).
class FicheroIni
{
public:
    // carpetaPrograma + "inicio.ini"; the folder ends in "/".
    explicit FicheroIni(const QString& carpetaPrograma);

    const QString& ruta() const { return m_ruta; }
    QString leer(const modFunciones::ClaveIni& clave) const;
    // False when the file could not be written.
    bool escribir(const modFunciones::ClaveIni& clave, const QString& valor) const;
    // Why the file cannot be read as the program's settings; nothing when it can or is missing.
    std::optional<QString> dano() const;
    // Moves a damaged file to the folder carpeta, named after it and the time, so that the
    // program starts over without it; the new path, or nothing when it could not be moved.
    std::optional<QString> apartar(const QString& carpeta) const;

private:
    // The file as it was read, and what told it apart on disk.
    struct Lectura
    {
        platform::ini::ProfileRead contenido;
        QByteArray huella;
    };
    const Lectura& lectura() const;

    QString m_ruta;
    mutable std::optional<Lectura> m_lectura;
};
