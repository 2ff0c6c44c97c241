#pragma once

#include "platform/db/row.h"

#include <QString>

namespace platform::report {
class FormatterRegistry;
}

// The per-record formatting of the layouts crCertificado and crImpresoCSS: the footer line, and
// the parts of the appointment's architect slots (the company mark, the signature) that print only
// for an architect.
namespace informeCertificado {

// "En <Lugar>, a <Fecha>", the footer of the certificate and of the coordinator appointment.
QString pie(const platform::db::Row& fila);

// True when slot hueco (1 to 3) of the sheet holds an architect: the sheet builder wrote its name,
// which it leaves Null in the slots it has no architect for.
bool arquitectoEnHueco(const platform::db::Row& fila, int hueco);

// Registers the formatter "Certificados.pie" and the conditions "CSS.arquitecto1" to "CSS.arquitecto3".
void registrarFormatos(platform::report::FormatterRegistry& registro);

} // namespace informeCertificado
