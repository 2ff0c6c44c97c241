#pragma once

#include "platform/db/row.h"

#include <QString>

#include <array>
#include <optional>

namespace platform::db {
class Connection;
}

// Table Config as the other subsystems use it: the settings row they read, the practice's
// architects a project takes, the tax rates the start-up completes and the copies of an edited
// architect. Every function works on the connection it is given, inside whatever transaction is
// open on it, and throws platform::Error.
namespace tablaConfiguracion {

// The first row of Config as stored, or nullopt when the table has none.
std::optional<platform::db::Row> fila(platform::db::Connection& conexion);

// The codes of the practice's company and four architects in the first row; none for an empty
// column. Throws platform::Error (TypeMismatch) for a stored text that is no code.
struct CodigosPractica
{
    std::optional<qint32> sociedad;
    std::array<std::optional<qint32>, 4> arquitectos;
};
std::optional<CodigosPractica> codigosPractica(platform::db::Connection& conexion);
// The company's code alone, read as above; none also when the table has no row.
std::optional<qint32> codigoSociedad(platform::db::Connection& conexion);

// True when a row of Config names the code as one of the practice's four architects.
bool esArquitectoDeLaPractica(platform::db::Connection& conexion, qint32 codigo);

// The rates a new practice starts with, stored when Config lacks them.
inline constexpr int ivaPorDefecto = 16;
inline constexpr int irpfPorDefecto = 15;

// Which rates of Config's first row are missing; a table without rows misses both.
struct TiposFaltantes
{
    bool sinFila = false;
    bool iva = false;
    bool irpf = false;

    bool alguno() const { return iva || irpf; }
};
TiposFaltantes tiposFaltantes(platform::db::Connection& conexion);

// Stores the default rates where faltan says they are missing, in one transaction: a new row when
// the table has none, otherwise only the empty columns.
void completarTipos(platform::db::Connection& conexion, const TiposFaltantes& faltan);

// The contact block of the practice, as an architect or company that the settings name holds it.
struct Contacto
{
    QString domicilio;
    QString nif;
    QString cp;
    QString municipio;
    QString provincia;
    QString telefono;
    QString fax;
    QString movil;
    QString correo;
};

// The copies of an edited architect, found by its code. A company (CodSoc) gives its name, its
// registration number and always the contact block; the first architect (CodArq1) its display
// name and collegiate number, and the contact block only while the practice has no company name.
void copiarSociedad(platform::db::Connection& conexion, qint32 codigo, const QString& nombre, const QString& numero,
                    const Contacto& contacto);
void copiarPrimerArquitecto(platform::db::Connection& conexion, qint32 codigo, const QString& nombreMostrado,
                            const QString& numero, const Contacto& contacto);

} // namespace tablaConfiguracion
