#pragma once

#include "informes/consultasListados.h"

#include <QString>

class QWidget;
class Sesion;

// The spreadsheet export of the lists.
namespace modExcel {

// The template of the list type's spreadsheet listing in the program's "Excel" folder; empty for a
// list type without one.
QString rutaPlantilla(TipoLista tipo);

// True when the list type's template is a workbook the export can fill. Otherwise the user is told
// plainly why not (missing, damaged or not a workbook, too large) and what to do, the log gets the
// details under formulario and procedimiento, and false. The template is only read.
bool comprobarPlantilla(TipoLista tipo, QWidget* propietario, const QString& formulario, const QString& procedimiento);

// Writes the workbook fichero from the list type's template, with the records of the list type tipo
// (filtro applies to the projects only; the others as their owners registered them in listados)
// read on the shared connection of sesion from row 6 of its
// first sheet, and opens it with the desktop's spreadsheet program. Rows 1 to 5 stay as the
// template has them. The workbook is built beside fichero and replaces it only once complete, so
// that any failure leaves an earlier listing as it was and opens nothing: a template that cannot
// be used is refused plainly before anything is written (comprobarPlantilla), a database that
// cannot be read is said plainly with "Reintentar", any other failure is logged and shown.
void escribirExcel(Sesion& sesion, const consultasListados::Listados& listados, const QString& fichero, TipoLista tipo,
                   const consultasListados::FiltroProyectos& filtro = {}, QWidget* propietario = nullptr);

} // namespace modExcel
