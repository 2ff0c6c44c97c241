#pragma once

#include "platform/db/row.h"

#include <QString>

namespace platform::report {
class FormatterRegistry;
}

// The per-record formatting of the layout crCertificado: the footer line.
namespace informeCertificado {

// "En <Lugar>, a <Fecha>", the footer of the certificate.
QString pie(const platform::db::Row& fila);

// Registers the formatter "Certificado.pie".
void registrarFormatos(platform::report::FormatterRegistry& registro);

} // namespace informeCertificado
