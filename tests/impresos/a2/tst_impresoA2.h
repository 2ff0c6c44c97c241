#pragma once

#include "base/modFunciones.h"
#include "base/procedimiento.h"
#include "base/ventanaEditor.h"
#include "database/basedatos.h"
#include "impresos/a2/datosA2.h"
#include "impresos/a2/frmDatosImpreso_A2.h"
#include "impresos/a2/informeA2.h"
#include "impresos/a2/integracion.h"
#include "impresos/common/informeImpreso.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/modeloLista.h"
#include "platform/db/connection.h"
#include "platform/report/formatters.h"
#include "platform/ui/twips.h"
#include "shell/frmMenu.h"
#include "tests/support/formularios.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using platform::ui::twipsY;
using namespace Qt::StringLiterals;
using platform::db::Params;
using platform::db::Rows;
using platform::ui::Button;
using testsupport::cerrarSinGuardar;
using testsupport::ScopedDialogs;
using testsupport::textoDe;
using testsupport::mensajesImpreso::MensajeFallo;
using testsupport::mensajesImpreso::NoHallado;
using testsupport::mensajesImpreso::Pregunta;

namespace pruebasA2 {

const QString NombreVentana = u"frmDatosImpreso_A2"_s;
const QString CambiosAjenos = u"Otro usuario ha modificado este registro"_s;

// Projects of the fixture: 1 with a client and two architects, 2 with the practice's own company,
// 3 without architects, 4 whose own company has no record.
const char* const Semilla = R"(
INSERT INTO Config (Municipio) VALUES ('Villanueva de la Sierra');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (1, 'Arquitecto', 0, 'Ana', 'Pérez Gil');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (2, 'ARQUITECTO', 0, NULL, 'Ruiz');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (3, 'ARQUITECTO', 1, ' Estudio Norte SLP ', '');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES (5, 'CONSTRUCTOR', 0, 'Obras', 'Sur');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli) VALUES (1, 'Promociones', 'del Sur SA');
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, EXPNUM, EXPREF, EXPFV, EXPFFO,
    Codigo_Cliente) VALUES (1, 'Vivienda unifamiliar aislada', 'Calle Mayor 3', 'Villanueva', 'Toledo', '2024/0153',
    'REF-88', '2024-03-05', NULL, 1);
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, Codigo_Cliente)
    VALUES (2, 'Nave industrial', NULL, NULL, NULL, 9);
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento) VALUES (3, 'Reforma de local', 'Plaza 1');
INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (4, 'Ampliación');
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (1, 1, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (1, 5, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (1, 2, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (2, 1, 0);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (2, 3, 1);
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (4, 99, 1);
)";

// The positions and visibility of the controls on a tab page, to compare layouts.
inline QMap<QString, QPair<QRect, bool>> disposicion(QWidget* pagina)
{
    QMap<QString, QPair<QRect, bool>> controles;
    const QList<QWidget*> hijos = pagina->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* hijo : hijos)
        controles.insert(hijo->objectName(), {hijo->geometry(), !hijo->isHidden()});
    return controles;
}

} // namespace pruebasA2

// TestImpresoA2's slots are defined by theme in tst_impresoA2.cpp and tst_impresoA2_impresion.cpp.
class TestImpresoA2 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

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

    frmDatosImpreso_A2* abrir(ModoVentana modo, qint32 clave = 0);
    QWidget* abierta() const { return m_entorno->ventana(pruebasA2::NombreVentana); }

    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};
