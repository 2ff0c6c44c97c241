/*
 * Sets up what the A3 cases share: expected texts, a helper that enters a value and leaves the
 * box, and the suite class whose base starts the program with two SQL scripts. The lambda handed
 * to the base registers the configuration and A3 modules in the menu, and the cases then reach
 * windows and tables through m_entorno. Cases that need a filled new window start from
 * nuevoConEjemplo; those that need a stored row take the key from guardarImpresoDePrueba and pass
 * it to abrir.
 */
#pragma once

#include "base/ventanaEditor.h"
#include "impresos/a3/cajaCifra.h"
#include "impresos/a3/datosA3.h"
#include "impresos/a3/frmDatosImpreso_A3.h"
#include "impresos/a3/informeA3.h"
#include "impresos/a3/integracion.h"
#include "impresos/common/informeImpreso.h"
#include "impresos/common/utilidadesImpreso.h"
#include "lists/integracion.h"
#include "platform/report/pagemodel.h"
#include "projects/integracion.h"
#include "settings/integracion.h"
#include "tests/support/pruebasImpreso.h"
#include "tests/support/suiteConPrograma.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFocusEvent>

#include <algorithm>
#include <optional>

namespace pruebasA3 {

const QString NombreVentana = u"frmDatosImpreso_A3"_s;
const QString NumeroNoValido = u"Formato numérico no válido.\nPor favor, revise el valor proporcionado"_s;
const QString UsoLargo = u"Viviendas unifamiliares adosadas en manzana cerrada con garaje"_s;

// Types into a box as the user does, then moves the focus to another box of the window.
inline void escribirYSalir(QLineEdit* caja, const QString& texto, QWidget* siguiente)
{
    // The box must hold the focus first, or moving it to siguiente would send no focus-out event
    // to the box. Selecting the whole text makes the typed characters replace the old value
    // instead of joining it.
    caja->setFocus(Qt::MouseFocusReason);
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    siguiente->setFocus(Qt::MouseFocusReason);
}

} // namespace pruebasA3

// Form A3 driven through its real window, the pick list and the reference-cost dialog.
// TestImpresoA3's slots are defined by theme in tst_impresoA3.cpp and tst_impresoA3_impresion.cpp.
class TestImpresoA3 : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestImpresoA3()
        : SuiteConPrograma([] {
            return testsupport::opcionesFormularios({u"vivienda.sql"_s, u"a3.sql"_s}, [](frmMenu& menu) {
                integrarConfiguracion(menu);
                integrarImpresoA3(menu);
            });
        })
    { }

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data, so the two must be renamed
    // together.
    void alta_proponeLugarFechaYModulo_data();
    void alta_proponeLugarFechaYModulo();
    void ejemploResuelto_alSalirDeLasCajas();
    void teclas_data();
    void teclas();
    void pegar_data();
    void pegar();
    void salirHaciaUnMensaje_noOrdena();
    void devoluciones_listaYDialogo();
    void devolucion_proyectoNuevo();
    void imprimir_guardaYCopiaColumnaPorColumna();
    void reabrirYReimprimir_reescribeLaMismaFila();
    void cargar_muestraLoGuardadoSinCalcular();
    void validacion_data();
    void validacion();
    void cierre_respuestas_data();
    void cierre_respuestas();
    void imprimirRecalcula_data();
    void imprimirRecalcula();
    void superficieCero_avisaYSigue();
    void imprimirFallido_noGuardaNada_data();
    void imprimirFallido_noGuardaNada();
    void imprimir_proyectoOSociedadDesaparecidos_data();
    void imprimir_proyectoOSociedadDesaparecidos();
    void moduloVisible_data();
    void moduloVisible();
    void usoGuardado_enteroEnSuCaja_data();
    void usoGuardado_enteroEnSuCaja();
    void usosLargos_legiblesYDeUnTamano_data();
    void usosLargos_legiblesYDeUnTamano();
    void impresoEnBlanco_paginaDeReferencia();

private:
    frmDatosImpreso_A3* nuevoConEjemplo();
    qint32 guardarImpresoDePrueba();
    void compararConReferencia(const QString& nombre, const platform::report::PageModel& obtenido);

    // Gives null when no window opens or when the window is of another class, so callers check the
    // result before using it. A clave of 0 stands for no stored impreso.
    frmDatosImpreso_A3* abrir(ModoVentana modo, qint32 clave = 0)
    {
        return qobject_cast<frmDatosImpreso_A3*>(m_entorno->abrirComoLista(pruebasA3::NombreVentana, modo, clave));
    }

    void prepararCaso() override;
};
