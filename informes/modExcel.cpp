/*
 * Exports a list to a spreadsheet by filling the list type's template with database rows and
 * opening the result. escribirExcel drives the sequence: it checks the template, reads the rows
 * into memory, writes the workbook and only then opens it, and a failure at one step stops the
 * later ones. Template faults are turned into messages by mensajePlantilla, both at the early
 * check and when the workbook is filled; other errors go to the log through
 * procedimiento::registrar.
 */
#include "informes/modExcel.h"

#include "base/carpetas.h"
#include "base/fallosBaseDatosLectura.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogservice.h"
#include "platform/xlsx/templatefill.h"
#include "platform/xlsx/workbooktemplate.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace modExcel {

namespace {

// A cell's value: the column as the database holds it, except the project dates, which are held
// as yyyy-mm-dd text and go into the sheet as dates.
QVariant valorCelda(const platform::db::Row& fila, int columna)
{
    const QVariant& valor = fila.value(columna);
    const QString& campo = fila.columnName(columna);
    // Only these two columns are converted: "2024-03-05" becomes a QDate, while an empty or
    // unparseable value fails isValid() and falls through to be returned unchanged.
    if (campo == QLatin1String("EXPFV") || campo == QLatin1String("EXPFFO")) {
        const QDate fecha = QDate::fromString(valor.toString(), Qt::ISODate);
        if (fecha.isValid())
            return fecha;
    }
    return valor;
}

// Reads the whole result of the list type's export statement into memory, one inner list per
// record. Throws when the type has no export; database errors propagate, so the caller has to run
// it inside its retry and its try block.
QList<QVariantList> filasDeTipo(Sesion& sesion, const consultasListados::Listados& listados, TipoLista tipo,
                                const consultasListados::FiltroProyectos& filtro)
{
    const std::optional<consultasListados::Consulta> consulta = consultasListados::exportacion(listados, tipo, filtro);
    if (!consulta)
        throw platform::Error(platform::errors::DatabaseCommand,
                              QStringLiteral("No hay ningún listado del tipo '%1'.").arg(tipoLista::clave(tipo)));

    const platform::db::ConnectionGuard guarda(sesion.conexion(), sesion.cadenaConexion());
    const platform::db::Rows registros = sesion.conexion().query(consulta->sql, consulta->parametros);
    QList<QVariantList> filas;
    filas.reserve(registros.size());
    for (const platform::db::Row& registro : registros) {
        QVariantList fila;
        fila.reserve(registro.count());
        // Values carry no column names from here on, so their position is all that ties them to
        // the template: the order of the statement's columns must match that of the sheet's.
        for (int columna = 0; columna < registro.count(); ++columna)
            fila.append(valorCelda(registro, columna));
        filas.append(std::move(fila));
    }
    return filas;
}

void abrir(const QString& fichero, QWidget* propietario)
{
    // The missing-program code is compared first, so it always gets the notice and never reaches
    // the range test below, which turns any other result under DocumentOpened into an error.
    const int resultado = platform::ui::dialogs().openDocument(propietario, fichero);
    if (resultado == platform::ui::DocumentNoProgram) {
        // The workbook is complete by now: only showing it failed.
        procedimiento::aviso(QStringLiteral("El listado se ha creado en el fichero '%1', pero no se ha podido "
                                            "abrir porque no tiene instalado en su equipo ningún programa de hojas "
                                            "de cálculo.\r\nPor favor, instale uno para ver el listado.")
                                 .arg(QDir::toNativeSeparators(fichero)),
                             propietario);
    } else if (resultado < platform::ui::DocumentOpened) {
        throw platform::Error(
            platform::errors::PathFileAccess,
            QStringLiteral("No se ha podido abrir el fichero '%1' (código %2).").arg(fichero).arg(resultado));
    }
}

// Every error logged here appears under escribirExcel, so this helper suits only the steps that
// procedure runs.
void registrar(const platform::Error& error)
{
    procedimiento::registrar(error, QStringLiteral("modExcel"), QStringLiteral("escribirExcel"));
}

// What the user is told of a template that cannot be used, or nothing for another failure.
std::optional<QString> mensajePlantilla(const platform::Error& error, const QString& plantilla)
{
    const QString nombre = QFileInfo(plantilla).fileName();
    const QString nadaCambia = QStringLiteral(" No se ha creado el listado, y el listado anterior, si lo había, "
                                              "no se ha modificado.\n\n");
    const QString reponer = QStringLiteral("Reponga la plantilla en la carpeta 'Excel' del programa (la instalación "
                                           "o una actualización la traen) e intente de nuevo la operación.");
    // Only these three error numbers count as template faults. Anything else yields nullopt, which
    // makes avisarPlantilla return false and leaves the caller to log the error in the ordinary
    // way.
    switch (error.number()) {
    case platform::errors::FileNotFound:
        return QStringLiteral("No se encuentra la plantilla del listado '%1' en la carpeta 'Excel' del programa.")
                   .arg(nombre)
            + nadaCambia + reponer;
    case platform::xlsx::InvalidWorkbook:
        return QStringLiteral("La plantilla del listado '%1' está dañada o no es un libro de hoja de cálculo.")
                   .arg(nombre)
            + nadaCambia + reponer;
    case platform::xlsx::OversizedWorkbook:
        return QStringLiteral("La plantilla del listado '%1' es mucho mayor de lo que puede ser una plantilla, "
                              "así que no se ha leído.")
                   .arg(nombre)
            + nadaCambia + reponer;
    default:
        return std::nullopt;
    }
}

// Says a template that cannot be used plainly, with the details in the log; false for another failure.
bool avisarPlantilla(const platform::Error& error, const QString& plantilla, QWidget* propietario,
                     const QString& formulario, const QString& nombreProcedimiento)
{
    const std::optional<QString> mensaje = mensajePlantilla(error, plantilla);
    if (!mensaje)
        return false;
    procedimiento::registrar(error, formulario, nombreProcedimiento, false);
    procedimiento::aviso(*mensaje, propietario);
    return true;
}

} // namespace

QString rutaPlantilla(TipoLista tipo)
{
    const plantillasExcel::Plantilla* plantilla = consultasListados::plantilla(tipo);
    // The folder and "Excel/" are joined with no separator added, so carpetaPrograma() has to end
    // in one. An empty result is what comprobarPlantilla tests to detect a type without a
    // template.
    return plantilla ? modFunciones::carpetaPrograma() + QStringLiteral("Excel/") + plantilla->fichero : QString();
}

bool comprobarPlantilla(TipoLista tipo, QWidget* propietario, const QString& formulario,
                        const QString& nombreProcedimiento)
{
    const QString plantilla = rutaPlantilla(tipo);
    try {
        // Thrown inside the try so that the catch below handles it too: DatabaseCommand is not a
        // template fault for mensajePlantilla, so it is logged under the caller's names and the
        // result is false.
        if (plantilla.isEmpty())
            throw platform::Error(platform::errors::DatabaseCommand,
                                  QStringLiteral("No hay ningún listado del tipo '%1'.").arg(tipoLista::clave(tipo)));
        platform::xlsx::checkTemplate(plantilla);
        return true;
    } catch (const platform::Error& error) {
        if (!avisarPlantilla(error, plantilla, propietario, formulario, nombreProcedimiento))
            procedimiento::registrar(error, formulario, nombreProcedimiento);
        return false;
    }
}

void escribirExcel(Sesion& sesion, const consultasListados::Listados& listados, const QString& fichero, TipoLista tipo,
                   const consultasListados::FiltroProyectos& filtro, QWidget* propietario)
{
    const QString formulario = QStringLiteral("modExcel");
    const QString nombreProcedimiento = QStringLiteral("escribirExcel");
    // Checked before the database is touched, so an unusable template costs no long read. The user
    // has already been told by then, hence the silent return.
    if (!comprobarPlantilla(tipo, propietario, formulario, nombreProcedimiento))
        return;
    const QString plantilla = rutaPlantilla(tipo);
    try {
        // Declared outside the lambda so the rows outlive the read. Each attempt assigns a freshly
        // built list, so a retry replaces the rows instead of appending duplicates.
        QList<QVariantList> filas;
        // Given up on a database that cannot be read, nothing is written and nothing opens: an
        // empty listing would read as "no records".
        if (!fallosBaseDatos::leerConReintento(propietario, formulario, nombreProcedimiento,
                                               [&] { filas = filasDeTipo(sesion, listados, tipo, filtro); }))
            return;
        // The template is opened again here and may have been removed or damaged since the check,
        // for example during a long read; that is why the catch below tries avisarPlantilla once
        // more before logging.
        platform::xlsx::fillTemplate(plantilla, fichero, filas);
    } catch (const platform::Error& error) {
        // The earlier listing is as it was: it is not opened as if it were the new one.
        if (!avisarPlantilla(error, plantilla, propietario, formulario, nombreProcedimiento))
            registrar(error);
        return;
    }
    // Opening has its own try because the workbook is already written: a failure here is logged as
    // it is, and is never passed to avisarPlantilla, whose messages say that no listing was
    // created.
    try {
        abrir(fichero, propietario);
    } catch (const platform::Error& error) {
        registrar(error);
    }
}

} // namespace modExcel
