#pragma once

#include "informes/consultasListados.h"

#include <QString>

class QWidget;
class Sesion;

// The spreadsheet export of the lists.
namespace modExcel {

// Fills the workbook fichero (a copy of the list type's template, which the caller has made) from
// row 6 of its first sheet with the records of the list type tipo (filtro applies to the projects
// only), read on the shared connection of sesion, saves it in place and opens it with the desktop's
// spreadsheet program. Rows 1 to 5 stay as the template has them. Handles its own errors: a failure
// is logged and shown, and the workbook is still opened as it was left. A database that cannot be
// read is said plainly with "Reintentar"; given up, the bare copy is removed and nothing opens.
void escribirExcel(Sesion& sesion, const QString& fichero, TipoLista tipo,
                   const consultasListados::FiltroProyectos& filtro = {}, QWidget* propietario = nullptr);

} // namespace modExcel
