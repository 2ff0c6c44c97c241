#pragma once

#include <QString>

class QWidget;

// The folder picker the program asks for a folder with.
namespace modFunciones {

// Folder picker with one of five prompts (1 database, 2 spreadsheet export, 3 PDF export,
// 4 backup, 5 document), opened at carpetaInicial (the current folder when empty): the chosen
// folder ending in "/", or empty text.
QString cambiarRuta(QWidget* propietario, int indicacion, const QString& carpetaInicial = {});
// The prompt indicacion (1 to 5) of cambiarRuta, the picker's title; empty text for any other.
QString indicacionCarpeta(int indicacion);
// The chosen folder (no trailing separator), or empty text.
QString BrowseForFolder(QWidget* propietario, const QString& titulo, const QString& carpetaInicial = {});

} // namespace modFunciones
