#pragma once

#include "database/basedatos.h"
#include "impresos/common/informeImpreso.h"
#include "impresos/fees/frmAddModDetalleFacturaHonorarios.h"
#include "impresos/fees/frmDatosImpreso_B1_B3_B4.h"
#include "impresos/fees/informeB3.h"
#include "impresos/fees/integracion.h"
#include "impresos/fees/lineasFactura.h"
#include "impresos/fees/listaLineasFactura.h"
#include "lists/frmBuscar.h"
#include "tests/support/gui.h"
#include "tests/support/pruebasImpreso.h"
#include "tests/support/suiteConPrograma.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using testsupport::cerrarSinGuardar;
using testsupport::marcar;
using testsupport::pulsarTeclas;

namespace pruebasFactura {

const QString NombreVentana = u"frmDatosImpreso_B1_B3_B4"_s;
const QString NombreDialogo = u"frmAddModDetalleFacturaHonorarios"_s;
const QString CambiosAjenos = u"Otro usuario ha modificado este registro"_s;

// Types texto key by key, accented letters included.
} // namespace pruebasFactura

// A program folder and a fresh database with the fixture's rows, the shared connection pointed at
// it, and the main window with the maintenance list and the fee invoices wired in.
// TestFacturaHonorarios's slots are defined by theme in tst_facturaHonorarios.cpp, tst_facturaHonorarios_dialogo.cpp,
// tst_facturaHonorarios_limites.cpp and tst_facturaHonorarios_guardado.cpp.
class TestFacturaHonorarios : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestFacturaHonorarios()
        : SuiteConPrograma(
            [] { return testsupport::opcionesFormularios({u"factura.sql"_s}, integrarImpresosHonorarios); })
    { }

private slots:
    void nuevaDesdeLaLista_guardaImprimeYReabre();
    void guardadaDesdeListaB3_seImprimeComoB3();
    void dosFacturas_proponenDosNombresDeFichero();
    void cargar_importesGuardados_data();
    void cargar_importesGuardados();
    void cargar_sinConfiguracionTerminaLaCarga();
    void palabrasGuardadas_seMuestranYSeImprimenComoSeGuardaron_data();
    void palabrasGuardadas_seMuestranYSeImprimenComoSeGuardaron();
    void validacion_data();
    void validacion();
    void dialogo_filtroYFormato_data();
    void dialogo_filtroYFormato();
    void dialogo_validacion_data();
    void dialogo_validacion();
    void dialogo_pegado_data();
    void dialogo_pegado();
    void dialogo_cierre();
    void dialogo_modificarSinSeleccion();
    void dialogo_seCierraConLaFactura();
    void lineas_cambioDemasiadoGrande_data();
    void lineas_cambioDemasiadoGrande();
    void dialogo_cajaLimitada_filaIgualALaCaja_data();
    void dialogo_cajaLimitada_filaIgualALaCaja();
    void importes_retencionYDemasiadoGrandes();
    void cierre_cambios_data();
    void cierre_cambios();
    void falloAlImprimir_deshaceLasTresTablas_data();
    void falloAlImprimir_deshaceLasTresTablas();
    void falloAlGuardarAlCerrar_quedaAbierta();
    void otroPuesto_facturaYLineas_data();
    void otroPuesto_facturaYLineas();
    void filas_nulosYVacios();
    void importeIlegible_seConservaYNoSeImprime_data();
    void importeIlegible_seConservaYNoSeImprime();
    void importeIlegible_lasLineasLoSustituyen();
    void importeIlegible_unaLineaAnadidaNoGuardaCifrasDeParte();
    void borrarDesdeLaLista_borraLasLineas();
    void paginas_data();
    void paginas();
    void formatosB3_data();
    void formatosB3();

private:
    frmDatosImpreso_B1_B3_B4* abrirDesdeLista(const char* menu, const QString& boton, qint32 clave = 0);
    void elegir(QToolButton* imagen, const QString& clave);
    void anadirLinea(frmDatosImpreso_B1_B3_B4* ventana, const QString& concepto, const QString& importe);
    frmDatosImpreso_B1_B3_B4* nuevaRellena();
    frmAddModDetalleFacturaHonorarios* dialogoDeNueva(frmDatosImpreso_B1_B3_B4*& ventana);
    void seleccionar(frmDatosImpreso_B1_B3_B4* ventana, int fila);
    void compararConReferencia(const QString& nombre, const QString& obtenido);
    // Every row the queries read, each value with its type: what a refused store must leave as it was.
    QStringList volcado(const QStringList& consultas) const;

    frmDatosImpreso_B1_B3_B4* facturaAbierta() const
    {
        return qobject_cast<frmDatosImpreso_B1_B3_B4*>(m_entorno->ventana(pruebasFactura::NombreVentana));
    }
    frmAddModDetalleFacturaHonorarios* dialogoAbierto() const
    {
        return qobject_cast<frmAddModDetalleFacturaHonorarios*>(m_entorno->ventana(pruebasFactura::NombreDialogo));
    }

    void prepararCaso() override;
};

namespace pruebasFactura {

// What the fee list shows: its number of lines and the text of a cell.
inline int lineas(const frmDatosImpreso_B1_B3_B4* ventana)
{
    return ventana->fra_2->lvw_Concepto->model()->rowCount();
}

inline QString celda(const frmDatosImpreso_B1_B3_B4* ventana, int fila, int columna)
{
    return ventana->fra_2->lvw_Concepto->model()->index(fila, columna).data().toString();
}

// A cell of the fee list rewritten, as a stored invoice can hold it: the concept (column 0) or the
// amount (column 1; a text that reads as no amount leaves the line without one).
inline void escribirCelda(frmDatosImpreso_B1_B3_B4* ventana, int fila, int columna, const QString& texto)
{
    LineasFactura lineas = ventana->fra_2->lineas();
    LineaFactura linea = lineas.linea(fila);
    if (columna == 0)
        linea.concepto = texto;
    else
        linea.importe = Importe::leer(texto);
    QVERIFY(lineas.modificar(fila, linea));
    ventana->fra_2->establecer(lineas);
}

} // namespace pruebasFactura
