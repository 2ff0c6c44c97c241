#pragma once

#include "impresos/common/declaracionImpresos.h"

#include <QList>

// The tables of A2 as the catalogue knows them: its history table, its print table, the column that
// names the project, and the impreso's row.
namespace tablasA2 {

QList<declaracionImpresos::Historico> historicos();

} // namespace tablasA2
