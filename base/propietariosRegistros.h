#pragma once

#include "base/tipoLista.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace platform::db {
class Connection;
}

// Who answers for the records of the lists: each subsystem registers, for the kinds of list whose
// table it owns, whether a record is in use and how it is deleted; and every subsystem whose rows
// name a record of another registers where it names it. The lists and the owners ask through this
// page and never name another's table. The program registers everything once at start-up.

// A record that rows of other tables name by its code.
struct RegistroNombrado
{
    enum class Tipo { Arquitecto, Aparejador, Contratista, Cliente, Representante, Proyecto };

    Tipo tipo = Tipo::Arquitecto;
    qint32 codigo = 0;
};

namespace registrosNombrados {

// The places that name a record, one line each ("Proyecto 2004/001: Vivienda unifamiliar"), read on
// the connection given inside the caller's transaction.
using Usos = std::function<QStringList(platform::db::Connection& conexion, const RegistroNombrado& registro)>;

// Registers (or, under the same name, replaces) where one subsystem names records.
void registrar(const QString& nombre, Usos usos);

// Every place that names the record, the subsystems in the order they registered.
QStringList usos(platform::db::Connection& conexion, const RegistroNombrado& registro);

} // namespace registrosNombrados

namespace propietariosListas {

// The owner of the records a kind of list shows.
struct Propietario
{
    // The places that name record codigo; empty when none does.
    std::function<QStringList(platform::db::Connection& conexion, qint32 codigo)> usos;
    // Deletes record codigo with the rows that exist only for it; false, with nothing changed, when
    // it no longer exists.
    std::function<bool(platform::db::Connection& conexion, qint32 codigo)> borrar;
};

void registrar(TipoLista tipo, Propietario propietario);

// The owner of a kind, or nullptr when none registered it.
const Propietario* de(TipoLista tipo);

} // namespace propietariosListas
