#include "informes/modExcel.h"

#include "base/fallosBaseDatosLectura.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogservice.h"
#include "platform/xlsx/templatefill.h"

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
    if (campo == QLatin1String("EXPFV") || campo == QLatin1String("EXPFFO")) {
        const QDate fecha = QDate::fromString(valor.toString(), Qt::ISODate);
        if (fecha.isValid())
            return fecha;
    }
    return valor;
}

QList<QVariantList> filasDeTipo(Sesion& sesion, TipoLista tipo, const consultasListados::FiltroProyectos& filtro)
{
    const std::optional<consultasListados::Consulta> consulta = consultasListados::exportacion(tipo, filtro);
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
        for (int columna = 0; columna < registro.count(); ++columna)
            fila.append(valorCelda(registro, columna));
        filas.append(std::move(fila));
    }
    return filas;
}

void abrir(const QString& fichero, QWidget* propietario)
{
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

void registrar(const platform::Error& error)
{
    procedimiento::registrar(error, QStringLiteral("modExcel"), QStringLiteral("escribirExcel"));
}

} // namespace

void escribirExcel(Sesion& sesion, const QString& fichero, TipoLista tipo,
                   const consultasListados::FiltroProyectos& filtro, QWidget* propietario)
{
    try {
        QList<QVariantList> filas;
        if (!fallosBaseDatos::leerConReintento(propietario, QStringLiteral("modExcel"), QStringLiteral("escribirExcel"),
                                               [&] { filas = filasDeTipo(sesion, tipo, filtro); })) {
            // Given up on a database that cannot be read: the bare copy of the template is no
            // listing, and neither stays in the folder nor is opened as if it were an empty one.
            QFile::remove(fichero);
            return;
        }
        // The workbook is replaced only once it is complete: a failure leaves the copy of the
        // template as it was.
        platform::xlsx::fillTemplate(fichero, fichero, filas);
    } catch (const platform::Error& error) {
        registrar(error);
        // The user still sees the workbook as it was left, as long as there is one.
        if (!QFileInfo(fichero).isFile())
            return;
    }
    try {
        abrir(fichero, propietario);
    } catch (const platform::Error& error) {
        registrar(error);
    }
}

} // namespace modExcel
