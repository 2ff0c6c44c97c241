#pragma once

#include "impresos/common/declaracionImpresos.h"

#include <QList>

// The tables of A1 and B2 as the catalogue knows them: the history table they share, its print
// table, the column that names the project, and both impresos' rows.
namespace tablasA1B2 {

QList<declaracionImpresos::Historico> historicos();

} // namespace tablasA1B2
