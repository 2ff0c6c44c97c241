#pragma once

#include "platform/core/error.h"
#include "platform/db/connection.h"

#include <QString>

#include <array>
#include <functional>

class QWidget;

// Shared state and procedures of the whole main program: the shared connection and its string,
// the database folder, the configuration file, the error log and the folder picker.
namespace modFunciones {

// The one shared connection of the program, created (closed) on first use.
platform::db::Connection& conexion();
// "Provider=SQLite;Data Source=" + rutaBD + "Usuarios.qst;", built once at start-up.
extern QString cadenaConexion;
// The database folder read from "inicio.ini", always ending in "/".
extern QString rutaBD;
// True while a person record window's save transaction is open on conexion().
extern bool transaccionAbierta;

// Program file name without extension, the comment of every logged error.
inline const QString nombrePrograma = QStringLiteral("Planora");
inline const QString nombreBaseDatos = QStringLiteral("Usuarios.qst");

// The program folder (the executable's folder unless a test set another), ending in "/".
QString carpetaPrograma();
void establecerCarpetaPrograma(const QString& carpeta);
// carpetaPrograma() + "inicio.ini".
QString ficheroIni();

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
// The same on the program's "inicio.ini" (ficheroIni()).
QString leerIni(const ClaveIni& clave);
bool escribirIni(const ClaveIni& clave, const QString& valor);

// Converts text to a 16-bit whole number: blanks around it are allowed, the decimal separator is
// the comma and halves go to the even neighbour; empty or non-numeric text throws platform::Error
// errors::TypeMismatch, a value out of range errors::Overflow.
qint16 aEntero16(const QString& texto);

// Appends one block to "Logs/Log.txt" of the program folder (started anew when the file is
// over 2,000,000 bytes) and, when mostrar, shows it in a message titled "Aviso".
void registrarError(qint32 numero, const QString& descripcion, const QString& comentario, const QString& formulario,
                    const QString& procedimiento, int linea, bool mostrar);
void registrarError(const platform::Error& error, const QString& comentario, const QString& formulario,
                    const QString& procedimiento, int linea, bool mostrar);

// Folder picker with one of five prompts (1 database, 2 spreadsheet export, 3 PDF export,
// 4 backup, 5 document), opened at carpetaInicial (the current folder when empty): the chosen
// folder ending in "/", or empty text.
QString cambiarRuta(QWidget* propietario, int indicacion, const QString& carpetaInicial = {});
// The chosen folder (no trailing separator), or empty text.
QString BrowseForFolder(QWidget* propietario, const QString& titulo, const QString& carpetaInicial = {});

// Ends the program at once. Tests replace the handler to observe the request.
void terminarPrograma();
// How many times the end of the program has been requested: a window that closes others can tell
// whether one of them ended the program on its way out.
int peticionesDeFin();
using ManejadorTerminar = std::function<void()>;
ManejadorTerminar establecerManejadorTerminar(ManejadorTerminar manejador);

} // namespace modFunciones
