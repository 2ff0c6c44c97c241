#pragma once

#include "impresos/common/declaracionImpresos.h"

#include <QList>

// The tables of the coordinator appointment, the end-of-works certificate, the free certificate and
// the notice of site direction and coordinator as the catalogue knows them: the history tables, the
// notice's person lists, the print tables, the columns that name people and projects with the rows
// each names, and the impresos' rows.
namespace tablasCertificados {

QList<declaracionImpresos::Historico> historicos();

} // namespace tablasCertificados
