#pragma once

#include <QString>

// Resource paths of the program's own pictures.
namespace imagenes {

// The splash of the start-up window, 601 x 421.
inline const QString inicio = QStringLiteral(":/imagenes/inicio.png");
// The picture centred on the main window's client area, 801 x 601.
inline const QString fondo = QStringLiteral(":/imagenes/fondo.png");
inline const QString iconoPrograma = QStringLiteral(":/imagenes/planora.png");
// The print button's picture, 16 x 16 and 32 x 32.
inline const QString imprimir16 = QStringLiteral(":/imagenes/imprimir_16.png");
inline const QString imprimir32 = QStringLiteral(":/imagenes/imprimir_32.png");

// The pictures of the buttons inside the windows, 16 x 16. The icon guide shows these same
// pictures beside what their buttons do.
// Opens the pick list for a field, or searches in a list window.
inline const QString buscar = QStringLiteral(":/imagenes/botones/buscar.png");
// Empties a field.
inline const QString borrar = QStringLiteral(":/imagenes/botones/borrar.png");
// Checks a NIF or CIF.
inline const QString validar = QStringLiteral(":/imagenes/botones/validar.png");
// The list windows' listing, spreadsheet, PDF and blank impreso buttons.
inline const QString listado = QStringLiteral(":/imagenes/botones/listado.png");
inline const QString excel = QStringLiteral(":/imagenes/botones/excel.png");
inline const QString pdf = QStringLiteral(":/imagenes/botones/pdf.png");
inline const QString impresoEnBlanco = QStringLiteral(":/imagenes/botones/impreso_en_blanco.png");
// Splits the participation among a project's architects.
inline const QString reparto = QStringLiteral(":/imagenes/botones/reparto.png");

// Number of tool-bar pictures: projects, architects, technical architects, contractors,
// clients, help, exit.
inline constexpr int numeroBotones = 7;

// Tool-bar picture numero (1 to numeroBotones), 16 x 16, in greys or in colour.
QString boton(int numero, bool enColor);

} // namespace imagenes
