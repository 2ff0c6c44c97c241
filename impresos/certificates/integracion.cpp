/*
 * Connects the certificate windows and report formats to the program's session. Windows are
 * registered as factories under their class names, so none is built here; each is created when its
 * factory is called. The formats go into the session's shared registry, where layouts find them by
 * name.
 */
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
#include "informes/registroImpresos.h"
#include "platform/report/formatters.h"

void integrarCertificados(MenuPrincipal& menu)
{
    Sesion& sesion = menu.gestorVentanas().sesion();
    RegistroVentanas& ventanas = sesion.registros().ventanas;
    // What the report of each impreso code reads, which the impresos' wiring provides.
    const auto informes = RegistroImpresos::requerido(sesion.partes());
    // The factories run after this function has returned, so each keeps its own copy of informes.
    // The window receives the object behind it by reference, so that object has to outlive the
    // window.
    ventanas.registrar(QStringLiteral("frmDatosImpreso_Certificado"),
                       [informes] { return std::make_unique<frmDatosImpreso_Certificado>(*informes); });
    ventanas.registrar(QStringLiteral("frmDatosImpreso_CSS"),
                       [informes] { return std::make_unique<frmDatosImpreso_CSS>(*informes); });
    ventanas.registrar(QStringLiteral("frmDatosImpreso_CertificadoFinObra"),
                       [informes] { return std::make_unique<frmDatosImpreso_CertificadoFinObra>(*informes); });
    ventanas.registrar(QStringLiteral("frmDatosImpreso_ComunicadoDireccionCoordinador"), [informes] {
        return std::make_unique<frmDatosImpreso_ComunicadoDireccionCoordinador>(*informes);
    });
    // This factory also takes the session, which the chooser needs for printing; the parameter
    // hides the outer variable of the same name.
    ventanas.registrar(QStringLiteral("frmSeleccionarTipoCertificado"), [informes](Sesion& sesion) {
        return std::make_unique<frmSeleccionarTipoCertificado>(sesion, *informes);
    });
    informeCertificado::registrarFormatos(sesion.registros().formatos);
    informeFinObra::registrarFormatos(sesion.registros().formatos);
}
