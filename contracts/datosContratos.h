#pragma once

#include <QList>
#include <QString>

#include <optional>

class FicheroIni;

namespace platform::db {
class Connection;
}

// A contract document type: the key of its tree node, the number stored in TipoDocumento, its
// name, and the index of its template key in "inicio.ini" (modFunciones::claveIni::plantillasContratos).
struct TipoContrato
{
    QString clave;
    QString numero;
    QString nombre;
    int plantilla = 0;
};

// One row of table Contratos. Null columns are empty optionals, so that "no path" and "an empty
// path" stay apart.
struct Contrato
{
    qint64 clave = 0;
    std::optional<QString> nombre;
    std::optional<QString> tipoDocumento;
    std::optional<QString> rutaDocumento;
    std::optional<QString> plantillaEmpleada;
    std::optional<bool> esPlantilla;
};

// The five contract document types and table Contratos. The functions on the table run on the
// connection given, which the caller opens, and throw platform::Error.
namespace datosContratos {

// "NO", "TR", "TE", "TU" and "TS", in the order of the contract tree.
const QList<TipoContrato>& tipos();
// The type of a node key, or nullptr for any other key.
const TipoContrato* tipo(const QString& clave);
// "[Plantilla] " and the type's name: the built-in entry of the template list.
QString entradaPlantilla(const TipoContrato& tipo);
// The built-in template's file, as the program's "inicio.ini" names it (empty text when the key is
// missing).
QString rutaPlantilla(const FicheroIni& ini, const TipoContrato& tipo);

// The rows whose TipoDocumento is numero, in the order they were stored.
QList<Contrato> documentosDeTipo(platform::db::Connection& conexion, const QString& numero);
std::optional<Contrato> buscar(platform::db::Connection& conexion, qint64 clave);
// Stores a new row and returns its generated Clave.
qint64 insertar(platform::db::Connection& conexion, const Contrato& contrato);
// Rewrites Nombre, RutaDocumento and EsPlantilla of the row; false when there is no such row.
bool actualizar(platform::db::Connection& conexion, qint64 clave, const QString& nombre, const QString& ruta,
                bool esPlantilla);
// Deletes the row (never the file); false when there is no such row.
bool eliminar(platform::db::Connection& conexion, qint64 clave);

} // namespace datosContratos
