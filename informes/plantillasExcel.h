#pragma once

#include "platform/xlsx/workbooktemplate.h"

#include <QList>
#include <QString>

// The five spreadsheet templates of the list exports: which columns of a record go into which
// column of the sheet, and the titles and headings the templates carry above row 6. The build
// writes the templates into the program's "Excel" folder; the exports fill copies of them.
namespace plantillasExcel {

struct Columna
{
    QString campo; // the database column written into this sheet column
    QString encabezado;
    double ancho = 0; // in characters
};

struct Plantilla
{
    QString fichero; // in the program's "Excel" folder, e.g. "Plantilla_ListadoClientes.xlsx"
    QString listado; // the export's file name in the export folder, e.g. "ListadoDeClientes.xlsx"
    QString titulo;
    QList<Columna> columnas;

    platform::xlsx::TemplateLayout disposicion() const;
};

// Every template, in a fixed order: architects, technical architects, contractors, clients, projects.
const QList<Plantilla>& plantillas();

// Writes every template into carpeta (which must exist). Throws platform::Error.
void escribirPlantillas(const QString& carpeta);

} // namespace plantillasExcel
