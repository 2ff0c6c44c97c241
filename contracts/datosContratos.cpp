/*
 * Reads and writes the rows of the Contratos table and holds the fixed list of contract types with
 * the ini entries of their templates. Rows become Contrato values through one shared conversion,
 * and values go back as named bound parameters, never as part of the SQL text. A NULL column and
 * an empty text stay distinct when read and when inserted. No transaction is opened here, so
 * grouping several calls is up to the caller.
 */
#include "contracts/datosContratos.h"

#include "base/ficheroIni.h"
#include "platform/db/connection.h"

namespace datosContratos {

namespace {

// Asks for NULL first, because the text alone might not tell it from an empty value.
std::optional<QString> texto(const platform::db::Row& fila, const QString& columna)
{
    if (fila.isNull(columna))
        return std::nullopt;
    return fila.text(columna);
}

// Columns are looked up by name, so each SELECT that feeds this must list all six.
Contrato contrato(const platform::db::Row& fila)
{
    Contrato leido;
    leido.clave = fila.value(QStringLiteral("Clave")).toLongLong();
    leido.nombre = texto(fila, QStringLiteral("Nombre"));
    leido.tipoDocumento = texto(fila, QStringLiteral("TipoDocumento"));
    leido.rutaDocumento = texto(fila, QStringLiteral("RutaDocumento"));
    leido.plantillaEmpleada = texto(fila, QStringLiteral("PlantillaEmpleada"));
    // On NULL the field is not assigned, which keeps "not stated" apart from false.
    if (!fila.isNull(QStringLiteral("EsPlantilla")))
        leido.esPlantilla = fila.flag(QStringLiteral("EsPlantilla"));
    return leido;
}

// The reverse of texto(): no value becomes an invalid QVariant, Qt's way to carry a null.
QVariant valor(const std::optional<QString>& texto)
{
    return texto ? QVariant(*texto) : QVariant();
}

} // namespace

const QList<TipoContrato>& tipos()
{
    // Built on the first call and kept until the program ends, so the pointers tipo() returns into
    // it stay valid.
    static const QList<TipoContrato> lista = {
        {QStringLiteral("NO"), QStringLiteral("1"), QStringLiteral("Nota de encargo"), 0},
        {QStringLiteral("TR"), QStringLiteral("2"), QStringLiteral("Tiempo retribuido"), 1},
        {QStringLiteral("TE"), QStringLiteral("3"), QStringLiteral("Trabajos de edificación"), 2},
        {QStringLiteral("TU"), QStringLiteral("4"), QStringLiteral("Trabajos de urbanismo"), 3},
        {QStringLiteral("TS"), QStringLiteral("5"), QStringLiteral("Trabajos especiales"), 4},
    };
    return lista;
}

// The match is exact, case included; an unknown key gives nullptr, which callers must check before
// use.
const TipoContrato* tipo(const QString& clave)
{
    for (const TipoContrato& uno : tipos()) {
        if (uno.clave == clave)
            return &uno;
    }
    return nullptr;
}

QString entradaPlantilla(const TipoContrato& tipo)
{
    return QStringLiteral("[Plantilla] ") + tipo.nombre;
}

QString rutaPlantilla(const FicheroIni& ini, const TipoContrato& tipo)
{
    // plantilla is a position in plantillasContratos, so reordering those ini keys without
    // changing the numbers in tipos() would give a type another one's template.
    return ini.leer(modFunciones::claveIni::plantillasContratos.at(std::size_t(tipo.plantilla)));
}

// Rows whose TipoDocumento is NULL match no number and are not returned. Ordering by Clave keeps
// the list in the same order from one call to the next.
QList<Contrato> documentosDeTipo(platform::db::Connection& conexion, const QString& numero)
{
    const platform::db::Rows filas = conexion.query(
        QStringLiteral("SELECT Clave, Nombre, TipoDocumento, RutaDocumento, PlantillaEmpleada, EsPlantilla "
                       "FROM Contratos WHERE TipoDocumento = :TipoDocumento ORDER BY Clave"),
        {{QStringLiteral(":TipoDocumento"), numero}});
    QList<Contrato> documentos;
    documentos.reserve(filas.size());
    for (const platform::db::Row& fila : filas)
        documentos.append(contrato(fila));
    return documentos;
}

std::optional<Contrato> buscar(platform::db::Connection& conexion, qint64 clave)
{
    const platform::db::Rows filas = conexion.query(
        QStringLiteral("SELECT Clave, Nombre, TipoDocumento, RutaDocumento, PlantillaEmpleada, EsPlantilla "
                       "FROM Contratos WHERE Clave = :Clave"),
        {{QStringLiteral(":Clave"), clave}});
    // No such row is an ordinary answer, told apart from a Contrato with empty fields.
    if (filas.isEmpty())
        return std::nullopt;
    return contrato(filas.first());
}

// contrato.clave is ignored: the database assigns the key, which is returned.
qint64 insertar(platform::db::Connection& bd, const Contrato& contrato)
{
    bd.execute(QStringLiteral("INSERT INTO Contratos (Nombre, TipoDocumento, RutaDocumento, PlantillaEmpleada, "
                              "EsPlantilla) VALUES (:Nombre, :TipoDocumento, :RutaDocumento, :PlantillaEmpleada, "
                              ":EsPlantilla)"),
               {{QStringLiteral(":Nombre"), valor(contrato.nombre)},
                {QStringLiteral(":TipoDocumento"), valor(contrato.tipoDocumento)},
                {QStringLiteral(":RutaDocumento"), valor(contrato.rutaDocumento)},
                {QStringLiteral(":PlantillaEmpleada"), valor(contrato.plantillaEmpleada)},
                {QStringLiteral(":EsPlantilla"),
                 contrato.esPlantilla ? QVariant(*contrato.esPlantilla ? 1 : 0) : QVariant()}});
    // Has to be read on the same connection and before another insert, or it would name a
    // different row.
    return bd.lastInsertId();
}

// The type and the template used are not touched. Unlike insertar(), this stores EsPlantilla as 1
// or 0, so a row that had NULL there loses it. False means that no row was updated, as when the
// key no longer exists.
bool actualizar(platform::db::Connection& conexion, qint64 clave, const QString& nombre, const QString& ruta,
                bool esPlantilla)
{
    return conexion.execute(QStringLiteral("UPDATE Contratos SET Nombre = :Nombre, RutaDocumento = :RutaDocumento, "
                                           "EsPlantilla = :EsPlantilla WHERE Clave = :Clave"),
                            {{QStringLiteral(":Nombre"), nombre},
                             {QStringLiteral(":RutaDocumento"), ruta},
                             {QStringLiteral(":EsPlantilla"), esPlantilla ? 1 : 0},
                             {QStringLiteral(":Clave"), clave}})
        > 0;
}

// Removes the row only; the document at RutaDocumento stays on disk. A second call with the same
// key gives false.
bool eliminar(platform::db::Connection& conexion, qint64 clave)
{
    return conexion.execute(QStringLiteral("DELETE FROM Contratos WHERE Clave = :Clave"),
                            {{QStringLiteral(":Clave"), clave}})
        > 0;
}

} // namespace datosContratos
