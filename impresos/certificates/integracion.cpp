#include "impresos/certificates/integracion.h"

#include "base/ventanaEditor.h"
#include "impresos/certificates/frmDatosImpreso_CSS.h"
#include "impresos/certificates/frmDatosImpreso_Certificado.h"
#include "impresos/certificates/frmDatosImpreso_CertificadoFinObra.h"
#include "impresos/certificates/frmDatosImpreso_ComunicadoDireccionCoordinador.h"
#include "impresos/certificates/frmSeleccionarTipoCertificado.h"
#include "impresos/certificates/informeCertificado.h"
#include "impresos/certificates/informeFinObra.h"
#include "platform/report/formatters.h"

void integrarCertificados(MenuPrincipal&)
{
    registroVentanas::registrar(QStringLiteral("frmDatosImpreso_Certificado"),
                                [] { return std::make_unique<frmDatosImpreso_Certificado>(); });
    registroVentanas::registrar(QStringLiteral("frmDatosImpreso_CSS"),
                                [] { return std::make_unique<frmDatosImpreso_CSS>(); });
    registroVentanas::registrar(QStringLiteral("frmDatosImpreso_CertificadoFinObra"),
                                [] { return std::make_unique<frmDatosImpreso_CertificadoFinObra>(); });
    registroVentanas::registrar(QStringLiteral("frmDatosImpreso_ComunicadoDireccionCoordinador"),
                                [] { return std::make_unique<frmDatosImpreso_ComunicadoDireccionCoordinador>(); });
    registroVentanas::registrar(QStringLiteral("frmSeleccionarTipoCertificado"),
                                [](Sesion& sesion) { return std::make_unique<frmSeleccionarTipoCertificado>(sesion); });
    informeCertificado::registrarFormatos(platform::report::formatters());
    informeFinObra::registrarFormatos(platform::report::formatters());
}
