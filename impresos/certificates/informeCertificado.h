#pragma once

#include "platform/db/row.h"

#include <QString>

namespace platform::report {
class FormatterRegistry;
}

// The per-record formatting of the layouts crCertificado and crImpresoCSS: the footer line.
namespace informeCertificado {

// "En <Lugar>, a <Fecha>", the footer of the certificate and of the coordinator appointment.
QString pie(const platform::db::Row& fila);

// Registers the formatter "Certificados.pie".
void registrarFormatos(platform::report::FormatterRegistry& registro);

} // namespace informeCertificado
