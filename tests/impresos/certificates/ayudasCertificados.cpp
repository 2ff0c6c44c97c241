/*
 * Ties the certificate suites to the shared test support: it names the SQL scripts to load, hooks
 * the person and certificate windows into the menu, and hands the suite's own reference and output
 * folders to the comparison and capture helpers.
 */
#include "tests/impresos/certificates/ayudasCertificados.h"

#include "base/sesion.h"
#include "impresos/certificates/integracion.h"
#include "people/copiasEnImpresos.h"
#include "people/integracion.h"

testsupport::OpcionesEntorno opcionesCertificados()
{
    return testsupport::opcionesFormularios(
        {QStringLiteral("municipio.sql"), QStringLiteral("certificados.sql")}, [](frmMenu& menu) {
            integrarProfesionales(menu);
            integrarCertificados(menu);
            // No fee impresos: no copies of an edited person.
            copiasEnImpresos::registrar(menu.gestorVentanas().sesion().partes(), {});
        });
}

void compararConReferencia(const QString& nombre, const platform::report::PageModel& paginas)
{
    // The testsupport:: qualifier keeps this wrapper from calling itself.
    testsupport::compararConReferencia(QStringLiteral(CERTIFICADOS_REFERENCIAS), QStringLiteral(CERTIFICADOS_SALIDAS),
                                       nombre, paginas);
}

void guardarCaptura(QWidget* ventana, const QString& nombre)
{
    testsupport::guardarCaptura(ventana, QStringLiteral(CERTIFICADOS_SALIDAS), nombre);
}
