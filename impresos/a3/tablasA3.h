#pragma once

#include "impresos/common/declaracionImpresos.h"

#include <QList>

// The tables of A3 as the catalogue knows them: its history table, its print table, the column that
// names the project, and the impreso's row.
namespace tablasA3 {

QList<declaracionImpresos::Historico> historicos();

} // namespace tablasA3
