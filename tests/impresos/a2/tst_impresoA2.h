/*
 * Declares the A2 test suite and what its two source files share: the window's name, the text of a
 * warning and a snapshot of a page's layout. The constructor hands the base class a function that
 * builds the program's options from three SQL scripts and integrarImpresoA2. The tests then work
 * through the inherited m_entorno, and Qt Test feeds each slot from the one of the same name
 * ending in _data, where there is one.
 */
#pragma once

#include "base/ventanaEditor.h"
#include "database/basedatos.h"
#include "impresos/a2/datosA2.h"
#include "impresos/a2/frmDatosImpreso_A2.h"
#include "impresos/a2/informeA2.h"
#include "impresos/a2/integracion.h"
#include "impresos/common/informeImpreso.h"
#include "lists/frmBuscar.h"
#include "platform/report/formatters.h"
#include "platform/ui/twips.h"
#include "tests/support/pruebasImpreso.h"
#include "tests/support/suiteConPrograma.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

using platform::ui::twipsY;
using testsupport::cerrarSinGuardar;

namespace pruebasA2 {

// The tests open the window by this name and look it up again by it. Being const at namespace
// scope, each source file gets its own copy.
const QString NombreVentana = u"frmDatosImpreso_A2"_s;
const QString CambiosAjenos = u"Otro usuario ha modificado este registro"_s;

// The positions and visibility of the controls on a tab page, to compare layouts.
inline QMap<QString, QPair<QRect, bool>> disposicion(QWidget* pagina)
{
    QMap<QString, QPair<QRect, bool>> controles;
    // Only direct children are taken, so that every rectangle is relative to the page itself and
    // comparable between snapshots.
    const QList<QWidget*> hijos = pagina->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // isHidden is used because a page that is not the current tab makes its controls not visible,
    // even those that nobody hid. The map is keyed by object name, so names must be distinct
    // within the page.
    for (QWidget* hijo : hijos)
        controles.insert(hijo->objectName(), {hijo->geometry(), !hijo->isHidden()});
    return controles;
}

} // namespace pruebasA2

// TestImpresoA2's slots are defined by theme in tst_impresoA2.cpp and tst_impresoA2_impresion.cpp.
class TestImpresoA2 : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestImpresoA2()
        : SuiteConPrograma([] {
            return testsupport::opcionesFormularios({u"municipio.sql"_s, u"vivienda.sql"_s, u"a2.sql"_s},
                                                    integrarImpresoA2);
        })
    { }

private slots:
    void validacion_data();
    void validacion();
    void ejemplares_soloTresDigitos();

    void imprimirNuevo_guardaImprimeYReabreLaLista();
    void reabrirYReimprimir_reescribeLaMismaFila();
    void cargar_filaConNulos();
    void impresoEnBlanco_imprimeElFormulario();

    void falloEnLaFilaDeImpresion_noGuardaNada_data();
    void falloEnLaFilaDeImpresion_noGuardaNada();
    void falloTrasElCommit_cierraYReabre();

    void cierre_siConFilaBorrada_mantieneLaVentana();
    void otroPuesto_preguntaAntesDeSobrescribir_data();
    void otroPuesto_preguntaAntesDeSobrescribir();
    void cierre_cambios_data();
    void cierre_cambios();
    void devolucion_enVentanaCerradaNoHaceNada();
    void seleccionarProyecto_devuelveCodigoYTitulo();
    void borrarProyecto_dejaLoDemas();

    void filaImpresion_arquitectos_data();
    void filaImpresion_arquitectos();
    void filaImpresion_proyectoBorrado();

    void desplazamiento_edificacion();
    void desplazamiento_urbanismo();

    void esCero_data();
    void esCero();

private:
    frmDatosImpreso_A2* nuevoRelleno();
    void compararConReferencia(const QString& nombre, const QString& obtenido);
    qint32 guardarImpresoDePrueba();

    // The key matters only for a stored impreso; for a new one it stays 0.
    frmDatosImpreso_A2* abrir(ModoVentana modo, qint32 clave = 0);
    // Looks the window up afresh on each call, so comparing the result with the window a test
    // opened shows whether that one is still the open one.
    QWidget* abierta() const { return m_entorno->ventana(pruebasA2::NombreVentana); }

    void prepararCaso() override;
};
