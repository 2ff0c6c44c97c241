/*
 * Builds a fixed table of list templates and writes each one as a workbook. Every entry pairs file
 * names and a title with an ordered column list, and that order becomes the order of the sheet's
 * columns. The table is built on first use and then shared: writing turns each entry into a layout
 * and passes it to the xlsx library, while the database column names stay behind in the table for
 * its other readers.
 */
#include "informes/plantillasExcel.h"

#include <QDir>

namespace plantillasExcel {

namespace {

// The order of the appends is the order in the sheet, so the optional membership number shifts
// everything after it: "Teléfono 2" is the tenth of 13 columns with it and the ninth of 12
// without. segundoTelefono names the database column behind that heading, because the lists do not
// share one name for it.
QList<Columna> columnasPersona(bool conColegiado, const QString& segundoTelefono)
{
    QList<Columna> columnas {
        {QStringLiteral("Nombre_Cli"), QStringLiteral("Nombre"), 22},
        {QStringLiteral("Ape_Cli"), QStringLiteral("Apellidos"), 28},
        {QStringLiteral("NIF"), QStringLiteral("NIF"), 13},
    };
    if (conColegiado)
        columnas.append({QStringLiteral("NumColegiado"), QStringLiteral("Nº colegiado"), 13});
    columnas.append({
        {QStringLiteral("Dirección_Cli"), QStringLiteral("Dirección"), 34},
        {QStringLiteral("cp"), QStringLiteral("C.P."), 8},
        {QStringLiteral("Municipio_Cli"), QStringLiteral("Municipio"), 22},
        {QStringLiteral("Provincia_Cli"), QStringLiteral("Provincia"), 16},
        {QStringLiteral("Tfno_Cli"), QStringLiteral("Teléfono"), 13},
        {segundoTelefono, QStringLiteral("Teléfono 2"), 13},
        {QStringLiteral("TelMovil"), QStringLiteral("Móvil"), 13},
        {QStringLiteral("Fax_Cli"), QStringLiteral("Fax"), 13},
        {QStringLiteral("Correo_Cli"), QStringLiteral("Correo electrónico"), 30},
    });
    return columnas;
}

QList<Plantilla> crearPlantillas()
{
    // Both architect lists take this same column list, so a change to it alters the two templates
    // together. Contractors use the same second telephone column but no membership number, and
    // clients read theirs from "tf".
    const QList<Columna> profesionales = columnasPersona(true, QStringLiteral("Tfno_Cli1"));
    return {
        {QStringLiteral("Plantilla_ListadoArquitectos.xlsx"), QStringLiteral("ListadoDeArquitectos.xlsx"),
         QStringLiteral("Listado de arquitectos"), profesionales},
        {QStringLiteral("Plantilla_ListadoArquitectosTecnicos.xlsx"),
         QStringLiteral("ListadoDeArquitectosTecnicos.xlsx"), QStringLiteral("Listado de arquitectos técnicos"),
         profesionales},
        {QStringLiteral("Plantilla_ListadoContratistas.xlsx"), QStringLiteral("ListadoDeContratistas.xlsx"),
         QStringLiteral("Listado de contratistas"), columnasPersona(false, QStringLiteral("Tfno_Cli1"))},
        {QStringLiteral("Plantilla_ListadoClientes.xlsx"), QStringLiteral("ListadoDeClientes.xlsx"),
         QStringLiteral("Listado de clientes"), columnasPersona(false, QStringLiteral("tf"))},
        {QStringLiteral("Plantilla_ListadoProyectos.xlsx"),
         QStringLiteral("ListadoDeProyectos.xlsx"),
         QStringLiteral("Listado de proyectos"),
         {
             {QStringLiteral("EXPNUM"), QStringLiteral("Nº expediente"), 14},
             {QStringLiteral("EXPREF"), QStringLiteral("Referencia"), 16},
             {QStringLiteral("Trabajo"), QStringLiteral("Trabajo"), 40},
             {QStringLiteral("Emplazamiento"), QStringLiteral("Emplazamiento"), 34},
             {QStringLiteral("Municipio"), QStringLiteral("Municipio"), 22},
             {QStringLiteral("Provincia"), QStringLiteral("Provincia"), 16},
             {QStringLiteral("CLINOM"), QStringLiteral("Cliente"), 30},
             {QStringLiteral("EXPFV"), QStringLiteral("Fecha de visado"), 15},
             {QStringLiteral("EXPFFO"), QStringLiteral("Fecha fin de obra"), 15},
         }},
    };
}

} // namespace

platform::xlsx::TemplateLayout Plantilla::disposicion() const
{
    platform::xlsx::TemplateLayout disposicion;
    disposicion.sheetName = QStringLiteral("Listado");
    disposicion.title = titulo;
    // Only heading and width go into the layout; campo has no place in it. The columns keep their
    // order, so position n here matches position n of columnas.
    for (const Columna& columna : columnas)
        disposicion.columns.append({columna.encabezado, columna.ancho});
    return disposicion;
}

const QList<Plantilla>& plantillas()
{
    // Built once, at the first call, and kept until the program ends, so references to the list or
    // its entries stay valid.
    static const QList<Plantilla> todas = crearPlantillas();
    return todas;
}

void escribirPlantillas(const QString& carpeta)
{
    const QDir destino(carpeta);
    // An exception ends the loop: templates already written stay in the folder and the later ones
    // are not attempted.
    for (const Plantilla& plantilla : plantillas())
        platform::xlsx::writeTemplate(destino.filePath(plantilla.fichero), plantilla.disposicion());
}

} // namespace plantillasExcel
