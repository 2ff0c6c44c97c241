#pragma once

#include "impresos/common/declaracionImpresos.h"

#include <QList>

// The tables of the fee invoice (B1/B3) and of the withholding certificates (B4) as the catalogue
// knows them: the history tables, the fee lines an invoice owns, the print tables, the columns that
// name people and projects with the rows each names, the person copies they keep, and the
// impresos' rows.
namespace tablasHonorarios {

// The fee invoices: the issuing architect (ARQCOD, copied as ARQ…) and the project.
const declaracionImpresos::Historico& facturas();
// The withholding certificates, the practice's own ('P') or a client's ('A', also a Null kind): the
// perceptor (PERCOD, copied as PER…) of a client's is an architect, of the practice's own the kind
// it stored (TipoPerceptor); the payer (PAGCOD, copied as PAG…) of a client's is the client, of the
// practice's own an architect. Kinds are read with blanks and case ignored.
const declaracionImpresos::Historico& certificados();

QList<declaracionImpresos::Historico> historicos();

} // namespace tablasHonorarios
