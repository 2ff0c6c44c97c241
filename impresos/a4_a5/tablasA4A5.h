#pragma once

#include "impresos/common/declaracionImpresos.h"

#include <QList>

// The tables of A4 and A5 as the catalogue knows them: the history table they share, their print
// tables, the column that names the project, and both impresos' rows.
namespace tablasA4A5 {

QList<declaracionImpresos::Historico> historicos();

} // namespace tablasA4A5
