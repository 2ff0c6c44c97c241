#pragma once

#include "impresos/common/filaImpresion.h"
#include "platform/db/row.h"

#include <QString>

#include <functional>

namespace platform::db {
class Connection;
}

// The sheet print of the forms that list a project's architects (A1, B2, A4, the coordinator
// appointment): a printed form has room for three architects, so a project's architects are
// numbered in groups of three and each group gets a sheet of its own, one print row per sheet.
//
// Contract of escribirHojas:
// - The caller has opened the connection, begun the print transaction and emptied the print
//   table; everything written here (the sheet numbers included) is committed or rolled back with
//   that transaction. Nothing here opens, begins, commits or closes anything.
// - Architect rows of the project are its architect link rows but the one of the practice's own
//   company, read in saving order. They get NumImpreso 1, 1, 1, 2, 2, 2, ...; the row that
//   stands for the practice's own company is never numbered nor printed, whatever it holds.
// - Each sheet is one row of the print table with, in this order: the client and representative
//   block, the company block, the sheet's three architect slots and ARQ1DOM, the project block
//   (PRYNOM, PRYDOM, PRYMUN, PRYPRO as stored) and the form's own block. A row without an
//   architect code is numbered but takes no slot; an architect that cannot be found is reported
//   and takes no slot; either way the next one moves up.
// - Columns a block leaves unset are not written and stay Null; "missing as empty" columns are
//   written as empty text.
// - The warnings go to aviso in the order they arise: a project without architect rows (nothing
//   written), a project that cannot be read (once per sheet, no row for it), an architect that
//   cannot be read (once per row). The print goes on after each of them.
// - A real failure (a query or a write refused, a table outside the fixed list of print tables)
//   throws platform::Error and leaves the caller to roll back.
namespace hojasArquitectos {

inline constexpr int ArquitectosPorHoja = 3;

// What a form adds to the shared sheet: its print table, and its own columns, written last on each
// sheet with the connection, the project row and the row being built. Writing a column the shared
// blocks wrote replaces their value.
struct Formulario
{
    QString tablaImpresion;
    std::function<void(platform::db::Connection&, const platform::db::Row& proyecto, FilaImpresion& fila)>
        bloqueFormulario;
};

using Aviso = std::function<void(const QString& mensaje)>;

// Numbers the project's architect rows into sheets and writes one print row per sheet; returns
// the number of rows written.
int escribirHojas(platform::db::Connection& conexion, qint32 pryCod, const Formulario& formulario, const Aviso& aviso);

// What a person block writes for a column that is Null at its source: empty text (the sheets), or
// Null kept (the notice of site direction, whose print table keeps what its sources lack).
enum class Nulos { ComoVacio, Conservados };

// The client and representative block of the project row, alone (the notice of site direction
// uses it without sheets). A client without representative (esR Null or -1) goes to the
// representative columns with REPRESNO "X"; a client with one fills CLINOM to CLIEMAIL, and the
// representative the project names fills REPNOM to REPEMAIL, TIPOREP, REPRES and REPRESNO. A
// missing client or representative leaves its columns unset. The display names and the marks are
// always text; the copied columns and TIPOREP follow nulos.
void bloqueClienteRepresentante(platform::db::Connection& conexion, const platform::db::Row& proyecto,
                                FilaImpresion& fila, Nulos nulos = Nulos::ComoVacio);

} // namespace hojasArquitectos
