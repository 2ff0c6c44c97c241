#pragma once

#include "impresos/common/declaracionImpresos.h"

#include <QString>

#include <deque>

// The table of the program's impresos: the rows each form folder declares once (declaracionImpresos,
// in its tablas* file), the same for every session and never added to while the program runs. The
// windows' frame, the lists, the in-use check, the copies of an edited person and the data aids of
// the impresos read them here; the main window's menu and the print order get what they need
// through the impresos' wiring (integrarImpresos, registrarInformes).
namespace catalogoImpresos {

// Every impreso of the program, in the order the form folders declare them.
const std::deque<declaracionImpresos::Impreso>& impresos();
// Every history table of the program, in the order the form folders declare them.
const std::deque<declaracionImpresos::Historico>& historicos();

// The impreso of a code ("A1", "A2", "A3", "A4", "A5", "B1B3", "B2", "B4_A", "B4_P", "CERTIFICADO",
// "CSS", "CFO", "CDC"), or nullptr.
const declaracionImpresos::Impreso* porCodigo(const QString& codigo);

// The print a maintenance list of type tipoLista and sub-type tipoImpreso opens, with its impreso.
// A list type whose impresos differ by sub-type matches its sub-type exactly; any other list type
// matches whatever sub-type it is given.
struct ImpresionDeLista
{
    const declaracionImpresos::Impreso* impreso = nullptr;
    const declaracionImpresos::Impresion* impresion = nullptr;
};
ImpresionDeLista porLista(TipoLista tipoLista, TipoImpreso tipoImpreso);

// Provides in the session's parts the registry of what each report code of the catalogue reads
// (registroImpresos): the first print table of its impreso and the sub-reports of its print. The
// impresos' wiring does it once per session; whoever prints an impreso is handed that registry.
void registrarInformes(PartesSesion& partes);

// The fixed lists of tables that the impreso data aids write.
bool esTablaHistorico(const QString& tabla);
bool esTablaPropia(const QString& tabla);
bool esTablaImpresion(const QString& tabla);
// The column of an owned table that holds the Clave of its history row; empty for a table that is
// no owned table.
QString claveDePropia(const QString& tabla);

} // namespace catalogoImpresos
