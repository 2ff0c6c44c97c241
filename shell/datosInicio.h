#pragma once

namespace platform::db {
class Connection;
}

// What the start-up reads and writes of the database: the tax rates of table Config.
namespace datosInicio {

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
TiposFaltantes tiposFaltantes(platform::db::Connection& bd);

// Stores the default rates where faltan says they are missing, in one transaction: a new row when
// the table has none, otherwise only the empty columns. Throws platform::Error.
void completarTipos(platform::db::Connection& bd, const TiposFaltantes& faltan);

} // namespace datosInicio
