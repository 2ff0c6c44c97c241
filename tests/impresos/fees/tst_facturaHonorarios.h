#pragma once

#include "base/modFunciones.h"
#include "base/procedimiento.h"
#include "database/basedatos.h"
#include "impresos/common/informeImpreso.h"
#include "impresos/fees/frmAddModDetalleFacturaHonorarios.h"
#include "impresos/fees/frmDatosImpreso_B1_B3_B4.h"
#include "impresos/fees/informeB3.h"
#include "impresos/fees/integracion.h"
#include "impresos/fees/lineasFactura.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/modeloLista.h"
#include "platform/db/connection.h"
#include "shell/frmMenu.h"
#include "tests/support/formularios.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;
using platform::db::Params;
using platform::db::Row;
using platform::db::Rows;
using platform::ui::Button;
using testsupport::cerrarSinGuardar;
using testsupport::marcar;
using testsupport::pulsarTeclas;
using testsupport::ScopedDialogs;
using testsupport::textoDe;
using testsupport::mensajesImpreso::MensajeFallo;
using testsupport::mensajesImpreso::NoHallado;
using testsupport::mensajesImpreso::Pregunta;

namespace pruebasFactura {

const QString NombreVentana = u"frmDatosImpreso_B1_B3_B4"_s;
const QString NombreDialogo = u"frmAddModDetalleFacturaHonorarios"_s;
const QString CambiosAjenos = u"Otro usuario ha modificado este registro"_s;

// Architects 1 (Ana Pérez Gil), 2 (Null first name) and 4 (empty surname); a contractor 5; client 1
// of project 1; project 2 without client; project 3 whose client has no row.
const char* const Semilla = R"(
INSERT INTO Config (Municipio, IVA, IRPF, AgenciaTributaria) VALUES ('Villanueva de la Sierra', 16, 15, 'Toledo');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli,
    Provincia_Cli, Tfno_Cli) VALUES (1, 'Arquitecto', 0, 'Ana', 'Pérez Gil', '12345678Z', 'Calle Real 1', '45001',
    'Toledo', 'Toledo', '925000000');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (2, 'ARQUITECTO', 0, NULL, 'Ruiz');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (4, 'ARQUITECTO', 0, 'Luis', '');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (5, 'CONSTRUCTOR', 0, 'Obras', 'Sur');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli, Provincia_Cli,
    Tfno_Cli) VALUES (1, NULL, 'Promociones del Sur SA', 'B45000000', 'Plaza 2', '45002', 'Toledo', 'Toledo', '925111111');
INSERT INTO Proyectos_A (PryCod, Trabajo, Codigo_Cliente) VALUES (1, 'Vivienda unifamiliar aislada', 1);
INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (2, 'Nave industrial');
INSERT INTO Proyectos_A (PryCod, Trabajo, Codigo_Cliente) VALUES (3, 'Reforma de local', 9);
)";

// A stored invoice of project 1 by architect 1 with two lines, and a second one of project 2 with
// one line; a line left behind by a deleted invoice 7 as well.
const char* const Facturas = R"(
INSERT INTO datosB1B3B4 (Clave, PRYNOM, PRYCOD, NUMFAC, REGCLI, IMPORTE, IVA, TOTAL, IRPF, EURABON, TXTABON, ARQNOM,
    ARQCOD, LUGAR, FECHA) VALUES (3, 'Vivienda unifamiliar aislada', 1, 'F-12', 'R-7', 1500.5, 240.08, 1740.58,
    225.08, 1515.5, 'Mil quinientos quince euros con cincuenta céntimos', 'Ana Pérez', 1, 'Toledo',
    '12 de marzo de 2008');
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (3, 'Proyecto básico', 1200);
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (3, 'Dirección de obra', 300.5);
INSERT INTO datosB1B3B4 (Clave, PRYNOM, PRYCOD, IMPORTE, IVA, TOTAL, IRPF, EURABON, ARQNOM, ARQCOD, LUGAR, FECHA)
    VALUES (4, 'Nave industrial', 2, 800, 128, 928, 0, 928, 'Ana Pérez Gil', 1, 'Toledo', '2009');
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (4, 'Estudio previo', 800);
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (7, 'Línea huérfana', 5);
)";

// Types texto key by key, accented letters included.
} // namespace pruebasFactura

// A program folder and a fresh database with the fixture's rows, the shared connection pointed at
// it, and the main window with the maintenance list and the fee invoices wired in.
// TestFacturaHonorarios's slots are defined by theme in tst_facturaHonorarios.cpp, tst_facturaHonorarios_dialogo.cpp
// and tst_facturaHonorarios_guardado.cpp.
class TestFacturaHonorarios : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nuevaDesdeLaLista_guardaImprimeYReabre();
    void guardadaDesdeListaB3_seImprimeComoB3();
    void cargar_importesGuardados_data();
    void cargar_importesGuardados();
    void cargar_sinConfiguracionTerminaLaCarga();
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
    void importes_retencionYDemasiadoGrandes();
    void cierre_cambios_data();
    void cierre_cambios();
    void falloAlImprimir_deshaceLasTresTablas_data();
    void falloAlImprimir_deshaceLasTresTablas();
    void falloAlGuardarAlCerrar_quedaAbierta();
    void otroPuesto_facturaYLineas_data();
    void otroPuesto_facturaYLineas();
    void filas_nulosYVacios();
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

    frmDatosImpreso_B1_B3_B4* facturaAbierta() const
    {
        return qobject_cast<frmDatosImpreso_B1_B3_B4*>(m_entorno->ventana(pruebasFactura::NombreVentana));
    }
    frmAddModDetalleFacturaHonorarios* dialogoAbierto() const
    {
        return qobject_cast<frmAddModDetalleFacturaHonorarios*>(m_entorno->ventana(pruebasFactura::NombreDialogo));
    }

    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};

namespace pruebasFactura {

// What the fee list shows: its number of lines and the text of a cell.
inline int lineas(const frmDatosImpreso_B1_B3_B4* ventana)
{
    return ventana->lvw_Concepto->model()->rowCount();
}

inline QString celda(const frmDatosImpreso_B1_B3_B4* ventana, int fila, int columna)
{
    return ventana->lvw_Concepto->model()->index(fila, columna).data().toString();
}

// A cell of the fee list rewritten, as a stored invoice can hold it.
inline void escribirCelda(frmDatosImpreso_B1_B3_B4* ventana, int fila, int columna, const QString& texto)
{
    QAbstractItemModel* modelo = ventana->lvw_Concepto->model();
    QVERIFY(modelo->setData(modelo->index(fila, columna), texto));
}

} // namespace pruebasFactura
