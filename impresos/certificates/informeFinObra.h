#pragma once

#include "platform/db/row.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace platform::report {
class FormatterRegistry;
}

// The per-record formatting of the four end-of-works layouts (crImpresoCFO, crImpresoCFO_2,
// crImpresoCFO_3, crImpresoCFO_4): the project's town and province on one line, the technical
// architects' names copied (joint layouts) and the architects' names with their title.
namespace informeFinObra {

// The first value trimmed, then " - " and the second trimmed, each only when present; a result
// that is a dash alone once trimmed is empty text. The result itself is not trimmed.
QString textoUnido(const QVariant& primero, const QVariant& segundo);
// A value as text; a missing one is empty text.
QString textoCopiado(const QVariant& valor);
// The shown names followed by ", Arquitectos" when the tested names hold a comma, else by
// ", Arquitecto"; nullopt (the layout's own text) when the tested names are missing or blank.
std::optional<QString> textoNombres(const QVariant& probados, const QVariant& mostrados);

// Registers "FinObra.municipioProvincia" (PRYMUN and CLIPRO joined), "FinObra.aparejadores"
// (APANOM copied) and "FinObra.arquitectos" (ARQSNOM tested and shown).
void registrarFormatos(platform::report::FormatterRegistry& registro);

} // namespace informeFinObra
