#include "impresos/certificates/integracion.h"

#include "impresos/certificates/frmDatosImpreso_CSS.h"
#include "impresos/certificates/frmDatosImpreso_Certificado.h"
#include "impresos/certificates/informeCertificado.h"
#include "platform/report/formatters.h"
#include "shell/ventanaEditor.h"

void integrarCertificados(frmMenu&)
{
    registroVentanas::registrar(QStringLiteral("frmDatosImpreso_Certificado"),
                                [] { return std::make_unique<frmDatosImpreso_Certificado>(); });
    registroVentanas::registrar(QStringLiteral("frmDatosImpreso_CSS"),
                                [] { return std::make_unique<frmDatosImpreso_CSS>(); });
    informeCertificado::registrarFormatos(platform::report::formatters());
}
