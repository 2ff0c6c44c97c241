#pragma once

#include "platform/db/row.h"

#include <QString>

#include <optional>

namespace platform::report {
class FormatterRegistry;
}

// The per-record formatting of the withholding notice crImpresoB3, from the print row's footer
// date FECHA, its fee total IMPORTE and its withholding IRPF: the year, the two amounts with the
// euro sign, and the net amount. A value that is empty or Null keeps the layout's text.
namespace informeB3 {

std::optional<QString> ejercicio(const platform::db::Row& fila);
std::optional<QString> importe(const platform::db::Row& fila);
std::optional<QString> retencion(const platform::db::Row& fila);
std::optional<QString> liquido(const platform::db::Row& fila);

// Registers "B3.ejercicio", "B3.importe", "B3.retencion" and "B3.liquido".
void registrarFormatos(platform::report::FormatterRegistry& registro);

} // namespace informeB3
