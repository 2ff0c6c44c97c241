#include "base/modFunciones.h"
#include "base/ventanaEditor.h"
#include "impresos/a2/integracion.h"
#include "impresos/a3/integracion.h"
#include "informes/frmVisorCrystal.h"
#include "informes/modInformes.h"
#include "informes/plantillasExcel.h"
#include "lists/barraEstadoLista.h"
#include "lists/controlesLista.h"
#include "lists/frmAyudaLista.h"
#include "lists/frmBuscar.h"
#include "lists/integracion.h"
#include "lists/modeloLista.h"
#include "people/integracion.h"
#include "platform/db/connection.h"
#include "platform/report/pagemodel.h"
#include "platform/report/report.h"
#include "shell/frmMenu.h"
#include "tests/lists/fixturaListas.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/textopdf.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <memory>

#include <zip.h>

using platform::ui::Button;
using platform::ui::Icon;
using testsupport::pulsarTeclas;

namespace {

// The rows the maintenance list needs beyond the shared fixture: stored impresos of every kind,
// the rows that belong to a project, a fee invoice and a site-direction notice, and two clients
// sharing one representative.
const char* const Datos = R"SQL(
INSERT INTO datosA2 (Clave, PRYNOM, LUGAR, FECHA) VALUES
 (1, 'Vivienda unifamiliar', 'Ávila', '05/03/2004'), (2, 'Local', 'León', '09/01/2013');
INSERT INTO datosA3 (Clave, PRYNOM, LUGAR, FECHA) VALUES (1, 'Nave 50% industrial', 'Burgos', '10/10/2010');
INSERT INTO datosA4A5 (Clave, PRYNOM, TIPODOC, FECHAVIS, LUGARA4, FECHAA4, LUGARA5, FECHAA5) VALUES
 (1, 'Local', 'A4', '01/01/2012', 'León', '02/02/2012', NULL, NULL),
 (2, 'Local', 'A5', NULL, NULL, NULL, 'León', '03/03/2012');
INSERT INTO datosCOORDINADOR_SEGURIDAD_Y_SALUD (Clave, PRYNOM, FECHAVIS, LUGAR, FECHA) VALUES
 (1, 'Local', '01/01/2012', 'León', '04/04/2012');
INSERT INTO datosB1B3B4 (Clave, PRYNOM, NUMFAC, ARQNOM, FECHA) VALUES
 (1, 'Vivienda unifamiliar', 'F-1', 'José MUÑOZ García', '05/03/2004'), (2, 'Local', 'F-2', 'ana o''neill', '06/06/2012');
INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES
 (1, 'Proyecto', 100), (1, 'Dirección', 50), (2, 'Proyecto', 70);
INSERT INTO datosFinObra (Clave, PRYNOM, FECHA) VALUES (1, 'Local', '07/07/2013');
INSERT INTO datosCERTIFICADO (Clave, NomArq, Fecha) VALUES (1, 'José MUÑOZ García', '08/08/2013');
INSERT INTO datosCOMUNICADO_DIRECCION_Y_COORDINADOR (Clave, PRYNOM, LUGAR, FECHA) VALUES
 (1, 'Local', 'León', '09/09/2013'), (2, 'Vivienda unifamiliar', 'Ávila', '10/10/2013');
INSERT INTO DirectoresObra_Impreso (Id_Impreso, Codigo_DirectorObra) VALUES (1, 1), (2, 2);
INSERT INTO DirectoresDeEjecucion_Impreso (Id_Impreso, Codigo_DirectorEjec) VALUES (1, 6), (2, 7);
INSERT INTO CoordinadorSS_Impreso (Id_Impreso, Codigo_Coordinador, TipoPerceptor) VALUES (1, 1, 'AR'), (2, 6, 'AT');
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol) VALUES (1, 1, '123'), (1, 2, '12'), (2, 1, '123');
INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (1, 1), (2, 1);
INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (1, 6), (2, 7);
INSERT INTO Constructores_Proyecto (PryCod, Codigo_Cons) VALUES (1, 8), (2, 9);
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli) VALUES (2, 'Marta', 'Sanz');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, esR) VALUES (5, 'Uno', 'Compartido', 2), (6, 'Dos', 'Compartido', 2);
)SQL";

// A record or impreso window of another part of the program, as the lists see it: it receives
// the contract and may refuse to close.
class Sustituto : public QWidget, public VentanaEditor
{
public:
    void iniciar(const ContratoEditor& recibido) override
    {
        contrato = recibido;
        ++inicios;
    }

    ContratoEditor contrato;
    int inicios = 0;
    bool rechazarCierre = false;

protected:
    void closeEvent(QCloseEvent* evento) override { evento->setAccepted(!rechazarCierre); }
};

void registrarSustitutos()
{
    for (const char* nombre :
         {"frmProyecto", "frmDatosImpreso_A1", "frmDatosImpreso_B2", "frmDatosImpreso_A3", "frmDatosImpreso_A4",
          "frmDatosImpreso_A5", "frmDatosImpreso_CSS", "frmDatosImpreso_B1_B3_B4", "frmDatosImpreso_B4",
          "frmDatosImpreso_B4_Propio", "frmDatosImpreso_CertificadoFinObra", "frmDatosImpreso_Certificado",
          "frmDatosImpreso_ComunicadoDireccionCoordinador"})
        registroVentanas::registrar(QString::fromLatin1(nombre), [] { return std::make_unique<Sustituto>(); });
}

QStringList clavesDe(const frmBuscar* lista)
{
    QStringList claves;
    for (int i = 0; i < lista->modelo().numeroFilas(); ++i)
        claves.append(lista->modelo().fila(i).clave);
    return claves;
}

QStringList columnaDe(const frmBuscar* lista, int columna)
{
    QStringList textos;
    for (int i = 0; i < lista->modelo().numeroFilas(); ++i)
        textos.append(lista->modelo().fila(i).texto(columna));
    return textos;
}

// Pixels of a picture clearly coloured (one channel well above the others), as a red band is.
int pixelesDeColor(const QImage& imagen)
{
    int cuenta = 0;
    for (int y = 0; y < imagen.height(); ++y) {
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor color = imagen.pixelColor(x, y);
            if (color.alpha() > 128 && color.red() - std::max(color.green(), color.blue()) > 80)
                ++cuenta;
        }
    }
    return cuenta;
}

bool botonHabilitado(const frmBuscar* lista, int boton)
{
    return lista->tlb_BotoneraExportar->actions().at(boton - 1)->isEnabled();
}

// The first sheet of a workbook as XML text (the spreadsheet writes its texts inline).
QString hojaDelLibro(const QString& ruta)
{
    int codigo = 0;
    zip_t* libro = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &codigo);
    if (!libro)
        return {};
    QByteArray contenido;
    if (zip_file_t* hoja = zip_fopen(libro, "xl/worksheets/sheet1.xml", 0)) {
        char bloque[8192];
        zip_int64_t leidos = 0;
        while ((leidos = zip_fread(hoja, bloque, sizeof bloque)) > 0)
            contenido.append(bloque, qsizetype(leidos));
        zip_fclose(hoja);
    }
    zip_discard(libro);
    return QString::fromUtf8(contenido);
}

} // namespace

// The maintenance list driven through the real main window: every menu entry opens its list, and
// the list searches, sorts, opens record and impreso windows, deletes, prints, exports, prints
// blank impresos and refreshes.
class TestBuscar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void abrirDesdeElMenu_data();
    void abrirDesdeElMenu();
    void listaVaciaAlAbrir();
    void dibujoPdfDistingueHabilitado();
    void columnasMuestranCabeceraYValor_data();
    void columnasMuestranCabeceraYValor();
    void abrirOtraListaCierraLaAnterior();
    void busquedaPorCampo_data();
    void busquedaPorCampo();
    void busquedaSinValorYSinResultados();
    void teclasDelValor_data();
    void teclasDelValor();
    void mascaraDeFechaAlSalirDelCampo();
    void ordenarPorColumna();
    void abrirRegistroExistente_data();
    void abrirRegistroExistente();
    void dobleClicAbreLaFila();
    void abrirVentanasPorContrato_data();
    void abrirVentanasPorContrato();
    void nuevoCierraLaLista();
    void ventanaQueNoSeCierraNoRecibeOtraClave();
    void ventanaSinRegistrarNoAbreNada();
    void operacionSinFilas();
    void eliminar_data();
    void eliminar();
    void eliminarRechazado();
    void eliminarLoYaBorrado();
    void busquedaDentroDeUnaTransaccionDeGuardado();
    void verListado();
    void exportarExcel();
    void exportarPdf_data();
    void exportarPdf();
    void impresoEnBlanco();
    void impresoEnBlancoComunicado();
    void impresoEnBlancoFallidoNoVaciaNada();
    void impresoEnBlancoA3();
    void refrescoAlActivarse();
    void ayuda();

private:
    frmBuscar* abrirLista(const QString& accion);
    frmBuscar* listaAbierta() const;
    void elegirFila(frmBuscar* lista, const QString& clave);
    int escalar(const QString& sql) const;
    void escribirIni(const QByteArray& contenido) const;

    std::unique_ptr<FixturaListas> m_fixtura;
    std::unique_ptr<frmMenu> m_menu;
    std::unique_ptr<testsupport::ScopedDialogs> m_dialogos;
};

void TestBuscar::init()
{
    m_fixtura = std::make_unique<FixturaListas>();
    QVERIFY(m_fixtura->valida());
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_fixtura->fichero()));
    conexion.executeScript(QString::fromUtf8(Datos));
    conexion.close();
    m_dialogos = std::make_unique<testsupport::ScopedDialogs>();

    // As the program's main() builds it.
    m_menu = std::make_unique<frmMenu>();
    integrarListas(*m_menu);
    integrarProfesionales(*m_menu);
    integrarImpresoA2(*m_menu);
    integrarImpresoA3(*m_menu);
    registrarSustitutos();
    m_menu->resize(1400, 900);
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
}

void TestBuscar::cleanup()
{
    frmVisorCrystal::cerrarAbierto();
    m_menu.reset();
    m_dialogos.reset();
    m_fixtura.reset();
}

frmBuscar* TestBuscar::abrirLista(const QString& accion)
{
    if (!testsupport::triggerAction(m_menu.get(), accion))
        return nullptr;
    return listaAbierta();
}

frmBuscar* TestBuscar::listaAbierta() const
{
    return qobject_cast<frmBuscar*>(m_menu->gestorVentanas().buscar(QStringLiteral("frmBuscar")));
}

void TestBuscar::elegirFila(frmBuscar* lista, const QString& clave)
{
    const int posicion = lista->modelo().posicion(clave);
    QVERIFY2(posicion >= 0, qPrintable(clave));
    const QModelIndex indice = lista->lvw_Resultados->model()->index(posicion, 0);
    lista->lvw_Resultados->selectionModel()->setCurrentIndex(
        indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int TestBuscar::escalar(const QString& sql) const
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_fixtura->fichero()));
    return conexion.query(sql).first().value(0).toInt();
}

void TestBuscar::escribirIni(const QByteArray& contenido) const
{
    QVERIFY(m_fixtura->carpeta().writeIni(contenido));
}

void TestBuscar::abrirDesdeElMenu_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("tipoLista");
    QTest::addColumn<QString>("tipoImpreso");
    QTest::addColumn<QStringList>("claves");
    QTest::addColumn<QString>("primerEncabezado");
    QTest::addColumn<int>("campos");

    const auto fila = [](const char* nombre, const char* accion, const char* categoria, const char* tipoLista,
                         const char* tipoImpreso, const QStringList& claves, const char* encabezado, int campos) {
        const QString titulo = QString::fromUtf8(categoria).startsWith(QStringLiteral("Gestión"))
            ? QString::fromUtf8(categoria)
            : QStringLiteral("Impresos encontrados de la categoría '%1'").arg(QString::fromUtf8(categoria));
        QTest::newRow(nombre) << QString::fromLatin1(accion) << titulo << QString::fromLatin1(tipoLista)
                              << QString::fromLatin1(tipoImpreso) << claves << QString::fromUtf8(encabezado) << campos;
    };
    fila("projects", "mnu_Proyectos", "Gestión de proyectos", "PROYECTOS_A", "", {"K4", "K1", "K2", "K3"}, "Nº Exp", 7);
    fila("architects, companies included", "mnu_Arquitectos", "Gestión de arquitectos", "ARQUITECTOS", "",
         {"K3", "K10", "K1", "K2", "K4", "K5"}, "Colegiado", 6);
    fila("technical architects", "mnu_Aparejadores", "Gestión de arquitectos técnicos", "APAREJADORES", "",
         {"K7", "K6"}, "Colegiado", 6);
    fila("contractors", "mnu_Contratistas", "Gestión de contratistas", "CONTRATISTAS", "", {"K8", "K9"}, "Nombre", 5);
    fila("clients", "mnu_Clientes", "Gestión de clientes", "CLIENTES", "", {"K3", "K2", "K6", "K5", "K1", "K4"},
         "Nombre", 5);
    fila("A1 rows only", "mnu_A1", "Comunicación de encargo profesional", "DATOSA1B2", "A1", {"K1"}, "Proyecto", 2);
    fila("B2 rows only", "mnu_B2", "Compromiso de aportar licencia municipal de obras", "DATOSA1B2", "B2", {"K2"},
         "Proyecto", 2);
    fila("A2", "mnu_A2", "Presentación de documentos", "DATOSA2", "A2", {"K2", "K1"}, "Proyecto", 2);
    fila("A3", "mnu_A3", "Costes de referencia", "DATOSA3", "A3", {"K1"}, "Proyecto", 2);
    fila("A4 rows only", "mnu_A4", "Comunicación de nombramiento de dirección de obra", "DATOSA4A5", "A4", {"K1"},
         "Proyecto", 2);
    fila("A5 rows only", "mnu_A5", "Hoja resumen de características urbanísticas", "DATOSA4A5", "A5", {"K2"},
         "Proyecto", 2);
    fila("coordinator appointments", "mnu_CSS", "Comunicación de nombramiento de coordinador de Seg. y Salud",
         "DATOSCOORDINADOR_SEGURIDAD_Y_SALUD", "CSS", {"K1"}, "Proyecto", 2);
    fila("B1 lists every invoice", "mnu_B1", "Factura de honorarios profesionales", "DATOSB1B3B4", "B1", {"K2", "K1"},
         "Proyecto", 2);
    fila("B3 lists every invoice too", "mnu_B3", "Retención a cuenta del I.R.P.F.", "DATOSB1B3B4", "B3", {"K2", "K1"},
         "Proyecto", 2);
    fila("B4 issued by a client", "mnu_B4_Ajeno", "Certificado de retenciones a cuenta del I.R.P.F. (ajeno)", "DATOSB4",
         "B4_A", {"K1"}, "Perceptor", 4);
    fila("B4 issued by the practice", "mnu_B4_Propio", "Certificado de retenciones a cuenta del I.R.P.F. (propio)",
         "DATOSB4", "B4_P", {"K2"}, "Perceptor", 4);
    fila("end-of-works certificates", "mnu_CertificadoFinObra", "Certificado Fin de obra", "DATOSFINOBRA", "FINOBRA",
         {"K1"}, "Proyecto", 2);
    fila("certificates", "mnu_Certificado", "Certificado", "DATOSCERTIFICADO", "", {"K1"}, "Arquitecto", 2);
    fila("site-direction notices", "mnu_ComunicadoDireccionCoordinador", "Comunicado Dirección y Coordinador",
         "DATOSCOMUNICADO_DIRECCION_Y_COORDINADOR", "CDC", {"K1", "K2"}, "Proyecto", 2);
}

void TestBuscar::abrirDesdeElMenu()
{
    QFETCH(QString, accion);
    QFETCH(QString, titulo);
    QFETCH(QString, tipoLista);
    QFETCH(QString, tipoImpreso);
    QFETCH(QStringList, claves);
    QFETCH(QString, primerEncabezado);
    QFETCH(int, campos);

    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), titulo);
    QCOMPARE(lista->TipoLista, tipoLista);
    QCOMPARE(lista->TipoImpreso, tipoImpreso);
    QCOMPARE(clavesDe(lista), claves);
    QCOMPARE(lista->lvw_Resultados->model()->headerData(0, Qt::Horizontal).toString(), primerEncabezado);
    QCOMPARE(lista->fra_CamposBusqueda->cbo_CampoBusqueda->count(), campos + 1);
    QCOMPARE(lista->fra_CamposBusqueda->cbo_CampoBusqueda->currentIndex(), -1);
    QVERIFY(!lista->fra_CamposBusqueda->msk_ValorBusqueda->isEnabled());
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: %1").arg(claves.size()));
    QVERIFY(lista->cmd_Modificar->isEnabled());
    QVERIFY(lista->cmd_Eliminar->isEnabled());
    QCOMPARE(lista->property("Actualizar").toBool(), false);

    // People and projects have listings; the stored impresos a blank form.
    const bool registros = !tipoLista.startsWith(QLatin1String("DATOS"));
    for (int boton = 1; boton <= 3; ++boton)
        QCOMPARE(botonHabilitado(lista, boton), registros);
    QCOMPARE(botonHabilitado(lista, 4), !registros);
}

void TestBuscar::listaVaciaAlAbrir()
{
    m_fixtura->ejecutar(QStringLiteral("DELETE FROM datosA3"));
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_A3"));
    QVERIFY(lista);
    // The load reports no empty result.
    QVERIFY((*m_dialogos)->shown().isEmpty());
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 0"));
    QVERIFY(!lista->cmd_Modificar->isEnabled());
    QVERIFY(!lista->cmd_Eliminar->isEnabled());
    QVERIFY(lista->cmd_Nuevo->isEnabled());
    for (int boton = 1; boton <= 3; ++boton)
        QVERIFY(!botonHabilitado(lista, boton));
    QVERIFY(botonHabilitado(lista, 4));

    // The search button does report it.
    (*m_dialogos)
        ->expectMessage(Button::Ok, QStringLiteral("No se han encontrado datos que cumplan el criterio de búsqueda"));
    lista->fra_CamposBusqueda->tlb_BotoneraBuscar->actions().first()->trigger();
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    QCOMPARE((*m_dialogos)->shown().first().title, QStringLiteral("Aviso"));
}

void TestBuscar::dibujoPdfDistingueHabilitado()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Aparejadores"));
    QVERIFY(lista);
    const QIcon dibujo = lista->tlb_BotoneraExportar->actions().at(2)->icon();
    // In colour while the button can be pressed, grey while it cannot.
    QVERIFY(pixelesDeColor(dibujo.pixmap(32, 32, QIcon::Normal).toImage()) > 50);
    QCOMPARE(pixelesDeColor(dibujo.pixmap(32, 32, QIcon::Disabled).toImage()), 0);
}

void TestBuscar::columnasMuestranCabeceraYValor_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("valor");

    QTest::newRow("projects: a whole expedient number")
        << "mnu_Proyectos"
        << "UPDATE Proyectos_A SET EXPNUM = '2024/000123/MOD' WHERE PryCod = 1" << 0 << "2024/000123/MOD";
    QTest::newRow("projects: a visa date") << "mnu_Proyectos"
                                           << "" << 5 << "31/12/2012";
    QTest::newRow("architects: captions") << "mnu_Arquitectos"
                                          << "" << 0 << "";
    QTest::newRow("technical architects: captions") << "mnu_Aparejadores"
                                                    << "" << 0 << "";
    QTest::newRow("contractors: a NIF") << "mnu_Contratistas"
                                        << "" << 2 << "B88888888";
    QTest::newRow("clients: a NIF") << "mnu_Clientes"
                                    << "" << 2 << "44444444A";
}

void TestBuscar::columnasMuestranCabeceraYValor()
{
    QFETCH(QString, accion);
    QFETCH(QString, sql);
    QFETCH(int, columna);
    QFETCH(QString, valor);

    if (!sql.isEmpty())
        m_fixtura->ejecutar(sql);
    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    QHeaderView* cabecera = lista->lvw_Resultados->header();
    // Whatever the interface font, every caption shows whole...
    for (int i = 0; i < cabecera->count(); ++i) {
        if (cabecera->sectionSize(i) > 0)
            QVERIFY2(cabecera->sectionSize(i) >= cabecera->sectionSizeHint(i),
                     qPrintable(lista->modelo().headerData(i, Qt::Horizontal).toString()));
    }
    if (valor.isEmpty())
        return;
    // ...and so does a value as long as its field holds.
    QVERIFY(lista->modelo().rowCount() > 0);
    const int texto = lista->lvw_Resultados->fontMetrics().horizontalAdvance(valor);
    QVERIFY2(cabecera->sectionSize(columna) >= texto + 2 * lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin),
             qPrintable(QStringLiteral("%1 < %2").arg(cabecera->sectionSize(columna)).arg(texto)));
}

void TestBuscar::abrirOtraListaCierraLaAnterior()
{
    QPointer<frmBuscar> primera = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(primera);
    frmBuscar* segunda = abrirLista(QStringLiteral("mnu_Clientes"));
    QVERIFY(segunda);
    QVERIFY(segunda != primera.data());
    QTRY_VERIFY(!primera);
    int listas = 0;
    for (const QMdiSubWindow* sub : m_menu->gestorVentanas().area().subWindowList())
        listas += sub->widget() && sub->widget()->objectName() == QLatin1String("frmBuscar") ? 1 : 0;
    QCOMPARE(listas, 1);
}

void TestBuscar::busquedaPorCampo_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QStringList>("claves");

    QTest::newRow("architects by surname, capitals and accents ignored")
        << "mnu_Arquitectos" << 3 << QStringLiteral("muñoz") << QStringList {"K1"};
    QTest::newRow("architects by registration number") << "mnu_Arquitectos" << 1 << "123" << QStringList {"K1"};
    QTest::newRow("clients by surname with an apostrophe")
        << "mnu_Clientes" << 2 << QStringLiteral("O'Brien") << QStringList {"K4"};
    QTest::newRow("clients by surname, sorted by surname and name")
        << "mnu_Clientes" << 2 << QStringLiteral("compartido") << QStringList {"K6", "K5"};
    QTest::newRow("projects by a day of the visa date") << "mnu_Proyectos" << 6 << "31" << QStringList {"K2", "K4"};
    QTest::newRow("withholding certificates of a client by payer")
        << "mnu_B4_Ajeno" << 2 << QStringLiteral("MUÑOZ") << QStringList {"K1"};
    QTest::newRow("withholding certificates keep their kind")
        << "mnu_B4_Propio" << 2 << QStringLiteral("muñoz") << QStringList {};
    QTest::newRow("A5 by date keeps to A5 rows") << "mnu_A5" << 2 << "2012" << QStringList {"K2"};
    QTest::newRow("coordinator appointments by date") << "mnu_CSS" << 2 << "04/04" << QStringList {"K1"};
    QTest::newRow("certificates by architect") << "mnu_Certificado" << 1 << "García" << QStringList {"K1"};
}

void TestBuscar::busquedaPorCampo()
{
    QFETCH(QString, accion);
    QFETCH(int, campo);
    QFETCH(QString, tecleado);
    QFETCH(QStringList, claves);

    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    BarraBusqueda* barra = lista->fra_CamposBusqueda;
    barra->cbo_CampoBusqueda->setCurrentIndex(campo);
    QVERIFY(barra->msk_ValorBusqueda->isEnabled());
    QVERIFY(barra->lbl_Titulo2->isEnabled());
    // Leaving the field list gives the projects' date fields their mask.
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(barra->cbo_CampoBusqueda, &salida);
    pulsarTeclas(barra->msk_ValorBusqueda, tecleado);
    if (claves.isEmpty())
        (*m_dialogos)
            ->expectMessage(Button::Ok,
                            QStringLiteral("No se han encontrado datos que cumplan el criterio de búsqueda"));
    QTest::keyClick(barra->msk_ValorBusqueda, Qt::Key_Return);
    QCOMPARE(clavesDe(lista), claves);
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: %1").arg(claves.size()));
    QVERIFY((*m_dialogos)->verifyAllConsumed());
}

void TestBuscar::busquedaSinValorYSinResultados()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(lista);
    BarraBusqueda* barra = lista->fra_CamposBusqueda;
    QAction* buscar = barra->tlb_BotoneraBuscar->actions().first();

    // A field without a value: the list stays as it was.
    barra->cbo_CampoBusqueda->setCurrentIndex(2);
    QTest::keyClicks(barra->msk_ValorBusqueda, QStringLiteral("   "));
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("Por favor, inserte el valor a buscar"));
    buscar->trigger();
    QCOMPARE(lista->modelo().numeroFilas(), 6);

    // Nothing found: editing, deleting and the listings are off.
    barra->msk_ValorBusqueda->setText(QStringLiteral("Nadie"));
    (*m_dialogos)
        ->expectMessage(Button::Ok, QStringLiteral("No se han encontrado datos que cumplan el criterio de búsqueda"));
    buscar->trigger();
    QCOMPARE(lista->modelo().numeroFilas(), 0);
    QVERIFY(!lista->cmd_Modificar->isEnabled());
    QVERIFY(!lista->cmd_Eliminar->isEnabled());
    QVERIFY(!botonHabilitado(lista, 1));

    // Delete in the field list clears the field and lists every row again, without a message;
    // the listings stay off until the list is opened again.
    QTest::keyClick(barra->cbo_CampoBusqueda, Qt::Key_Delete);
    QCOMPARE(barra->cbo_CampoBusqueda->currentIndex(), -1);
    QCOMPARE(barra->msk_ValorBusqueda->text(), QString());
    QVERIFY(!barra->msk_ValorBusqueda->isEnabled());
    QCOMPARE(lista->modelo().numeroFilas(), 6);
    QVERIFY(lista->cmd_Modificar->isEnabled());
    for (int boton = 1; boton <= 3; ++boton)
        QVERIFY(!botonHabilitado(lista, boton));

    // Choosing the blank item does the same.
    barra->cbo_CampoBusqueda->setCurrentIndex(3);
    barra->msk_ValorBusqueda->setText(QStringLiteral("Muñoz"));
    buscar->trigger();
    QCOMPARE(lista->modelo().numeroFilas(), 1);
    barra->cbo_CampoBusqueda->setCurrentIndex(0);
    QCOMPARE(barra->cbo_CampoBusqueda->currentIndex(), -1);
    QCOMPARE(lista->modelo().numeroFilas(), 6);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
}

void TestBuscar::teclasDelValor_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("queda");

    QTest::newRow("registration number: digits only") << "mnu_Arquitectos" << 1 << "1a2-3 "
                                                      << "123";
    QTest::newRow("NIF: letters, digits and minus") << "mnu_Aparejadores" << 4 << "x-12 ñ"
                                                    << "x-12";
    QTest::newRow("surname: anything") << "mnu_Arquitectos" << 3 << QStringLiteral("de la Peña")
                                       << QStringLiteral("de la Peña");
    QTest::newRow("client NIF") << "mnu_Clientes" << 3 << "B-1.2"
                                << "B-12";
    QTest::newRow("expedient number: digits and minus") << "mnu_Proyectos" << 1 << "2004/-1a"
                                                        << "2004-1";
}

void TestBuscar::teclasDelValor()
{
    QFETCH(QString, accion);
    QFETCH(int, campo);
    QFETCH(QString, tecleado);
    QFETCH(QString, queda);

    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    lista->fra_CamposBusqueda->cbo_CampoBusqueda->setCurrentIndex(campo);
    pulsarTeclas(lista->fra_CamposBusqueda->msk_ValorBusqueda, tecleado);
    QCOMPARE(lista->fra_CamposBusqueda->msk_ValorBusqueda->text(), queda);
}

void TestBuscar::mascaraDeFechaAlSalirDelCampo()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Proyectos"));
    QVERIFY(lista);
    BarraBusqueda* barra = lista->fra_CamposBusqueda;
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);

    // The untouched mask is searched as it shows: every project with a visa date.
    barra->cbo_CampoBusqueda->setCurrentIndex(6);
    QApplication::sendEvent(barra->cbo_CampoBusqueda, &salida);
    QCOMPARE(barra->msk_ValorBusqueda->displayText(), QStringLiteral("__/__/____"));
    barra->tlb_BotoneraBuscar->actions().first()->trigger();
    QCOMPARE(clavesDe(lista), (QStringList {"K1", "K2", "K4"}));

    // Passing through the field list with another field drops mask and value.
    barra->cbo_CampoBusqueda->setCurrentIndex(2);
    QApplication::sendEvent(barra->cbo_CampoBusqueda, &salida);
    QCOMPARE(barra->msk_ValorBusqueda->inputMask(), QString());
    QCOMPARE(barra->msk_ValorBusqueda->text(), QString());
}

void TestBuscar::ordenarPorColumna()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(lista);
    QHeaderView* encabezado = lista->lvw_Resultados->header();

    // Numbers sort as text, and the one direction of the list alternates from click to click.
    emit encabezado->sectionClicked(0);
    QCOMPARE(columnaDe(lista, 0), (QStringList {"99", "7", "500", "45", "123", "12"}));
    emit encabezado->sectionClicked(0);
    QCOMPARE(columnaDe(lista, 0), (QStringList {"12", "123", "45", "500", "7", "99"}));
    emit encabezado->sectionClicked(1);
    QCOMPARE(columnaDe(lista, 1).first(), QStringLiteral("Robert'); DROP TABLE OTROS;--"));

    // The sorting stays on for later searches.
    lista->fra_CamposBusqueda->tlb_BotoneraBuscar->actions().first()->trigger();
    QCOMPARE(columnaDe(lista, 1).first(), QStringLiteral("Robert'); DROP TABLE OTROS;--"));
}

void TestBuscar::abrirRegistroExistente_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("nombre");

    QTest::newRow("architect") << "mnu_Arquitectos"
                               << "K2"
                               << "frmArquitecto"
                               << "Modificar arquitecto"
                               << "ana";
    QTest::newRow("technical architect") << "mnu_Aparejadores"
                                         << "K7"
                                         << "frmAparejador" << QStringLiteral("Modificar arquitecto técnico")
                                         << QStringLiteral("Óscar");
    QTest::newRow("contractor") << "mnu_Contratistas"
                                << "K9"
                                << "frmContratista"
                                << "Modificar contratista"
                                << "Obras";
    // A client without a representative (the window reports a missing one, as K4 names).
    QTest::newRow("client") << "mnu_Clientes"
                            << "K1"
                            << "frmCliente"
                            << "Modificar cliente" << QStringLiteral("María");
}

void TestBuscar::abrirRegistroExistente()
{
    QFETCH(QString, accion);
    QFETCH(QString, clave);
    QFETCH(QString, ventana);
    QFETCH(QString, titulo);
    QFETCH(QString, nombre);

    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    elegirFila(lista, clave);
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);

    QWidget* abierta = m_menu->gestorVentanas().buscar(ventana);
    QVERIFY(abierta);
    QCOMPARE(abierta->windowTitle(), titulo);
    QCOMPARE(abierta->findChild<QLineEdit*>(QStringLiteral("txt_Nombre"))->text(), nombre);
    // The list stays open, and the shared connection is left closed.
    QCOMPARE(listaAbierta(), lista);
    QVERIFY(!modFunciones::conexion().isOpen());
}

void TestBuscar::dobleClicAbreLaFila()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(lista);
    elegirFila(lista, QStringLiteral("K2"));
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    QWidget* arquitecto = m_menu->gestorVentanas().buscar(QStringLiteral("frmArquitecto"));
    QVERIFY(arquitecto);
    QCOMPARE(arquitecto->findChild<QLineEdit*>(QStringLiteral("txt_NumColegiado"))->text(), QStringLiteral("12"));

    // A double click, even after the Delete button, opens the row it falls on for editing and
    // replaces the open architect window.
    (*m_dialogos)->expectMessage(Button::No, QStringLiteral("ana o'neill"));
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    const int posicion = lista->modelo().posicion(QStringLiteral("K1"));
    const QRect celda = lista->lvw_Resultados->visualRect(lista->lvw_Resultados->model()->index(posicion, 1));
    QTest::mouseClick(lista->lvw_Resultados->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(lista->lvw_Resultados->viewport(), Qt::LeftButton, {}, celda.center());
    QTRY_COMPARE(m_menu->gestorVentanas()
                     .buscar(QStringLiteral("frmArquitecto"))
                     ->findChild<QLineEdit*>(QStringLiteral("txt_Nombre"))
                     ->text(),
                 QStringLiteral("José"));
    QCOMPARE(m_fixtura->contar(QStringLiteral("OTROS")), 10);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
}

void TestBuscar::abrirVentanasPorContrato_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("claveImpreso");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("tipoImpreso");

    QTest::newRow("project") << "mnu_Proyectos"
                             << "K2"
                             << "frmProyecto"
                             << "2"
                             << ""
                             << "Modificar proyecto"
                             << "";
    QTest::newRow("fee invoice from the B1 list") << "mnu_B1"
                                                  << "K2"
                                                  << "frmDatosImpreso_B1_B3_B4"
                                                  << ""
                                                  << "2"
                                                  << "Modificar impreso 'Factura de honorarios profesionales'"
                                                  << "B1";
    QTest::newRow("fee invoice from the B3 list")
        << "mnu_B3"
        << "K2"
        << "frmDatosImpreso_B1_B3_B4"
        << ""
        << "2" << QStringLiteral("Modificar impreso 'Retención a cuenta del I.R.P.F.'") << "B3";
    QTest::newRow("coordinator appointment") << "mnu_CSS"
                                             << "K1"
                                             << "frmDatosImpreso_CSS"
                                             << ""
                                             << "1"
                                             << QStringLiteral("Modificar impreso 'Comunicación de nombramiento de "
                                                               "coordinador de Seg. y Salud'")
                                             << "";
    QTest::newRow("withholding certificate of the practice")
        << "mnu_B4_Propio"
        << "K2"
        << "frmDatosImpreso_B4_Propio"
        << ""
        << "2" << QStringLiteral("Modificar impreso 'Certificado de retenciones a cuenta del I.R.P.F. (propio)'") << "";
    QTest::newRow("site-direction notice")
        << "mnu_ComunicadoDireccionCoordinador"
        << "K1"
        << "frmDatosImpreso_ComunicadoDireccionCoordinador"
        << ""
        << "1" << QStringLiteral("Modificar impreso 'Comunicado dirección y coordinador'") << "";
    QTest::newRow("certificate") << "mnu_Certificado"
                                 << "K1"
                                 << "frmDatosImpreso_Certificado"
                                 << ""
                                 << "1"
                                 << "Modificar certificado"
                                 << "";
}

void TestBuscar::abrirVentanasPorContrato()
{
    QFETCH(QString, accion);
    QFETCH(QString, clave);
    QFETCH(QString, ventana);
    QFETCH(QString, codigo);
    QFETCH(QString, claveImpreso);
    QFETCH(QString, titulo);
    QFETCH(QString, tipoImpreso);

    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    elegirFila(lista, clave);
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    auto* abierta = dynamic_cast<Sustituto*>(m_menu->gestorVentanas().buscar(ventana));
    QVERIFY(abierta);
    QCOMPARE(abierta->contrato.Modo, ModoVentana::Modificar);
    QCOMPARE(abierta->contrato.Codigo, codigo);
    QCOMPARE(abierta->contrato.Clave, claveImpreso);
    QCOMPARE(abierta->contrato.Origen, QString());
    QCOMPARE(abierta->windowTitle(), titulo);
    QCOMPARE(abierta->property("TipoImpreso").toString(), tipoImpreso);
    QCOMPARE(listaAbierta(), lista);
}

void TestBuscar::nuevoCierraLaLista()
{
    // From a real window: the architect window opens empty and the list closes.
    QPointer<frmBuscar> lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    QWidget* arquitecto = m_menu->gestorVentanas().buscar(QStringLiteral("frmArquitecto"));
    QVERIFY(arquitecto);
    QCOMPARE(arquitecto->windowTitle(), QStringLiteral("Nuevo arquitecto"));
    QCOMPARE(arquitecto->findChild<QLineEdit*>(QStringLiteral("txt_Nombre"))->text(), QString());
    QTRY_VERIFY(!lista);

    // An empty impreso list: "Nuevo" needs no row; the fee window learns its kind from the list.
    m_fixtura->ejecutar(QStringLiteral("DELETE FROM datosB1B3B4"));
    lista = abrirLista(QStringLiteral("mnu_B3"));
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    auto* factura
        = dynamic_cast<Sustituto*>(m_menu->gestorVentanas().buscar(QStringLiteral("frmDatosImpreso_B1_B3_B4")));
    QVERIFY(factura);
    QCOMPARE(factura->contrato.Modo, ModoVentana::Alta);
    QCOMPARE(factura->contrato.Clave, QString());
    QCOMPARE(factura->property("TipoImpreso").toString(), QStringLiteral("B3"));
    QCOMPARE(factura->windowTitle(), QStringLiteral("Nuevo impreso 'Retención a cuenta del I.R.P.F.'"));
    QTRY_VERIFY(!lista);

    // The coordinator appointment's new-impreso caption is worded apart.
    lista = abrirLista(QStringLiteral("mnu_CSS"));
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    QCOMPARE(m_menu->gestorVentanas().buscar(QStringLiteral("frmDatosImpreso_CSS"))->windowTitle(),
             QStringLiteral("Nuevo impreso 'Comunicación nombramiento de coordinador de Seg. y Salud'"));
}

void TestBuscar::ventanaQueNoSeCierraNoRecibeOtraClave()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Proyectos"));
    QVERIFY(lista);
    elegirFila(lista, QStringLiteral("K1"));
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    auto* proyecto = dynamic_cast<Sustituto*>(m_menu->gestorVentanas().buscar(QStringLiteral("frmProyecto")));
    QVERIFY(proyecto);
    proyecto->rechazarCierre = true;

    elegirFila(lista, QStringLiteral("K2"));
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    QCOMPARE(m_menu->gestorVentanas().buscar(QStringLiteral("frmProyecto")), proyecto);
    QCOMPARE(proyecto->contrato.Codigo, QStringLiteral("1"));
    QCOMPARE(proyecto->inicios, 1);
    QCOMPARE(proyecto->windowTitle(), QStringLiteral("Modificar proyecto"));
    int proyectos = 0;
    for (const QMdiSubWindow* sub : m_menu->gestorVentanas().area().subWindowList())
        proyectos += !sub->isHidden() && sub->widget()->objectName() == QLatin1String("frmProyecto") ? 1 : 0;
    QCOMPARE(proyectos, 1);

    // The same for a new record: the list stays open too.
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    QCOMPARE(proyecto->contrato.Modo, ModoVentana::Modificar);
    QCOMPARE(listaAbierta(), lista);
    proyecto->rechazarCierre = false;
}

void TestBuscar::ventanaSinRegistrarNoAbreNada()
{
    // The contractor window of this test program has not been wired: nothing opens, nothing fails.
    registroVentanas::registrar(QStringLiteral("frmContratista"), [] { return std::unique_ptr<QWidget>(); });
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Contratistas"));
    QVERIFY(lista);
    elegirFila(lista, QStringLiteral("K8"));
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    QVERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmContratista")));
    QCOMPARE(listaAbierta(), lista);
    QVERIFY((*m_dialogos)->shown().isEmpty());
    integrarProfesionales(*m_menu);
}

void TestBuscar::operacionSinFilas()
{
    m_fixtura->ejecutar(QStringLiteral("DELETE FROM datosA2"));
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_A2"));
    QVERIFY(lista);
    // The buttons are off on an empty list; a forced click meets the row check, which ends the
    // operation before the connection is touched.
    modFunciones::conexion().open(modFunciones::cadenaConexion);
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("No hay ningún registro en la lista"));
    lista->cmd_Modificar->setEnabled(true);
    lista->cmd_Modificar->click();
    QVERIFY(modFunciones::conexion().isOpen());
    // The Delete button searches again afterwards, without reporting the empty result.
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("No hay ningún registro en la lista"));
    lista->cmd_Eliminar->setEnabled(true);
    lista->cmd_Eliminar->click();
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    QCOMPARE((*m_dialogos)->shown().size(), 2);
    QVERIFY(!modFunciones::conexion().isOpen());

    // A filled list without a selected row has nothing to act on either.
    m_fixtura->ejecutar(QStringLiteral("INSERT INTO datosA2 (PRYNOM) VALUES ('Nuevo')"));
    lista->fra_CamposBusqueda->tlb_BotoneraBuscar->actions().first()->trigger();
    QCOMPARE(lista->modelo().numeroFilas(), 1);
    lista->lvw_Resultados->clearSelection();
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("No hay ningún registro en la lista"));
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    QVERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmDatosImpreso_A2")));
    QVERIFY((*m_dialogos)->verifyAllConsumed());
}

void TestBuscar::eliminar_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("pregunta");
    // Counts that must be 0 after the deletion, and counts of rows that must stay.
    QTest::addColumn<QString>("borradas");
    QTest::addColumn<QString>("conservadas");
    QTest::addColumn<int>("cuantasConservadas");

    QTest::newRow("project with its link rows")
        << "mnu_Proyectos"
        << "K1" << QStringLiteral("¿Está seguro de eliminar el proyecto con expediente número 2004/001?")
        << "SELECT (SELECT COUNT(*) FROM Proyectos_A WHERE PryCod = 1) + (SELECT COUNT(*) FROM Arquitectos_Proyecto "
           "WHERE PryCod = 1) + (SELECT COUNT(*) FROM Autores_Proyecto WHERE PryCod = 1) + (SELECT COUNT(*) FROM "
           "Aparejadores_Proyecto WHERE PryCod = 1) + (SELECT COUNT(*) FROM Constructores_Proyecto WHERE PryCod = 1)"
        << "SELECT (SELECT COUNT(*) FROM Arquitectos_Proyecto) + (SELECT COUNT(*) FROM Autores_Proyecto) + (SELECT "
           "COUNT(*) FROM Aparejadores_Proyecto) + (SELECT COUNT(*) FROM Constructores_Proyecto) + (SELECT COUNT(*) "
           "FROM datosA2 WHERE PRYNOM = 'Vivienda unifamiliar')"
        << 5;
    QTest::newRow("architect; the projects naming it keep their copies")
        << "mnu_Arquitectos"
        << "K2" << QStringLiteral("¿Está seguro de eliminar el arquitecto ana o'neill?")
        << "SELECT COUNT(*) FROM OTROS WHERE Codigo_Cli = 2"
        << "SELECT COUNT(*) FROM Arquitectos_Proyecto WHERE Codigo_Arq = 2 AND NumCol = '12'" << 1;
    QTest::newRow("architects' company, whose surname is empty")
        << "mnu_Arquitectos"
        << "K3" << QStringLiteral("¿Está seguro de eliminar el arquitecto Estudio 100% Arquitectura ?")
        << "SELECT COUNT(*) FROM OTROS WHERE Codigo_Cli = 3"
        << "SELECT COUNT(*) FROM OTROS" << 9;
    QTest::newRow("technical architect") << "mnu_Aparejadores"
                                         << "K6"
                                         << QStringLiteral(
                                                "¿Está seguro de eliminar el arquitecto técnico Lucía Núñez?")
                                         << "SELECT COUNT(*) FROM OTROS WHERE Codigo_Cli = 6"
                                         << "SELECT COUNT(*) FROM Aparejadores_Proyecto WHERE Codigo_Apa = 6" << 1;
    QTest::newRow("contractor") << "mnu_Contratistas"
                                << "K9"
                                << QStringLiteral("¿Está seguro de eliminar el contratista Obras García e Hijos?")
                                << "SELECT COUNT(*) FROM OTROS WHERE Codigo_Cli = 9"
                                << "SELECT COUNT(*) FROM OTROS" << 9;
    QTest::newRow("client with its own representative")
        << "mnu_Clientes"
        << "K2" << QStringLiteral("¿Está seguro de eliminar el cliente Empresa S.L. ?")
        << "SELECT (SELECT COUNT(*) FROM CLIENTES WHERE Codigo_Cli = 2) + (SELECT COUNT(*) FROM REPRESENTANTES WHERE "
           "Codigo_Cli = 1)"
        << "SELECT COUNT(*) FROM REPRESENTANTES" << 1;
    QTest::newRow("client sharing its representative with another")
        << "mnu_Clientes"
        << "K5" << QStringLiteral("¿Está seguro de eliminar el cliente Uno Compartido?")
        << "SELECT COUNT(*) FROM CLIENTES WHERE Codigo_Cli = 5"
        << "SELECT COUNT(*) FROM REPRESENTANTES WHERE Codigo_Cli = 2" << 1;
    QTest::newRow("fee invoice with its fee lines")
        << "mnu_B1"
        << "K1" << QStringLiteral("¿Está seguro de eliminar el impreso seleccionado?")
        << "SELECT (SELECT COUNT(*) FROM datosB1B3B4 WHERE Clave = 1) + (SELECT COUNT(*) FROM "
           "Detalle_Factura_Honorarios WHERE Id_Factura = 1)"
        << "SELECT COUNT(*) FROM Detalle_Factura_Honorarios WHERE Id_Factura = 2" << 1;
    QTest::newRow("site-direction notice with its three lists")
        << "mnu_ComunicadoDireccionCoordinador"
        << "K1" << QStringLiteral("¿Está seguro de eliminar el impreso seleccionado?")
        << "SELECT (SELECT COUNT(*) FROM datosCOMUNICADO_DIRECCION_Y_COORDINADOR WHERE Clave = 1) + (SELECT COUNT(*) "
           "FROM DirectoresObra_Impreso WHERE Id_Impreso = 1) + (SELECT COUNT(*) FROM DirectoresDeEjecucion_Impreso "
           "WHERE Id_Impreso = 1) + (SELECT COUNT(*) FROM CoordinadorSS_Impreso WHERE Id_Impreso = 1)"
        << "SELECT (SELECT COUNT(*) FROM DirectoresObra_Impreso) + (SELECT COUNT(*) FROM "
           "DirectoresDeEjecucion_Impreso) + (SELECT COUNT(*) FROM CoordinadorSS_Impreso)"
        << 3;
    QTest::newRow("B2 impreso; the A1 of the same table stays")
        << "mnu_B2"
        << "K2" << QStringLiteral("¿Está seguro de eliminar el impreso seleccionado?")
        << "SELECT COUNT(*) FROM datosA1B2 WHERE Clave = 2"
        << "SELECT COUNT(*) FROM datosA1B2" << 1;
    QTest::newRow("withholding certificate")
        << "mnu_B4_Ajeno"
        << "K1" << QStringLiteral("¿Está seguro de eliminar el impreso seleccionado?")
        << "SELECT COUNT(*) FROM datosB4 WHERE Clave = 1"
        << "SELECT COUNT(*) FROM datosB4" << 1;
}

void TestBuscar::eliminar()
{
    QFETCH(QString, accion);
    QFETCH(QString, clave);
    QFETCH(QString, pregunta);
    QFETCH(QString, borradas);
    QFETCH(QString, conservadas);
    QFETCH(int, cuantasConservadas);

    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    const int antes = lista->modelo().numeroFilas();
    // A search by a field that the deletion clears.
    BarraBusqueda* barra = lista->fra_CamposBusqueda;
    barra->cbo_CampoBusqueda->setCurrentIndex(1);
    barra->msk_ValorBusqueda->setText(lista->modelo().fila(lista->modelo().posicion(clave)).texto(0));
    barra->tlb_BotoneraBuscar->actions().first()->trigger();
    elegirFila(lista, clave);

    (*m_dialogos)->expectMessage(Button::Yes, pregunta);
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("Operación de borrado realizada correctamente"));
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    const auto& mostrados = (*m_dialogos)->shown();
    QCOMPARE(mostrados.size(), 2);
    QCOMPARE(mostrados.at(0).text, pregunta);
    QCOMPARE(mostrados.at(0).title, QStringLiteral("Pregunta"));
    QCOMPARE(mostrados.at(0).icon, Icon::Question);
    QCOMPARE(mostrados.at(0).defaultButton, Button::No);
    QCOMPARE(mostrados.at(1).title, QStringLiteral("Información"));
    QCOMPARE(mostrados.at(1).icon, Icon::Information);

    QCOMPARE(escalar(borradas), 0);
    QCOMPARE(escalar(conservadas), cuantasConservadas);
    // The search was cleared and every remaining row is listed again.
    QCOMPARE(barra->cbo_CampoBusqueda->currentIndex(), -1);
    QCOMPARE(barra->msk_ValorBusqueda->text(), QString());
    QCOMPARE(lista->modelo().numeroFilas(), antes - 1);
    QVERIFY(!lista->modelo().contiene(clave));
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: %1").arg(antes - 1));
    QVERIFY(!modFunciones::conexion().isOpen());
}

void TestBuscar::eliminarRechazado()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Proyectos"));
    QVERIFY(lista);
    BarraBusqueda* barra = lista->fra_CamposBusqueda;
    barra->cbo_CampoBusqueda->setCurrentIndex(3);
    barra->msk_ValorBusqueda->setText(QStringLiteral("a"));
    barra->tlb_BotoneraBuscar->actions().first()->trigger();
    const QStringList antes = clavesDe(lista);
    elegirFila(lista, QStringLiteral("K2"));

    (*m_dialogos)->expectMessage(Button::No, QStringLiteral("2008/010"));
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    QCOMPARE(escalar(QStringLiteral("SELECT COUNT(*) FROM Proyectos_A")), 4);
    QCOMPARE(escalar(QStringLiteral("SELECT COUNT(*) FROM Arquitectos_Proyecto")), 3);
    // The list is searched again with the same field and value.
    QCOMPARE(barra->cbo_CampoBusqueda->currentIndex(), 3);
    QCOMPARE(barra->msk_ValorBusqueda->text(), QStringLiteral("a"));
    QCOMPARE(clavesDe(lista), antes);
}

void TestBuscar::eliminarLoYaBorrado()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Proyectos"));
    QVERIFY(lista);
    elegirFila(lista, QStringLiteral("K2"));
    // Another workstation deleted the project meanwhile.
    m_fixtura->ejecutar(QStringLiteral("DELETE FROM Proyectos_A WHERE PryCod = 2"));

    (*m_dialogos)->expectMessage(Button::Yes, QStringLiteral("2008/010"));
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("ya no existe"));
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    for (const platform::ui::Message& mensaje : (*m_dialogos)->shown())
        QVERIFY(!mensaje.text.contains(QLatin1String("correctamente")));
    // Nothing else was deleted, and the list shows what is left.
    QCOMPARE(escalar(QStringLiteral("SELECT COUNT(*) FROM Arquitectos_Proyecto WHERE PryCod = 2")), 1);
    QCOMPARE(clavesDe(lista), (QStringList {"K4", "K1", "K3"}));
}

void TestBuscar::busquedaDentroDeUnaTransaccionDeGuardado()
{
    // A person window's save reopens its list before it commits.
    platform::db::Connection& conexion = modFunciones::conexion();
    conexion.open(modFunciones::cadenaConexion);
    {
        platform::db::Transaction transaccion(conexion);
        modFunciones::transaccionAbierta = true;
        conexion.execute(QStringLiteral("INSERT INTO OTROS (Categoria, NumColegiado, Nombre_Cli, Ape_Cli) VALUES "
                                        "('ARQUITECTO', 77, 'Nueva', 'Arquitecta')"));
        frmBuscar* lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
        QVERIFY(lista);
        QCOMPARE(lista->modelo().numeroFilas(), 7);
        QVERIFY(conexion.isOpen());
        QCOMPARE(conexion.transactionDepth(), 1);
        transaccion.commit();
        modFunciones::transaccionAbierta = false;
    }
    conexion.close();
}

void TestBuscar::verListado()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Clientes"));
    QVERIFY(lista);
    // The listing covers the whole table whatever the list shows; the count is the list's.
    lista->fra_CamposBusqueda->cbo_CampoBusqueda->setCurrentIndex(1);
    lista->fra_CamposBusqueda->msk_ValorBusqueda->setText(QStringLiteral("María"));
    lista->fra_CamposBusqueda->tlb_BotoneraBuscar->actions().first()->trigger();
    QCOMPARE(lista->modelo().numeroFilas(), 1);

    lista->tlb_BotoneraExportar->actions().at(0)->trigger();
    frmVisorCrystal* vista = frmVisorCrystal::abierto();
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), QStringLiteral("Listado de clientes"));
    QVERIFY(modInformes::informeActual());
    const QString paginas = modInformes::informeActual()->render().dump();
    for (const char* cliente : {"María", "Empresa S.L.", "O'Brien", "Compartido"})
        QVERIFY2(paginas.contains(QString::fromUtf8(cliente)), cliente);
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 1"));
}

void TestBuscar::exportarExcel()
{
    QTemporaryDir exportacion;
    escribirIni("[EXPORTACION]\r\nrutaExcel=" + QFile::encodeName(exportacion.path()) + "/\r\n");
    plantillasExcel::escribirPlantillas(m_fixtura->carpeta().filePath(QStringLiteral("Excel")));
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(lista);

    (*m_dialogos)->expectOpenDocument(platform::ui::DocumentOpened, QStringLiteral("ListadoDeArquitectos.xlsx"));
    lista->tlb_BotoneraExportar->actions().at(1)->trigger();
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    const QString libro = QDir(exportacion.path()).filePath(QStringLiteral("ListadoDeArquitectos.xlsx"));
    QVERIFY(QFile::exists(libro));
    const QString hoja = hojaDelLibro(libro);
    // Every architect, persons and companies alike.
    for (const char* arquitecto : {"MUÑOZ García", "Estudio 100% Arquitectura", "Pérez_López", "Álvarez"})
        QVERIFY2(hoja.contains(QString::fromUtf8(arquitecto)), arquitecto);
    QVERIFY(!hoja.contains(QStringLiteral("Núñez")));
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 6"));
}

void TestBuscar::exportarPdf_data()
{
    QTest::addColumn<bool>("conSeparador");
    QTest::newRow("folder stored with its closing separator") << true;
    QTest::newRow("folder stored without it: the file still goes inside") << false;
}

void TestBuscar::exportarPdf()
{
    QFETCH(bool, conSeparador);
    QTemporaryDir exportacion;
    escribirIni("[EXPORTACION]\r\nrutaPdf=" + QFile::encodeName(exportacion.path()) + (conSeparador ? "/" : "")
                + "\r\n");
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Aparejadores"));
    QVERIFY(lista);

    (*m_dialogos)->expectMessage(Button::No, QStringLiteral("¿Desea abrir el documento creado?"));
    lista->tlb_BotoneraExportar->actions().at(2)->trigger();
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    // No preview is shown for a PDF file.
    QVERIFY(!frmVisorCrystal::abierto());
    const QString pdf = QDir(exportacion.path()).filePath(QStringLiteral("ListadoDeArquitectosTecnicos.pdf"));
    QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 2"));

    const testsupport::TextoPdf lectura = testsupport::leerTextoPdf(pdf);
    QVERIFY2(lectura.leido, qPrintable(lectura.error));
    const QString& texto = lectura.texto;
    for (const char* aparejador : {"Lucía", "Núñez", "Óscar", "Martín"})
        QVERIFY2(texto.contains(QString::fromUtf8(aparejador)), aparejador);
}

void TestBuscar::impresoEnBlanco()
{
    m_fixtura->ejecutar(QStringLiteral("INSERT INTO A2 (PRYNOM) VALUES ('Impreso anterior')"));
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_A2"));
    QVERIFY(lista);
    lista->tlb_BotoneraExportar->actions().at(3)->trigger();
    QCOMPARE(m_fixtura->contar(QStringLiteral("A2")), 0);
    frmVisorCrystal* vista = frmVisorCrystal::abierto();
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), QStringLiteral("Presentación de documentos"));
    QVERIFY(!modInformes::informeActual()->render().dump().contains(QStringLiteral("Impreso anterior")));
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 2"));
    // A blank print stores nothing and asks for no refresh.
    QCOMPARE(m_fixtura->contar(QStringLiteral("datosA2")), 2);
    QCOMPARE(lista->Actualizar, false);
    QVERIFY(!modFunciones::conexion().isOpen());
}

void TestBuscar::impresoEnBlancoComunicado()
{
    m_fixtura->ejecutar(
        QStringLiteral("INSERT INTO COMUNICADO_DIRECCION_Y_COORDINADOR (PRYNOM) VALUES ('Comunicado anterior')"));
    m_fixtura->ejecutar(QStringLiteral("INSERT INTO DirectoresObra_Tmp (DIROBRANOM) VALUES ('Anterior')"));
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_ComunicadoDireccionCoordinador"));
    QVERIFY(lista);
    lista->tlb_BotoneraExportar->actions().at(3)->trigger();

    QCOMPARE(m_fixtura->contar(QStringLiteral("COMUNICADO_DIRECCION_Y_COORDINADOR")), 0);
    for (const char* tabla : {"DirectoresObra_Tmp", "DirectoresDeEjecucion_Tmp", "CoordinadoresSS_Tmp"}) {
        QCOMPARE(m_fixtura->contar(QString::fromLatin1(tabla)), 2);
    }
    // Empty text, not Null, in each name column.
    QCOMPARE(escalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM DirectoresObra_Tmp WHERE DIROBRANOM = '') + "
                                    "(SELECT COUNT(*) FROM DirectoresDeEjecucion_Tmp WHERE DIREJECNOM = '') + "
                                    "(SELECT COUNT(*) FROM CoordinadoresSS_Tmp WHERE COORSSNOM = '')")),
             6);
    frmVisorCrystal* vista = frmVisorCrystal::abierto();
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), QStringLiteral("Comunicado Dirección y Coordinador"));
    // Each of the three person lists prints two empty lines.
    const QString paginas = modInformes::informeActual()->render().dump();
    for (const char* linea : {"Director de obra:", "Director de ejecución:", "Coordinador:"})
        QCOMPARE(paginas.count(QString::fromUtf8(linea)), 2);
}

void TestBuscar::impresoEnBlancoFallidoNoVaciaNada()
{
    m_fixtura->ejecutar(
        QStringLiteral("INSERT INTO COMUNICADO_DIRECCION_Y_COORDINADOR (PRYNOM) VALUES ('Comunicado anterior')"));
    m_fixtura->ejecutar(QStringLiteral("INSERT INTO DirectoresObra_Tmp (DIROBRANOM) VALUES ('Anterior')"));
    // The last person table cannot be written: everything emptied before it comes back.
    m_fixtura->ejecutar(QStringLiteral("DROP TABLE CoordinadoresSS_Tmp"));
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_ComunicadoDireccionCoordinador"));
    QVERIFY(lista);

    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("CoordinadoresSS_Tmp"));
    (*m_dialogos)
        ->expectMessage(Button::Ok,
                        QStringLiteral("La operación no se ha podido realizar correctamente.\n"
                                       "Por favor, inténtelo de nuevo"));
    lista->tlb_BotoneraExportar->actions().at(3)->trigger();
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    QCOMPARE(m_fixtura->contar(QStringLiteral("COMUNICADO_DIRECCION_Y_COORDINADOR")), 1);
    QCOMPARE(m_fixtura->contar(QStringLiteral("DirectoresObra_Tmp")), 1);
    QCOMPARE(m_fixtura->contar(QStringLiteral("DirectoresDeEjecucion_Tmp")), 0);
    QVERIFY(!frmVisorCrystal::abierto());
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 2"));
    QVERIFY(!modFunciones::conexion().isOpen());
    QFile log(m_fixtura->carpeta().filePath(QStringLiteral("Logs/Log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Procedimiento: generarImpresoEnBlanco")));
}

void TestBuscar::impresoEnBlancoA3()
{
    // The blank A3 empties its print table and prints the fixed form.
    m_fixtura->ejecutar(QStringLiteral("INSERT INTO A3 (PRYNOM) VALUES ('Impreso anterior')"));
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_A3"));
    QVERIFY(lista);
    QVERIFY(botonHabilitado(lista, 4));
    lista->tlb_BotoneraExportar->actions().at(3)->trigger();
    QCOMPARE(m_fixtura->contar(QStringLiteral("A3")), 0);
    frmVisorCrystal* vista = frmVisorCrystal::abierto();
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), QStringLiteral("Costes de referencia. CR."));
    QVERIFY(modInformes::informeActual()->render().dump().contains(QStringLiteral("COSTES DE REFERENCIA")));

    // A record list has no blank impreso at all.
    lista = abrirLista(QStringLiteral("mnu_Proyectos"));
    QVERIFY(lista);
    QVERIFY(!botonHabilitado(lista, 4));
}

void TestBuscar::refrescoAlActivarse()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(lista);
    QMdiArea& area = m_menu->gestorVentanas().area();
    QMdiSubWindow* marcoLista = area.activeSubWindow();
    QCOMPARE(marcoLista->widget(), lista);
    m_fixtura->ejecutar(QStringLiteral("INSERT INTO OTROS (Categoria, NumColegiado, Nombre_Cli, Ape_Cli) VALUES "
                                       "('ARQUITECTO', 88, 'Otra', 'Arquitecta')"));

    // Another window becomes active; a record saved there sets the flag by the list's name.
    QTest::mouseClick(lista->cmd_Ayuda, Qt::LeftButton);
    QVERIFY(area.activeSubWindow() != marcoLista);
    m_menu->gestorVentanas().buscar(QStringLiteral("frmBuscar"))->setProperty("Actualizar", true);
    QCOMPARE(lista->modelo().numeroFilas(), 6);

    area.setActiveSubWindow(marcoLista);
    QTRY_COMPARE(lista->modelo().numeroFilas(), 7);
    QCOMPARE(lista->Actualizar, false);

    // Without the flag an activation searches nothing.
    m_fixtura->ejecutar(QStringLiteral("DELETE FROM OTROS WHERE NumColegiado = 88"));
    QTest::mouseClick(lista->cmd_Ayuda, Qt::LeftButton);
    area.setActiveSubWindow(marcoLista);
    QCOMPARE(area.activeSubWindow(), marcoLista);
    QCOMPARE(lista->modelo().numeroFilas(), 7);
}

void TestBuscar::ayuda()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Contratistas"));
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Ayuda, Qt::LeftButton);
    auto* panel = qobject_cast<frmAyudaBuscar*>(m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaBuscar")));
    QVERIFY(panel);
    QCOMPARE(panel->TipoLista, QStringLiteral("CONTRATISTAS"));
}

QTEST_MAIN(TestBuscar)
#include "tst_buscar.moc"
