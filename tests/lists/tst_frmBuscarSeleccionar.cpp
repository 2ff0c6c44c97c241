#include "base/modFunciones.h"
#include "lists/barraEstadoLista.h"
#include "lists/frmAyudaLista.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/frmFiltrarProyectos.h"
#include "lists/integracion.h"
#include "lists/modeloLista.h"
#include "lists/salidasListados.h"
#include "shell/frmMenu.h"
#include "tests/lists/fixturaListas.h"
#include "tests/lists/ventanasFalsas.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <memory>

using platform::ui::Button;
using testsupport::pulsarTeclas;
using testsupport::ScopedDialogs;
using testsupport::triggerAction;
using ventanasFalsas::VentanaAlta;

// The pick list driven as a user drives it: its set-up per list type, its search bar, its sort,
// its hand-back into stand-ins of the asking windows, its New and Help buttons and its exports.
class TestBuscarSeleccionar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void carga_data();
    void carga();
    void tablaVaciaSinAviso();
    void busqueda_data();
    void busqueda();
    void valorVacioRechazado();
    void sinResultadosAvisaYLasExportacionesVuelven();
    void campoEnBlancoOSuprimirListanTodo();
    void mascaraDeFechaEnProyectos();
    void filtrosDeTeclas_data();
    void filtrosDeTeclas();
    void ordenPorEncabezado();

    void devolucion_data();
    void devolucion();
    void devolucionPorNombreDeVentana();
    void ventanaCerradaNoRecibeNada();
    void autores();
    void aparejadoresYContratistas();
    void duplicados_data();
    void duplicados();
    void listaVaciaOSinFilaElegida();
    void dobleClic();
    void claveSinRama();
    void controlQueFaltaSeRegistra();

    void nuevoRegistro_data();
    void nuevoRegistro();
    void nuevoAutorDejaLaListaAbierta();
    void nuevoSinVentanaRegistrada();

    void ayuda_data();
    void ayuda();
    void ayudaAbiertaConservaSusTextos();
    void abiertaPorNombre();

    void listadoDePersonas();
    void excelDePersonas();
    void excelSinCarpetaNiPlantilla();
    void pdfDePersonas();
    void proyectosPasanPorElFiltro();
    void sinRutinasNoHaceNada();

private:
    frmBuscarSeleccionar* abrirLista(const QString& tipoLista, const QString& clave = QStringLiteral("SELECCIONAR"),
                                     const QString& origen = {}, qint16 indice = 0, QWidget* destino = nullptr);
    static void elegir(frmBuscarSeleccionar* lista, const QString& clave);
    frmBuscarSeleccionar* abierta() const { return frmBuscarSeleccionar::abierta(m_menu.get()); }
    void instalarRutinasFalsas();

    std::unique_ptr<FixturaListas> m_fixtura;
    std::unique_ptr<frmMenu> m_menu;
    salidasListados::Rutinas m_rutinasPrograma;
    QStringList m_llamadas;
};

void TestBuscarSeleccionar::init()
{
    m_fixtura = std::make_unique<FixturaListas>();
    QVERIFY(m_fixtura->valida());
    m_menu = std::make_unique<frmMenu>();
    integrarListas(*m_menu);
    m_rutinasPrograma = salidasListados::rutinas();
    m_menu->resize(1400, 1000);
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
    m_llamadas.clear();
}

void TestBuscarSeleccionar::cleanup()
{
    salidasListados::rutinas() = m_rutinasPrograma;
    m_menu.reset();
    m_fixtura.reset();
}

frmBuscarSeleccionar* TestBuscarSeleccionar::abrirLista(const QString& tipoLista, const QString& clave,
                                                        const QString& origen, qint16 indice, QWidget* destino)
{
    return frmBuscarSeleccionar::abrir(m_menu.get(), {tipoLista, clave, QStringLiteral("Buscar"), origen, indice, {}},
                                       destino);
}

void TestBuscarSeleccionar::elegir(frmBuscarSeleccionar* lista, const QString& clave)
{
    const int posicion = lista->modelo().posicion(clave);
    QVERIFY2(posicion >= 0, qPrintable(clave));
    lista->lvw_Resultados->selectionModel()->setCurrentIndex(
        lista->modelo().index(posicion, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TestBuscarSeleccionar::instalarRutinasFalsas()
{
    using salidasListados::FiltroListado;
    using salidasListados::TipoListado;
    auto& rutinas = salidasListados::rutinas();
    rutinas.verListado = [this](TipoListado tipo, const FiltroListado& filtro, const QString& titulo) {
        m_llamadas.append(QStringLiteral("ver %1 %2 %3").arg(int(tipo)).arg(int(filtro.arquitectos)).arg(titulo));
    };
    rutinas.exportarPdf
        = [this](TipoListado tipo, const FiltroListado& filtro, const QString& titulo, const QString& ruta) {
              m_llamadas.append(
                  QStringLiteral("pdf %1 %2 %3 %4").arg(int(tipo)).arg(int(filtro.arquitectos)).arg(titulo, ruta));
              QFile fichero(ruta);
              QVERIFY(fichero.open(QIODevice::WriteOnly));
          };
    rutinas.escribirExcel
        = [this](const QString& ruta, const QString& clave, const consultasListados::FiltroProyectos&, QWidget*) {
              m_llamadas.append(QStringLiteral("excel %1 %2").arg(ruta, clave));
          };
}

// --- Set-up and search ---------------------------------------------------------------------------

namespace { } // namespace

void TestBuscarSeleccionar::carga_data()
{
    QTest::addColumn<QString>("tipoLista");
    QTest::addColumn<QString>("origen");
    QTest::addColumn<int>("campos");
    QTest::addColumn<int>("columnas");
    QTest::addColumn<int>("filas");
    QTest::addColumn<bool>("casillas");
    QTest::addColumn<bool>("exportar");

    QTest::newRow("projects") << "PROYECTOS_A"
                              << "" << 7 << 7 << 4 << false << true;
    QTest::newRow("architects") << "ARQUITECTOS"
                                << "FRMDATOSIMPRESOB4_PERCEPTOR" << 6 << 7 << 6 << false << true;
    QTest::newRow("persons") << "ARQUITECTOS_SIMPLE"
                             << "" << 6 << 7 << 4 << false << true;
    QTest::newRow("companies") << "ARQUITECTOS_SOCIEDAD"
                               << "" << 6 << 7 << 1 << false << true;
    QTest::newRow("authors, whatever the caller") << "ARQUITECTOS_AUTORES"
                                                  << "" << 6 << 7 << 6 << true << true;
    QTest::newRow("coordinator") << "COORDINADOR_SS"
                                 << "" << 6 << 7 << 6 << false << true;
    QTest::newRow("technical architects of a project") << "APAREJADORES"
                                                       << "frmproyecto_aparejador" << 6 << 7 << 2 << true << true;
    QTest::newRow("technical architects of an impreso")
        << "APAREJADORES"
        << "FRMDATOSIMPRESOCDC_COORDINADOR" << 6 << 7 << 2 << false << true;
    QTest::newRow("contractors of a project") << "CONTRATISTAS"
                                              << "FRMPROYECTO_CONSTRUCTOR" << 5 << 6 << 2 << true << true;
    QTest::newRow("contractors as perceptor") << "CONTRATISTAS"
                                              << "FRMDATOSIMPRESOB4_PROPIO_PERCEPTOR" << 5 << 6 << 2 << false << true;
    QTest::newRow("clients") << "CLIENTES"
                             << "FRMPROYECTO_CLIENTE" << 5 << 6 << 4 << false << true;
    QTest::newRow("reference costs") << "COSTES"
                                     << "FRMDATOSIMPRESOA3_USO_1" << 3 << 5 << 3 << false << false;
}

void TestBuscarSeleccionar::carga()
{
    QFETCH(QString, tipoLista);
    QFETCH(QString, origen);
    QFETCH(int, campos);
    QFETCH(int, columnas);
    QFETCH(int, filas);
    QFETCH(bool, casillas);
    QFETCH(bool, exportar);

    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(tipoLista, QStringLiteral("SELECCIONAR_EN_PROYECTOS"), origen);
    QVERIFY(lista);
    QCOMPARE(abierta(), lista);
    QCOMPARE(lista->windowTitle(), QStringLiteral("Buscar"));
    QCOMPARE(lista->cbo_CampoBusqueda->count(), campos + 1);
    QCOMPARE(lista->cbo_CampoBusqueda->itemText(0), QString());
    QCOMPARE(lista->cbo_CampoBusqueda->currentIndex(), -1);
    QVERIFY(!lista->msk_ValorBusqueda->isEnabled());
    QVERIFY(!lista->lbl_Titulo2->isEnabled());
    QCOMPARE(lista->modelo().columnCount(), columnas);
    QCOMPARE(lista->modelo().numeroFilas(), filas);
    QCOMPARE(lista->conCasillas(), casillas);
    QCOMPARE(lista->modelo().flags(lista->modelo().index(0, 0)).testFlag(Qt::ItemIsUserCheckable), casillas);
    QCOMPARE(lista->sta_1->texto(), BarraEstadoLista::textoCuenta(filas));
    QVERIFY(lista->cmd_Seleccionar->isEnabled());
    for (int boton = 1; boton <= 3; ++boton)
        QCOMPARE(lista->findChild<QAction*>(QStringLiteral("tlb_BotoneraExportar_%1").arg(boton))->isEnabled(),
                 exportar);
    QCOMPARE(lista->findChild<QAction*>(QStringLiteral("tlb_BotoneraExportar_4"))->isEnabled(), !exportar);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::tablaVaciaSinAviso()
{
    m_fixtura->ejecutar(QStringLiteral("DELETE FROM OTROS"));
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("ARQUITECTOS"));
    QCOMPARE(lista->modelo().numeroFilas(), 0);
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 0"));
    QVERIFY(!lista->cmd_Seleccionar->isEnabled());
    QVERIFY(!lista->findChild<QAction*>(QStringLiteral("tlb_BotoneraExportar_1"))->isEnabled());
    // The shared connection is closed again after the search.
    QVERIFY(!modFunciones::conexion().isOpen());

    // The same search asked for by the user says that nothing was found.
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se han encontrado datos que cumplan el criterio de búsqueda"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::busqueda_data()
{
    QTest::addColumn<QString>("tipoLista");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("claves");

    QTest::newRow("surname without capitals") << "ARQUITECTOS" << 3 << "muñoz" << QStringList {"K1"};
    QTest::newRow("apostrophe") << "CLIENTES" << 2 << "O'BRIEN" << QStringList {"K4"};
    QTest::newRow("persons by name") << "ARQUITECTOS_SIMPLE" << 2 << "an" << QStringList {"K2", "K10"};
    QTest::newRow("collegiate number") << "ARQUITECTOS" << 1 << "12" << QStringList {"K2"};
    QTest::newRow("collegiate number typed with letters in a list without filter")
        << "ARQUITECTOS_SOCIEDAD" << 1 << "4x5" << QStringList();
}

void TestBuscarSeleccionar::busqueda()
{
    QFETCH(QString, tipoLista);
    QFETCH(int, campo);
    QFETCH(QString, valor);
    QFETCH(QStringList, claves);

    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(tipoLista);
    lista->cbo_CampoBusqueda->setCurrentIndex(campo);
    QVERIFY(lista->msk_ValorBusqueda->isEnabled());
    lista->msk_ValorBusqueda->setText(valor);
    if (claves.isEmpty())
        dialogos->expectMessage(Button::Ok, QStringLiteral("No se han encontrado datos"));
    // Enter in the value box searches as the search button does.
    QTest::keyClick(lista->msk_ValorBusqueda, Qt::Key_Return);
    QStringList halladas;
    for (int i = 0; i < lista->modelo().numeroFilas(); ++i)
        halladas.append(lista->modelo().fila(i).clave);
    QCOMPARE(halladas, claves);
    QCOMPARE(lista->sta_1->texto(), BarraEstadoLista::textoCuenta(int(claves.size())));
    QCOMPARE(lista->cmd_Seleccionar->isEnabled(), !claves.isEmpty());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::valorVacioRechazado()
{
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("ARQUITECTOS"));
    lista->cbo_CampoBusqueda->setCurrentIndex(2);
    lista->msk_ValorBusqueda->setText(QStringLiteral("   "));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Por favor, inserte el valor a buscar"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QVERIFY(dialogos->verifyAllConsumed());
    // The list is not touched.
    QCOMPARE(lista->modelo().numeroFilas(), 6);
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
}

void TestBuscarSeleccionar::sinResultadosAvisaYLasExportacionesVuelven()
{
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("CLIENTES"));
    QAction* excel = lista->findChild<QAction*>(QStringLiteral("tlb_BotoneraExportar_2"));
    lista->cbo_CampoBusqueda->setCurrentIndex(1);
    lista->msk_ValorBusqueda->setText(QStringLiteral("nadie"));
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se han encontrado datos que cumplan el criterio de búsqueda"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QVERIFY(!lista->cmd_Seleccionar->isEnabled());
    QVERIFY(!excel->isEnabled());

    lista->msk_ValorBusqueda->setText(QStringLiteral("maría"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QCOMPARE(lista->modelo().numeroFilas(), 1);
    QVERIFY(lista->cmd_Seleccionar->isEnabled());
    QVERIFY(excel->isEnabled());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::campoEnBlancoOSuprimirListanTodo()
{
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("ARQUITECTOS"));
    lista->cbo_CampoBusqueda->setCurrentIndex(3);
    lista->msk_ValorBusqueda->setText(QStringLiteral("zzz"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se han encontrado datos"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QCOMPARE(lista->modelo().numeroFilas(), 0);

    // The blank entry lists every row again, without a no-data message.
    lista->cbo_CampoBusqueda->setCurrentIndex(0);
    QCOMPARE(lista->cbo_CampoBusqueda->currentIndex(), -1);
    QCOMPARE(lista->msk_ValorBusqueda->text(), QString());
    QVERIFY(!lista->msk_ValorBusqueda->isEnabled());
    QCOMPARE(lista->modelo().numeroFilas(), 6);

    // So does the Delete key in the field list.
    lista->cbo_CampoBusqueda->setCurrentIndex(3);
    lista->msk_ValorBusqueda->setText(QStringLiteral("zzz"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se han encontrado datos"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QTest::keyClick(lista->cbo_CampoBusqueda, Qt::Key_Delete);
    QCOMPARE(lista->cbo_CampoBusqueda->currentIndex(), -1);
    QVERIFY(!lista->lbl_Titulo2->isEnabled());
    QCOMPARE(lista->msk_ValorBusqueda->text(), QString());
    QCOMPARE(lista->modelo().numeroFilas(), 6);
    QVERIFY(!dialogos->pending());
}

void TestBuscarSeleccionar::mascaraDeFechaEnProyectos()
{
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("PROYECTOS_A"));
    const auto salir = [lista] {
        QFocusEvent perdida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(lista->cbo_CampoBusqueda, &perdida);
    };
    lista->cbo_CampoBusqueda->setCurrentIndex(6);
    salir();
    QCOMPARE(lista->msk_ValorBusqueda->displayText(), QStringLiteral("__/__/____"));
    // A year typed alone leaves the other places as wildcards.
    lista->msk_ValorBusqueda->setCursorPosition(6);
    QTest::keyClicks(lista->msk_ValorBusqueda, QStringLiteral("2008"));
    QCOMPARE(lista->msk_ValorBusqueda->displayText(), QStringLiteral("__/__/2008"));
    QTest::keyClick(lista->msk_ValorBusqueda, Qt::Key_Return);
    QCOMPARE(lista->modelo().numeroFilas(), 1);
    QCOMPARE(lista->modelo().fila(0).clave, QStringLiteral("K2"));

    // Another field drops the mask and the value.
    lista->cbo_CampoBusqueda->setCurrentIndex(2);
    salir();
    QCOMPARE(lista->msk_ValorBusqueda->inputMask(), QString());
    QCOMPARE(lista->msk_ValorBusqueda->displayText(), QString());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::filtrosDeTeclas_data()
{
    QTest::addColumn<QString>("tipoLista");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("queda");

    QTest::newRow("collegiate number keeps digits") << "ARQUITECTOS" << 1 << "1a2-,3"
                                                    << "123";
    QTest::newRow("NIF keeps letters, digits and minus") << "APAREJADORES" << 4 << "b-12 ñ,x"
                                                         << "b-12x";
    QTest::newRow("surnames take blanks and accents") << "ARQUITECTOS" << 3 << "Núñez Pérez"
                                                      << "Núñez Pérez";
    QTest::newRow("expedient number takes the minus sign") << "PROYECTOS_A" << 1 << "-12/a"
                                                           << "-12";
    QTest::newRow("client NIF") << "CLIENTES" << 3 << "B-1 2"
                                << "B-12";
    QTest::newRow("persons list takes any key") << "ARQUITECTOS_SIMPLE" << 1 << "1a"
                                                << "1a";
}

void TestBuscarSeleccionar::filtrosDeTeclas()
{
    QFETCH(QString, tipoLista);
    QFETCH(int, campo);
    QFETCH(QString, tecleado);
    QFETCH(QString, queda);

    frmBuscarSeleccionar* lista = abrirLista(tipoLista);
    lista->cbo_CampoBusqueda->setCurrentIndex(campo);
    pulsarTeclas(lista->msk_ValorBusqueda, tecleado);
    QCOMPARE(lista->msk_ValorBusqueda->text(), queda);
}

void TestBuscarSeleccionar::ordenPorEncabezado()
{
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("ARQUITECTOS"));
    QHeaderView* encabezado = lista->lvw_Resultados->header();
    const auto pulsar = [encabezado](int columna) {
        QTest::mouseClick(encabezado->viewport(), Qt::LeftButton, {},
                          QPoint(encabezado->sectionViewportPosition(columna) + 5, encabezado->height() / 2));
    };
    const auto primera = [lista] {
        return lista->modelo().fila(0).clave;
    };
    pulsar(2);
    QCOMPARE(primera(), QStringLiteral("K5")); // Tables, descending
    pulsar(1);
    QCOMPARE(primera(), QStringLiteral("K2")); // ana, ascending: the direction is shared
    // A later search keeps the order.
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QCOMPARE(primera(), QStringLiteral("K2"));
    QCOMPARE(lista->modelo().fila(5).clave, QStringLiteral("K5")); // Robert'); DROP ...
    QVERIFY(dialogos->verifyAllConsumed());
}

// --- Hand-back ------------------------------------------------------------------------------------

namespace {

// "control=text" pairs.
QMap<QString, QString> pares(const QStringList& lista)
{
    QMap<QString, QString> resultado;
    for (const QString& par : lista) {
        const qsizetype igual = par.indexOf(u'=');
        resultado.insert(par.left(igual), par.mid(igual + 1));
    }
    return resultado;
}

} // namespace

void TestBuscarSeleccionar::devolucion_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("tipoLista");
    QTest::addColumn<QString>("origen");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QStringList>("antes");
    QTest::addColumn<QString>("fila");
    QTest::addColumn<QStringList>("despues");
    QTest::addColumn<QString>("mensaje");

    const auto fila = [](const char* nombre, const char* clave, const char* tipo, const char* origen, int indice,
                         const char* ventana, const QStringList& antes, const char* elegida, const QStringList& despues,
                         const char* mensaje = "") {
        QTest::newRow(nombre) << clave << tipo << origen << indice << ventana << antes << elegida << despues
                              << QString::fromUtf8(mensaje);
    };

    for (const char* impreso : {"A1", "A2", "A5", "B2"}) {
        const QByteArray nombre = QByteArray("project into ") + impreso;
        const QByteArray clave = QByteArray("SELECCIONAR_EN_IMPRESO_") + impreso;
        const QByteArray ventana = QByteArray("frmDatosImpreso_") + impreso;
        fila(nombre.constData(), clave.constData(), "PROYECTOS_A", "", 0, ventana.constData(), {}, "K2",
             {"txt_Proyecto=Reforma de ÁTICO", "txt_CodProyecto=2"});
    }
    fila("project into A3", "SELECCIONAR_EN_IMPRESO_A3", "PROYECTOS_A", "FRMDATOSIMPRESOA3_PROYECTO", 0,
         "frmDatosImpreso_A3", {}, "K3", {"txt_Proyecto=Nave 50% industrial", "txt_CodProyecto=3"});
    fila("project with visa date into A4", "SELECCIONAR_EN_IMPRESO_A4", "PROYECTOS_A", "", 0, "frmDatosImpreso_A4", {},
         "K1", {"txt_Proyecto=Vivienda unifamiliar", "msk_FechaVisado=05/03/2004", "txt_CodProyecto=1"});
    fila("project without visa date empties the A4 date", "SELECCIONAR_EN_IMPRESO_A4", "PROYECTOS_A", "", 0,
         "frmDatosImpreso_A4", {"msk_FechaVisado=01/01/2001"}, "K3",
         {"txt_Proyecto=Nave 50% industrial", "msk_FechaVisado=__/__/____", "txt_CodProyecto=3"});
    fila("project without visa date empties the CSS date", "SELECCIONAR_EN_IMPRESO_CSS", "PROYECTOS_A", "", 0,
         "frmDatosImpreso_CSS", {"msk_FechaVisado=01/01/2001"}, "K3",
         {"txt_Proyecto=Nave 50% industrial", "msk_FechaVisado=__/__/____", "txt_CodProyecto=3"});
    fila("end-of-works date", "SELECCIONAR_EN_IMPRESO_CERTIFICADO", "PROYECTOS_A", "", 0,
         "frmDatosImpreso_CertificadoFinObra", {}, "K2",
         {"txt_Proyecto=Reforma de ÁTICO", "msk_FechaFinObra=05/03/2008", "txt_CodProyecto=2"});
    fila("no end-of-works date keeps the box", "SELECCIONAR_EN_IMPRESO_CERTIFICADO", "PROYECTOS_A", "", 0,
         "frmDatosImpreso_CertificadoFinObra", {"msk_FechaFinObra=07/07/2007"}, "K1",
         {"txt_Proyecto=Vivienda unifamiliar", "txt_CodProyecto=1"});
    fila("reference cost into use row 4", "SELECCIONAR_EN_IMPRESO_A3", "COSTES", "FRMDATOSIMPRESOA3_USO_4", 4,
         "frmDatosImpreso_A3", {"txt_Usos_2=otro uso", "txt_Cr_2=2,0000"}, "KC1",
         {"txt_Usos_3=Unifamiliar aislada", "txt_Ct_3=1,50", "txt_Cc_3=1,25", "txt_Cr_3=1,0000"});
    fila("a Cr already typed stays", "SELECCIONAR_EN_IMPRESO_A3", "COSTES", "", 1, "frmDatosImpreso_A3",
         {"txt_Cr_0=0,9500"}, "KC10", {"txt_Usos_0=Local_comercial", "txt_Ct_0=1.234,50", "txt_Cc_0=1,00"});
    fila("a cost without Cc empties the box", "SELECCIONAR_EN_IMPRESO_A3", "COSTES", "", 6, "frmDatosImpreso_A3",
         {"txt_Cc_5=5,00", "txt_Cr_5=   "}, "KC2",
         {"txt_Usos_5=Nave", "txt_Ct_5=0,80", "txt_Cc_5=", "txt_Cr_5=1,0000"});
    fila("a use row outside 1 to 6 writes nothing", "SELECCIONAR_EN_IMPRESO_A3", "COSTES", "", 7, "frmDatosImpreso_A3",
         {}, "KC1", {});
    fila("fee invoice project", "SELECCIONAR_EN_IMPRESO_B1_B3_B4", "PROYECTOS_A", "FRMDATOSIMPRESOB1B3B4_PROYECTO", 0,
         "frmDatosImpreso_B1_B3_B4", {}, "K4", {"txt_Proyecto=Local", "txt_CodProyecto=4"});
    fila("fee invoice issuer, a company without trailing blank", "SELECCIONAR_EN_IMPRESO_B1_B3_B4", "ARQUITECTOS",
         "FRMDATOSIMPRESOB1B3B4_EMISOR", 0, "frmDatosImpreso_B1_B3_B4", {}, "K3",
         {"txt_Emisor=Estudio 100% Arquitectura", "txt_CodEmisor=3"});
    fila("perceptor", "SELECCIONAR_EN_IMPRESO_B4", "ARQUITECTOS", "FRMDATOSIMPRESOB4_PERCEPTOR", 0,
         "frmDatosImpreso_B4", {}, "K1", {"txt_Perceptor=José MUÑOZ García", "txt_CodPerceptor=1"});
    fila("payer", "SELECCIONAR_EN_IMPRESO_B4", "CLIENTES", "FRMDATOSIMPRESOB4_PAGADOR", 0, "frmDatosImpreso_B4", {},
         "K1", {"txt_Pagador=María Muñoz", "txt_CodPagador=1"});
    fila("own certificate perceptor, a contractor", "SELECCIONAR_EN_IMPRESO_B4_PROPIO", "CONTRATISTAS",
         "FRMDATOSIMPRESOB4_PROPIO_PERCEPTOR", 0, "frmDatosImpreso_B4_Propio", {"txt_TipoPerceptor=CO"}, "K9",
         {"txt_Perceptor=Obras García e Hijos", "txt_CodPerceptor=9"});
    fila("own certificate perceptor, a client without surname", "SELECCIONAR_EN_IMPRESO_B4_PROPIO", "CLIENTES",
         "FRMDATOSIMPRESOB4_PROPIO_PERCEPTOR", 0, "frmDatosImpreso_B4_Propio", {}, "K3",
         {"txt_Perceptor=Pedro", "txt_CodPerceptor=3"});
    fila("own certificate perceptor, a technical architect", "SELECCIONAR_EN_IMPRESO_B4_PROPIO", "APAREJADORES",
         "FRMDATOSIMPRESOB4_PROPIO_PERCEPTOR", 0, "frmDatosImpreso_B4_Propio", {}, "K6",
         {"txt_Perceptor=Lucía Núñez", "txt_CodPerceptor=6"});
    fila("own certificate payer", "SELECCIONAR_EN_IMPRESO_B4_PROPIO", "ARQUITECTOS", "FRMDATOSIMPRESOB4_PROPIO_PAGADOR",
         0, "frmDatosImpreso_B4_Propio", {}, "K2", {"txt_Pagador=ana o'neill", "txt_CodPagador=2"});
    fila("free-text certificate architect", "SELECCIONAR_EN_IMPRESO_CERTIFICADO_ARQ", "ARQUITECTOS",
         "FRMDATOSIMPRESO_CERTIFICADO", 0, "frmDatosImpreso_Certificado", {}, "K5",
         {"txt_NomArq=Robert'); DROP TABLE OTROS;-- Tables", "txt_CodArq=5"});
    fila("site-direction notice project", "SELECCIONAR_EN_IMPRESO_CDC", "PROYECTOS_A", "FRMDATOSIMPRESOCDC_PROYECTO", 0,
         "frmDatosImpreso_ComunicadoDireccionCoordinador", {}, "K4", {"txt_Proyecto=Local", "txt_CodProyecto=4"});
    fila("project coordinator", "SELECCIONAR_EN_PROYECTOS", "COORDINADOR_SS", "FRMPROYECTO_COORDINADOR", 0,
         "frmProyecto", {}, "K1", {"lbl_CodCoordinadorSyS=1", "txt_CoordinadorSyS=José MUÑOZ García"});
    fila("client without representative empties the representative", "SELECCIONAR_EN_PROYECTOS", "CLIENTES",
         "FRMPROYECTO_CLIENTE", 0, "frmProyecto",
         {"lbl_CodRepresentante=7", "lbl_NIFRepresentante=x", "txt_Representante=Antiguo",
          "txt_RepresentacionOstentada=Apoderado"},
         "K1",
         {"lbl_CodCliente=1", "lbl_NIFCliente=44444444A", "txt_Cliente=María Muñoz",
          "lbl_CodRepresentante=", "lbl_NIFRepresentante=", "txt_Representante=", "txt_RepresentacionOstentada="});
    fila("client with representative", "SELECCIONAR_EN_PROYECTOS", "CLIENTES", "FRMPROYECTO_CLIENTE", 0, "frmProyecto",
         {}, "K2",
         {"lbl_CodCliente=2", "lbl_NIFCliente=B11111111", "txt_Cliente=Empresa S.L.", "lbl_CodRepresentante=1",
          "lbl_NIFRepresentante=66666666Q", "txt_Representante=Luis Gómez",
          "txt_RepresentacionOstentada=Administrador"});
    fila("client marked without representative", "SELECCIONAR_EN_PROYECTOS", "CLIENTES", "FRMPROYECTO_CLIENTE", 0,
         "frmProyecto", {"txt_Representante=Antiguo"}, "K3",
         {"lbl_CodCliente=3", "lbl_NIFCliente=123456", "txt_Cliente=Pedro", "txt_Representante="});
    fila("client whose representative is missing keeps the old one", "SELECCIONAR_EN_PROYECTOS", "CLIENTES",
         "FRMPROYECTO_CLIENTE", 0, "frmProyecto", {"txt_Representante=Antiguo", "lbl_CodRepresentante=7"}, "K4",
         {"lbl_CodCliente=4", "lbl_NIFCliente=55512345X", "txt_Cliente=Juan O'Brien"},
         "No se han podido cargar los datos del representante del cliente seleccionado");
    fila("settings architect 2 leaves the contact data", "SELECCIONAR_EN_CONFIGURACION", "ARQUITECTOS_SIMPLE",
         "FRMCONFIGURACION_ARQUITECTO_2", 2, "frmConfiguracion", {}, "K1",
         {"txt_CodArq_2=1", "txt_Arquitecto_2=José MUÑOZ García", "txt_NumColegiado_2=123"});
    fila("settings architect 1 without company gives the contact data", "SELECCIONAR_EN_CONFIGURACION",
         "ARQUITECTOS_SIMPLE", "FRMCONFIGURACION_ARQUITECTO_1", 1, "frmConfiguracion", {"txt_Fax=1"}, "K1",
         {"txt_CodArq_1=1", "txt_Arquitecto_1=José MUÑOZ García", "txt_NumColegiado_1=123",
          "txt_Domicilio=Calle Mayor, 1", "txt_NIF=12345678Z", "txt_CodigoPostal=05001", "txt_Municipio=Ávila",
          "txt_Provincia=ÁVILA", "txt_Telefono=920000001", "txt_Fax=920000002", "txt_Movil=600000001",
          "txt_CorreoElectronico=jose@example.es"});
    fila("settings architect 1 with a company named", "SELECCIONAR_EN_CONFIGURACION", "ARQUITECTOS_SIMPLE",
         "FRMCONFIGURACION_ARQUITECTO_1", 1, "frmConfiguracion", {"txt_Sociedad=Estudio", "txt_Domicilio=Sede"}, "K2",
         {"txt_CodArq_1=2", "txt_Arquitecto_1=ana o'neill", "txt_NumColegiado_1=12"});
    fila("settings company overwrites the contact data, Null as empty", "SELECCIONAR_EN_CONFIGURACION",
         "ARQUITECTOS_SOCIEDAD", "FRMCONFIGURACION_SOCIEDAD_PROFESIONAL", 0, "frmConfiguracion",
         {"txt_Fax=1", "txt_Movil=2"}, "K3",
         {"txt_CodSoc=3", "txt_Sociedad=Estudio 100% Arquitectura", "txt_NumRegistro=45", "txt_Domicilio=Gran Vía 10",
          "txt_NIF=B12345674", "txt_CodigoPostal=28013", "txt_Municipio=Madrid", "txt_Provincia=Madrid",
          "txt_Telefono=910000000", "txt_Fax=", "txt_Movil=", "txt_CorreoElectronico=estudio@example.es"});
    fila("settings slot outside 1 to 4 writes nothing", "SELECCIONAR_EN_CONFIGURACION", "ARQUITECTOS_SIMPLE", "", 5,
         "frmConfiguracion", {}, "K1", {});
}

void TestBuscarSeleccionar::devolucion()
{
    QFETCH(QString, clave);
    QFETCH(QString, tipoLista);
    QFETCH(QString, origen);
    QFETCH(int, indice);
    QFETCH(QString, ventana);
    QFETCH(QStringList, antes);
    QFETCH(QString, fila);
    QFETCH(QStringList, despues);
    QFETCH(QString, mensaje);

    ScopedDialogs dialogos;
    QWidget* destino = ventanasFalsas::abrir(*m_menu, ventana);
    const QMap<QString, QString> previos = pares(antes);
    for (auto it = previos.cbegin(); it != previos.cend(); ++it)
        ventanasFalsas::escribir(destino, it.key(), it.value());
    QMap<QString, QString> esperados;
    for (const QString& control : ventanasFalsas::controlesDe(ventana)) {
        if (!control.startsWith(QLatin1String("lvw_")))
            esperados.insert(control, ventanasFalsas::texto(destino, control));
    }
    esperados.insert(pares(despues));

    frmBuscarSeleccionar* lista = abrirLista(tipoLista, clave, origen, qint16(indice), destino);
    elegir(lista, fila);
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok, mensaje);
    lista->cmd_Seleccionar->click();

    // Every control holds what the branch wrote, and nothing else of the window changed.
    for (auto it = esperados.cbegin(); it != esperados.cend(); ++it)
        QCOMPARE(it.key() + u'=' + ventanasFalsas::texto(destino, it.key()), it.key() + u'=' + it.value());
    QVERIFY(!abierta());
    QVERIFY(!modFunciones::conexion().isOpen());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::devolucionPorNombreDeVentana()
{
    // An opener that gives no destination is served by the open window the selection key names.
    QWidget* destino = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmDatosImpreso_A2"));
    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A2"));
    elegir(lista, QStringLiteral("K1"));
    lista->cmd_Seleccionar->click();
    QCOMPARE(ventanasFalsas::texto(destino, QStringLiteral("txt_CodProyecto")), QStringLiteral("1"));
    QVERIFY(!abierta());
}

void TestBuscarSeleccionar::ventanaCerradaNoRecibeNada()
{
    ScopedDialogs dialogos;
    QPointer<QWidget> destino = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmDatosImpreso_A2"));
    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A2"), {}, 0, destino);
    qobject_cast<QMdiSubWindow*>(destino->parentWidget())->close();
    QTRY_VERIFY(!destino);
    elegir(lista, QStringLiteral("K1"));
    lista->cmd_Seleccionar->click();
    // No window is made to receive it, and the pick list has nothing more to serve.
    QVERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmDatosImpreso_A2")));
    QVERIFY(!abierta());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::autores()
{
    QWidget* proyecto = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmProyecto"));
    ModeloLista& arquitectos = ventanasFalsas::lista(proyecto, QStringLiteral("lvw_Arquitectos"));
    arquitectos.agregarFila({QStringLiteral("K1"), {"José MUÑOZ García", "123", "50,00", "SI"}});
    arquitectos.agregarFila({QStringLiteral("K2"), {"ana o'neill", "12", "25,00", "NO"}});
    arquitectos.agregarFila({QStringLiteral("K3"), {"Estudio 100% Arquitectura", "45", "25,00", "NO"}});
    ventanasFalsas::lista(proyecto, QStringLiteral("lvw_CodigosArquitectos")).agregarFila({"K1", {"1"}});

    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("ARQUITECTOS_AUTORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                     QStringLiteral("FRMPROYECTO_AUTOR"), 0, proyecto);
    // The project window ticks its present authors; the user changes them.
    lista->modelo().marcar(lista->modelo().posicion(QStringLiteral("K1")), true);
    lista->modelo().marcar(lista->modelo().posicion(QStringLiteral("K1")), false);
    lista->modelo().marcar(lista->modelo().posicion(QStringLiteral("K2")), true);
    lista->modelo().marcar(lista->modelo().posicion(QStringLiteral("K10")), true);
    lista->cmd_Seleccionar->click();

    // In the order of the list: Álvarez before o'neill.
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("txt_AutorProyecto")),
             QStringLiteral("Ángel Álvarez, ana o'neill"));
    ModeloLista& codigos = ventanasFalsas::lista(proyecto, QStringLiteral("lvw_CodigosArquitectos"));
    QCOMPARE(codigos.numeroFilas(), 2);
    QCOMPARE(codigos.fila(0).clave, QStringLiteral("K10"));
    QCOMPARE(codigos.fila(0).texto(0), QStringLiteral("10"));
    QCOMPARE(codigos.fila(1).clave, QStringLiteral("K2"));
    // An unticked author stops being one; an author outside the project's architects is not added.
    QCOMPARE(arquitectos.fila(0).texto(3), QStringLiteral("NO"));
    QCOMPARE(arquitectos.fila(1).texto(3), QStringLiteral("SI"));
    QCOMPARE(arquitectos.fila(2).texto(3), QStringLiteral("NO"));
    QCOMPARE(arquitectos.numeroFilas(), 3);
    QVERIFY(!abierta());

    // With no row ticked the project has no authors.
    lista = abrirLista(QStringLiteral("ARQUITECTOS_AUTORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                       QStringLiteral("FRMPROYECTO_AUTOR"), 0, proyecto);
    lista->cmd_Seleccionar->click();
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("txt_AutorProyecto")), QString());
    QCOMPARE(codigos.numeroFilas(), 0);
    QCOMPARE(arquitectos.fila(1).texto(3), QStringLiteral("NO"));
}

void TestBuscarSeleccionar::aparejadoresYContratistas()
{
    QWidget* proyecto = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmProyecto"));
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("APAREJADORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                                             QStringLiteral("FRMPROYECTO_APAREJADOR"), 0, proyecto);
    QVERIFY(lista->conCasillas());
    for (const char* clave : {"K6", "K7"})
        lista->modelo().marcar(lista->modelo().posicion(QString::fromLatin1(clave)), true);
    lista->cmd_Seleccionar->click();
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("lbl_ClaveAparejador")), QStringLiteral("7,6"));
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("lbl_CodAparejador")), QStringLiteral("301,300"));
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("txt_Aparejador")),
             QStringLiteral("Óscar Martín, Lucía Núñez"));

    lista = abrirLista(QStringLiteral("CONTRATISTAS"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                       QStringLiteral("FRMPROYECTO_CONSTRUCTOR"), 0, proyecto);
    for (const char* clave : {"K9", "K8"})
        lista->modelo().marcar(lista->modelo().posicion(QString::fromLatin1(clave)), true);
    lista->cmd_Seleccionar->click();
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("lbl_CodConstructor")), QStringLiteral("8,9"));
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("txt_Constructor")),
             QStringLiteral("Construcciones Ñandú, Obras García e Hijos"));

    // No row ticked empties them.
    lista = abrirLista(QStringLiteral("APAREJADORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                       QStringLiteral("FRMPROYECTO_APAREJADOR"), 0, proyecto);
    lista->cmd_Seleccionar->click();
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("lbl_ClaveAparejador")), QString());
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("txt_Aparejador")), QString());
}

void TestBuscarSeleccionar::duplicados_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("tipoLista");
    QTest::addColumn<QString>("origen");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("listaDestino");
    QTest::addColumn<QString>("presente");
    QTest::addColumn<QString>("fila");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QStringList>("nueva");

    QTest::newRow("architect already in the project, other capitals")
        << "SELECCIONAR_EN_PROYECTOS"
        << "ARQUITECTOS"
        << "FRMPROYECTO_ARQUITECTO"
        << "frmProyecto"
        << "lvw_Arquitectos"
        << "k2"
        << "K2"
        << "El arquitecto seleccionado ya se encuentra incluido en la lista de arquitectos del proyecto"
        << QStringList();
    QTest::newRow("new architect of the project: name, number, no share, not an author")
        << "SELECCIONAR_EN_PROYECTOS"
        << "ARQUITECTOS"
        << "FRMPROYECTO_ARQUITECTO"
        << "frmProyecto"
        << "lvw_Arquitectos"
        << "K2"
        << "K1"
        << "" << QStringList {"José MUÑOZ García", "123", "", "NO"};
    QTest::newRow("works director already there")
        << "SELECCIONAR_EN_IMPRESO_CDC"
        << "ARQUITECTOS"
        << "FRMDATOSIMPRESOCDC_DIRECTOROBRA"
        << "frmDatosImpreso_ComunicadoDireccionCoordinador"
        << "lvw_DirectorObra"
        << "K1"
        << "K1"
        << "El arquitecto seleccionado ya se encuentra incluido en la lista de directores de Obra del impreso"
        << QStringList();
    QTest::newRow("new works director") << "SELECCIONAR_EN_IMPRESO_CDC"
                                        << "ARQUITECTOS"
                                        << "FRMDATOSIMPRESOCDC_DIRECTOROBRA"
                                        << "frmDatosImpreso_ComunicadoDireccionCoordinador"
                                        << "lvw_DirectorObra"
                                        << "K3"
                                        << "K1"
                                        << "" << QStringList {"1", "José MUÑOZ García"};
    QTest::newRow("architect coordinator already there")
        << "SELECCIONAR_EN_IMPRESO_CDC"
        << "ARQUITECTOS"
        << "FRMDATOSIMPRESOCDC_COORDINADOR"
        << "frmDatosImpreso_ComunicadoDireccionCoordinador"
        << "lvw_CoordinadorSS"
        << "K2"
        << "K2"
        << "El arquitecto seleccionado ya se encuentra incluido en la lista de coordinadores de Seguridad y Salud de "
           "obra del impreso"
        << QStringList();
    QTest::newRow("architect coordinator, kind AR") << "SELECCIONAR_EN_IMPRESO_CDC"
                                                    << "ARQUITECTOS"
                                                    << "FRMDATOSIMPRESOCDC_COORDINADOR"
                                                    << "frmDatosImpreso_ComunicadoDireccionCoordinador"
                                                    << "lvw_CoordinadorSS"
                                                    << "K6"
                                                    << "K2"
                                                    << "" << QStringList {"2", "ana o'neill", "AR"};
    QTest::newRow("technical architect coordinator already there")
        << "SELECCIONAR_EN_IMPRESO_CDC"
        << "APAREJADORES"
        << "FRMDATOSIMPRESOCDC_COORDINADOR"
        << "frmDatosImpreso_ComunicadoDireccionCoordinador"
        << "lvw_CoordinadorSS"
        << "K6"
        << "K6"
        << "El arquitecto técnico seleccionado ya se encuentra incluido en la lista de coordinadores de Seguridad y "
           "Salud del impreso"
        << QStringList();
    QTest::newRow("technical architect coordinator, kind AT") << "SELECCIONAR_EN_IMPRESO_CDC"
                                                              << "APAREJADORES"
                                                              << "FRMDATOSIMPRESOCDC_COORDINADOR"
                                                              << "frmDatosImpreso_ComunicadoDireccionCoordinador"
                                                              << "lvw_CoordinadorSS"
                                                              << "K2"
                                                              << "K7"
                                                              << "" << QStringList {"7", "Óscar Martín", "AT"};
    QTest::newRow("execution director already there")
        << "SELECCIONAR_EN_IMPRESO_CDC"
        << "APAREJADORES"
        << "FRMDATOSIMPRESOCDC_DIRECTOREJECUCIONOBRA"
        << "frmDatosImpreso_ComunicadoDireccionCoordinador"
        << "lvw_DirectorEjecucion"
        << "K6"
        << "K6"
        << "El arquitecto técnico seleccionado ya se encuentra incluido en la lista de directores de ejecución de la "
           "Obra del impreso"
        << QStringList();
}

void TestBuscarSeleccionar::duplicados()
{
    QFETCH(QString, clave);
    QFETCH(QString, tipoLista);
    QFETCH(QString, origen);
    QFETCH(QString, ventana);
    QFETCH(QString, listaDestino);
    QFETCH(QString, presente);
    QFETCH(QString, fila);
    QFETCH(QString, mensaje);
    QFETCH(QStringList, nueva);

    ScopedDialogs dialogos;
    QWidget* destino = ventanasFalsas::abrir(*m_menu, ventana);
    ModeloLista& filas = ventanasFalsas::lista(destino, listaDestino);
    filas.agregarFila({presente, {QStringLiteral("presente")}});
    frmBuscarSeleccionar* lista = abrirLista(tipoLista, clave, origen, 0, destino);
    elegir(lista, fila);
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok, mensaje);
    lista->cmd_Seleccionar->click();
    QVERIFY(dialogos->verifyAllConsumed());

    if (nueva.isEmpty()) {
        // Refused: nothing written, the pick list stays open with its selection.
        QCOMPARE(filas.numeroFilas(), 1);
        QCOMPARE(abierta(), lista);
        QCOMPARE(lista->modelo().fila(lista->lvw_Resultados->currentIndex().row()).clave, fila);
        QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
        QCOMPARE(dialogos->shown().last().icon, platform::ui::Icon::Exclamation);
    } else {
        QCOMPARE(filas.numeroFilas(), 2);
        QCOMPARE(filas.fila(1).clave, fila);
        QCOMPARE(filas.fila(1).textos, nueva);
        QVERIFY(!filas.fila(1).marcada);
        QVERIFY(!abierta());
    }
}

void TestBuscarSeleccionar::listaVaciaOSinFilaElegida()
{
    ScopedDialogs dialogos;
    QWidget* destino = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmDatosImpreso_A2"));
    // A filled list with no row chosen is treated like an empty one.
    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A2"), {}, 0, destino);
    dialogos->expectMessage(Button::Ok, QStringLiteral("No hay ningún registro en la lista"));
    lista->cmd_Seleccionar->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QCOMPARE(ventanasFalsas::texto(destino, QStringLiteral("txt_Proyecto")), QString());
    QCOMPARE(abierta(), lista);

    // A search that empties the list leaves nothing to select.
    lista->cbo_CampoBusqueda->setCurrentIndex(2);
    lista->msk_ValorBusqueda->setText(QStringLiteral("nada"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se han encontrado datos"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QVERIFY(!lista->cmd_Seleccionar->isEnabled());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::dobleClic()
{
    QWidget* destino = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmDatosImpreso_A5"));
    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A5"), {}, 0, destino);
    QTreeView* vista = lista->lvw_Resultados;
    const QModelIndex celda = lista->modelo().index(lista->modelo().posicion(QStringLiteral("K4")), 1);
    const QPoint punto = vista->visualRect(celda).center();
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QCOMPARE(ventanasFalsas::texto(destino, QStringLiteral("txt_Proyecto")), QStringLiteral("Local"));
    QVERIFY(!abierta());

    // In the lists with check boxes a double click hands nothing back.
    QWidget* proyecto = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmProyecto"));
    lista = abrirLista(QStringLiteral("ARQUITECTOS_AUTORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                       QStringLiteral("FRMPROYECTO_AUTOR"), 0, proyecto);
    const QModelIndex otra = lista->modelo().index(0, 2);
    QTest::mouseClick(lista->lvw_Resultados->viewport(), Qt::LeftButton, {},
                      lista->lvw_Resultados->visualRect(otra).center());
    QTest::mouseDClick(lista->lvw_Resultados->viewport(), Qt::LeftButton, {},
                       lista->lvw_Resultados->visualRect(otra).center());
    QCOMPARE(abierta(), lista);
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("txt_AutorProyecto")), QString());
}

void TestBuscarSeleccionar::claveSinRama()
{
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_NADA"));
    elegir(lista, QStringLiteral("K1"));
    lista->cmd_Seleccionar->click();
    // Nothing is written anywhere and the pick list stays open.
    QCOMPARE(abierta(), lista);
    QVERIFY(!modFunciones::conexion().isOpen());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::controlQueFaltaSeRegistra()
{
    ScopedDialogs dialogos;
    // A window that lacks a control the branch writes: the error is logged and shown, what was
    // written before stays, and the pick list stays open.
    auto incompleta = std::make_unique<QWidget>();
    incompleta->setObjectName(QStringLiteral("frmDatosImpreso_A2"));
    auto* titulo = new QLineEdit(incompleta.get());
    titulo->setObjectName(QStringLiteral("txt_Proyecto"));
    QWidget* destino = incompleta.get();
    m_menu->gestorVentanas().mostrar(std::move(incompleta));
    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A2"), {}, 0, destino);
    elegir(lista, QStringLiteral("K2"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: realizarOperacion"));
    lista->cmd_Seleccionar->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(dialogos->shown().last().text.contains(QStringLiteral("txt_CodProyecto")));
    QCOMPARE(titulo->text(), QStringLiteral("Reforma de ÁTICO"));
    QCOMPARE(abierta(), lista);
    QFile log(m_fixtura->carpeta().filePath(QStringLiteral("Logs/Log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Formulario: frmBuscarSeleccionar")));
}

// --- New records ----------------------------------------------------------------------------------

void TestBuscarSeleccionar::nuevoRegistro_data()
{
    QTest::addColumn<QString>("tipoLista");
    QTest::addColumn<QString>("origen");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("tipo");

    QTest::newRow("client for a project") << "CLIENTES"
                                          << "FRMPROYECTO_CLIENTE"
                                          << "frmCliente"
                                          << "Nuevo cliente" << -1;
    QTest::newRow("contractor") << "CONTRATISTAS"
                                << "FRMDATOSIMPRESOB4_PROPIO_PERCEPTOR"
                                << "frmContratista"
                                << "Nuevo contratista" << -1;
    QTest::newRow("technical architect") << "APAREJADORES"
                                         << "FRMDATOSIMPRESOCDC_DIRECTOREJECUCIONOBRA"
                                         << "frmAparejador"
                                         << "Nuevo arquitecto técnico" << -1;
    QTest::newRow("coordinator keeps the kind free") << "COORDINADOR_SS"
                                                     << "FRMPROYECTO_COORDINADOR"
                                                     << "frmArquitecto"
                                                     << "Nuevo arquitecto" << -1;
    QTest::newRow("person architect of the settings") << "ARQUITECTOS_SIMPLE"
                                                      << "FRMCONFIGURACION_ARQUITECTO_2"
                                                      << "frmArquitecto"
                                                      << "Nuevo arquitecto" << 0;
    QTest::newRow("company of the settings") << "ARQUITECTOS_SOCIEDAD"
                                             << "FRMCONFIGURACION_SOCIEDAD_PROFESIONAL"
                                             << "frmArquitecto"
                                             << "Nuevo arquitecto" << 1;
    QTest::newRow("reference cost") << "COSTES"
                                    << "FRMDATOSIMPRESOA3_USO_3"
                                    << "frmAddModCosteReferencia"
                                    << "Nuevo coste" << -1;
}

void TestBuscarSeleccionar::nuevoRegistro()
{
    QFETCH(QString, tipoLista);
    QFETCH(QString, origen);
    QFETCH(QString, ventana);
    QFETCH(QString, titulo);
    QFETCH(int, tipo);

    ScopedDialogs dialogos;
    registroVentanas::registrar(ventana, [] { return std::make_unique<VentanaAlta>(); });
    // An open window of that kind is discarded first.
    QPointer<QWidget> anterior = m_menu->gestorVentanas().abrirOActivar<VentanaAlta>(ventana);
    // A new record can be made from an empty list too.
    m_fixtura->ejecutar(QStringLiteral("DELETE FROM CLIENTES"));
    frmBuscarSeleccionar* lista = abrirLista(tipoLista, QStringLiteral("SELECCIONAR_EN_PROYECTOS"), origen);
    lista->cmd_Nuevo->click();

    auto* nueva = qobject_cast<VentanaAlta*>(m_menu->gestorVentanas().buscar(ventana));
    QVERIFY(nueva);
    QVERIFY(nueva != anterior.data());
    QTRY_VERIFY(!anterior);
    QCOMPARE(nueva->iniciada, 1);
    QCOMPARE(nueva->contrato.Modo, QStringLiteral("ALTA"));
    QCOMPARE(nueva->contrato.Origen, origen);
    QCOMPARE(nueva->windowTitle(), titulo);
    QCOMPARE(nueva->findChild<QWidget*>(QStringLiteral("Frame2"))->isEnabled(), tipo < 0);
    if (tipo >= 0)
        QVERIFY(nueva->findChild<QRadioButton*>(QStringLiteral("opt_Tipo_%1").arg(tipo))->isChecked());
    // The pick list closes after the New button.
    QVERIFY(!abierta());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::nuevoAutorDejaLaListaAbierta()
{
    registroVentanas::registrar(QStringLiteral("frmArquitecto"), [] { return std::make_unique<VentanaAlta>(); });
    QWidget* proyecto = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmProyecto"));
    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("ARQUITECTOS_AUTORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                     QStringLiteral("FRMPROYECTO_AUTOR"), 0, proyecto);
    lista->cmd_Nuevo->click();
    QVERIFY(m_menu->gestorVentanas().buscar(QStringLiteral("frmArquitecto")));
    QCOMPARE(abierta(), lista);
    QCOMPARE(lista->Tag, QStringLiteral("SELECCIONAR_EN_PROYECTOS"));

    // The saved architect joins the open list, ticked, and is handed back as an author.
    lista->modelo().agregarFila({QStringLiteral("K11"), {"600", "Nuevo", "Autor"}, true});
    lista->cmd_Seleccionar->click();
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("txt_AutorProyecto")), QStringLiteral("Nuevo Autor"));
}

void TestBuscarSeleccionar::nuevoSinVentanaRegistrada()
{
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A2"),
                                             QStringLiteral("FRMDATOSIMPRESOA2_PROYECTO"));
    lista->cmd_Nuevo->click();
    QVERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmProyecto")));
    QVERIFY(!abierta());
    QVERIFY(dialogos->verifyAllConsumed());
}

// --- Help -----------------------------------------------------------------------------------------

void TestBuscarSeleccionar::ayuda_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("tipoLista");
    QTest::addColumn<QString>("mensaje1");
    QTest::addColumn<QString>("boton4");

    const QString deshabilitado
        = QStringLiteral("En este caso este botón aparece deshabilitado, pues sólo es válido para los impresos.");
    const QString blanco = QStringLiteral("Permite generar la vista previa y posterior impresión de un impreso en "
                                          "blanco del tipo seleccionado.");
    QTest::newRow("authors") << "frmAyudaBuscarSeleccionar"
                             << "ARQUITECTOS_AUTORES"
                             << "En la lista de la pantalla se muestran todos los arquitectos que tenga actualmente "
                                "dados de alta en el programa de forma que se pueda seleccionar el/los deseado/s. Se "
                                "permite la selección múltiple de arquitectos haciendo clic en la casilla situada a la "
                                "izquierda."
                             << deshabilitado;
    QTest::newRow("coordinator shows the architects' texts")
        << "frmAyudaBuscarSeleccionar"
        << "COORDINADOR_SS"
        << "En la lista de la pantalla se muestran todos los arquitectos que tenga actualmente dados de alta en el "
           "programa de forma que se pueda seleccionar el deseado."
        << deshabilitado;
    QTest::newRow("reference costs") << "frmAyudaBuscarSeleccionar"
                                     << "COSTES"
                                     << "En la lista de la pantalla se muestran todos los costes de referencia que "
                                        "tenga actualmente dados de alta en el programa de forma que se pueda "
                                        "seleccionar el coste de referencia deseado."
                                     << deshabilitado;
    QTest::newRow("pick pane has no site-direction notices") << "frmAyudaBuscarSeleccionar"
                                                             << "DATOSCOMUNICADO_DIRECCION_Y_COORDINADOR"
                                                             << ""
                                                             << "";
    QTest::newRow("list type compared in capitals")
        << "frmAyudaBuscar"
        << "proyectos_a"
        << "En la lista de la pantalla se muestran todos los proyectos que tenga actualmente dados de alta en el "
           "programa."
        << deshabilitado;
    QTest::newRow("maintenance pane, stored impresos")
        << "frmAyudaBuscar"
        << "DATOSB4"
        << "En la lista de la pantalla se muestran todos los impresos del tipo seleccionado que tenga actualmente "
           "dados de alta en el programa."
        << blanco;
    QTest::newRow("maintenance pane has no reference costs") << "frmAyudaBuscar"
                                                             << "COSTES"
                                                             << ""
                                                             << "";
}

void TestBuscarSeleccionar::ayuda()
{
    QFETCH(QString, panel);
    QFETCH(QString, tipoLista);
    QFETCH(QString, mensaje1);
    QFETCH(QString, boton4);

    PanelAyudaLista* pane = nullptr;
    if (panel == QLatin1String("frmAyudaBuscar")) {
        pane = frmAyudaBuscar::abrir(m_menu.get(), tipoLista);
    } else {
        frmBuscarSeleccionar* lista = abrirLista(tipoLista);
        lista->cmd_Ayuda->click();
        pane = qobject_cast<PanelAyudaLista*>(m_menu->gestorVentanas().buscar(panel));
    }
    QVERIFY(pane);
    QCOMPARE(pane->windowTitle(), QStringLiteral("Ayuda"));
    QCOMPARE(pane->lbl_Mensaje.at(0)->text(), mensaje1);
    QCOMPARE(pane->lbl_Botonera.at(3)->text(), boton4);
    const bool buscar = panel == QLatin1String("frmAyudaBuscar");
    QCOMPARE(pane->lbl_Mensaje.size(), buscar ? 4 : 3);
    QCOMPARE(pane->img_Ayuda.size(), buscar ? 6 : 5);
    QCOMPARE(pane->lbl_Titulo_1->text(), QStringLiteral("BOTONERA DE OPERACIONES ADICIONALES"));
    QCOMPARE(pane->findChild<QLabel*>(QStringLiteral("lbl_Titulo_2"))->text(), QStringLiteral("BUSCADOR"));
}

void TestBuscarSeleccionar::ayudaAbiertaConservaSusTextos()
{
    frmBuscarSeleccionar* clientes = abrirLista(QStringLiteral("CLIENTES"));
    clientes->cmd_Ayuda->click();
    auto* pane
        = qobject_cast<PanelAyudaLista*>(m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaBuscarSeleccionar")));
    QVERIFY(pane);
    QVERIFY(pane->lbl_Mensaje.at(1)->text().contains(QStringLiteral("el cliente deseado")));
    frmBuscarSeleccionar* proyectos = abrirLista(QStringLiteral("PROYECTOS_A"));
    proyectos->cmd_Ayuda->click();
    QCOMPARE(m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaBuscarSeleccionar")), pane);
    QVERIFY(pane->lbl_Mensaje.at(1)->text().contains(QStringLiteral("el cliente deseado")));
    pane->cmd_Cerrar->click();
    QVERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaBuscarSeleccionar")));
}

void TestBuscarSeleccionar::abiertaPorNombre()
{
    // A window that knows the pick list only by name: members as properties, load on show.
    QWidget* destino = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmDatosImpreso_B4"));
    std::unique_ptr<QWidget> ventana = registroVentanas::crear(QStringLiteral("frmBuscarSeleccionar"));
    QVERIFY(ventana);
    ventana->setObjectName(QStringLiteral("frmBuscarSeleccionar"));
    ventana->setProperty("TipoLista", QStringLiteral("CLIENTES"));
    ventana->setProperty("Origen", QStringLiteral("FRMDATOSIMPRESOB4_PAGADOR"));
    ventana->setProperty("Indice", 0);
    ventana->setProperty("Tag", QStringLiteral("SELECCIONAR_EN_IMPRESO_B4"));
    m_menu->gestorVentanas().mostrar(std::move(ventana));
    frmBuscarSeleccionar* lista = abierta();
    QVERIFY(lista);
    QCOMPARE(lista->modelo().numeroFilas(), 4);
    elegir(lista, QStringLiteral("K4"));
    lista->cmd_Seleccionar->click();
    QCOMPARE(ventanasFalsas::texto(destino, QStringLiteral("txt_Pagador")), QStringLiteral("Juan O'Brien"));
    QCOMPARE(ventanasFalsas::texto(destino, QStringLiteral("txt_CodPagador")), QStringLiteral("4"));
}

// --- Exports --------------------------------------------------------------------------------------

void TestBuscarSeleccionar::listadoDePersonas()
{
    instalarRutinasFalsas();
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("ARQUITECTOS_SIMPLE"));
    lista->sta_1->establecerTexto(QStringLiteral("otra cosa"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_1")));
    QCOMPARE(m_llamadas, QStringList {QStringLiteral("ver 1 1 Listado de arquitectos")});
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 4"));
}

void TestBuscarSeleccionar::excelDePersonas()
{
    instalarRutinasFalsas();
    const QString carpeta = m_fixtura->carpeta().filePath(QStringLiteral("exportados/"));
    QVERIFY(QDir().mkpath(carpeta));
    QVERIFY(modFunciones::escribirIni(modFunciones::claveIni::rutaExcel, carpeta));
    QFile plantilla(m_fixtura->carpeta().filePath(QStringLiteral("Excel/Plantilla_ListadoArquitectos.xlsx")));
    QVERIFY(plantilla.open(QIODevice::WriteOnly));
    plantilla.write("plantilla");
    plantilla.close();

    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("ARQUITECTOS_SOCIEDAD"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_2")));
    // The template is copied first; the pick list fills it with its own list type.
    QFile copia(carpeta + QStringLiteral("ListadoDeArquitectos.xlsx"));
    QVERIFY(copia.open(QIODevice::ReadOnly));
    QCOMPARE(copia.readAll(), QByteArray("plantilla"));
    QCOMPARE(m_llamadas,
             QStringList {QStringLiteral("excel %1 ARQUITECTOS_SOCIEDAD").arg(carpeta + "ListadoDeArquitectos.xlsx")});
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 1"));
}

void TestBuscarSeleccionar::excelSinCarpetaNiPlantilla()
{
    instalarRutinasFalsas();
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("CLIENTES"));
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se ha establecido el directorio en el que se exportará el documento "
                                           "Excel.\nPor favor, selecciónelo en la pantalla de configuración"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_2")));
    QVERIFY(m_llamadas.isEmpty());

    // A template that is missing is logged and shown; nothing else follows.
    QVERIFY(modFunciones::escribirIni(modFunciones::claveIni::rutaExcel, m_fixtura->carpeta().path()));
    lista->sta_1->establecerTexto(QStringLiteral("antes"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: copiarFicheroExcel"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_2")));
    QVERIFY(m_llamadas.isEmpty());
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("antes"));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::pdfDePersonas()
{
    instalarRutinasFalsas();
    ScopedDialogs dialogos;
    const QString carpeta = m_fixtura->carpeta().path();
    QVERIFY(modFunciones::escribirIni(modFunciones::claveIni::rutaPdf, carpeta));
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("CONTRATISTAS"));
    const QString ruta = carpeta + QStringLiteral("ListadoDeContratistas.pdf");

    dialogos->expectMessage(Button::No, QStringLiteral("¿Desea abrir el documento creado?"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_3")));
    QCOMPARE(m_llamadas, QStringList {QStringLiteral("pdf 3 0 Listado de contratistas %1").arg(ruta)});
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 2"));
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Pregunta"));

    // Without a PDF viewer: the count, the explanation, and a log entry that is not shown.
    dialogos->expectMessage(Button::Yes, QStringLiteral("¿Desea abrir el documento creado?"));
    dialogos->expectOpenDocument(platform::ui::DocumentNoProgram, QStringLiteral("ListadoDeContratistas.pdf"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("asegúrese de que tiene instalado un visor de documentos PDF"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_3")));
    QVERIFY(dialogos->verifyAllConsumed());
    QFile log(m_fixtura->carpeta().filePath(QStringLiteral("Logs/Log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    QVERIFY(texto.contains(QStringLiteral("[Error 31]: No se tiene instalado un visor de documentos PDF")));
    QVERIFY(texto.contains(QStringLiteral("Procedimiento: exportarListadoPDF")));
    QVERIFY(QFile::exists(ruta));
}

void TestBuscarSeleccionar::proyectosPasanPorElFiltro()
{
    instalarRutinasFalsas();
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("PROYECTOS_A"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_3")));
    auto* filtro
        = qobject_cast<frmFiltrarProyectos*>(m_menu->gestorVentanas().buscar(QStringLiteral("frmFiltrarProyectos")));
    QVERIFY(filtro);
    QCOMPARE(filtro->Accion, qint16(3));
    QCOMPARE(filtro->Origen, QStringLiteral("FRMBUSCARSELECCIONAR"));
    QVERIFY(m_llamadas.isEmpty());

    // The open filter takes the next action and keeps its entries.
    filtro->opt_Opcion_1->click();
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_1")));
    QCOMPARE(m_menu->gestorVentanas().buscar(QStringLiteral("frmFiltrarProyectos")), filtro);
    QCOMPARE(filtro->Accion, qint16(1));
    QVERIFY(filtro->opt_Opcion_1->isChecked());
}

void TestBuscarSeleccionar::sinRutinasNoHaceNada()
{
    salidasListados::rutinas() = {};
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("PROYECTOS_A"));
    for (int boton = 1; boton <= 3; ++boton)
        QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_%1").arg(boton)));
    QVERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmFiltrarProyectos")));
    frmBuscarSeleccionar* costes = abrirLista(QStringLiteral("COSTES"));
    QVERIFY(triggerAction(costes, QStringLiteral("tlb_BotoneraExportar_4")));
    QVERIFY(dialogos->verifyAllConsumed());
}

QTEST_MAIN(TestBuscarSeleccionar)
#include "tst_frmBuscarSeleccionar.moc"
