#include "impresos/certificates/integracion.h"

#include "base/menuPrincipal.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/certificates/frmDatosImpreso_CSS.h"
#include "impresos/certificates/frmDatosImpreso_Certificado.h"
#include "impresos/certificates/frmDatosImpreso_CertificadoFinObra.h"
#include "impresos/certificates/frmDatosImpreso_ComunicadoDireccionCoordinador.h"
#include "impresos/certificates/frmSeleccionarTipoCertificado.h"
#include "impresos/certificates/informeCertificado.h"
#include "impresos/certificates/informeFinObra.h"
#include "platform/report/formatters.h"

void integrarCertificados(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    ventanas.registrar(QStringLiteral("frmDatosImpreso_Certificado"),
                       [] { return std::make_unique<frmDatosImpreso_Certificado>(); });
    ventanas.registrar(QStringLiteral("frmDatosImpreso_CSS"), [] { return std::make_unique<frmDatosImpreso_CSS>(); });
    ventanas.registrar(QStringLiteral("frmDatosImpreso_CertificadoFinObra"),
                       [] { return std::make_unique<frmDatosImpreso_CertificadoFinObra>(); });
    ventanas.registrar(QStringLiteral("frmDatosImpreso_ComunicadoDireccionCoordinador"),
                       [] { return std::make_unique<frmDatosImpreso_ComunicadoDireccionCoordinador>(); });
    ventanas.registrar(QStringLiteral("frmSeleccionarTipoCertificado"),
                       [](Sesion& sesion) { return std::make_unique<frmSeleccionarTipoCertificado>(sesion); });
    informeCertificado::registrarFormatos(sesion.registros().formatos);
    informeFinObra::registrarFormatos(sesion.registros().formatos);
}
