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

    void entrega_data();
    void entrega();
    void ventanaCerradaNoRecibeNada();
    void marcadas();
    void rechazada();
    void listaVaciaOSinFilaElegida();
    void dobleClic();
    void sinReceptor();
    void claveQueNoEsCodigoSeRegistra();

    void nuevoRegistro_data();
    void nuevoRegistro();
    void altaEntregada_data();
    void altaEntregada();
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
                                     const QString& origen = {}, qint16 indice = 0,
                                     const seleccion::Receptor& receptor = {});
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
                                                        const QString& origen, qint16 indice,
                                                        const seleccion::Receptor& receptor)
{
    return frmBuscarSeleccionar::abrir(m_menu.get(),
                                       {tipoLista, clave, QStringLiteral("Buscar"), origen, indice, receptor});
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

QString fecha(const std::optional<QDate>& dia)
{
    return dia ? dia->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-");
}

QString describir(const seleccion::Proyecto& p)
{
    return QStringLiteral("project %1 '%2' visa %3 end %4")
        .arg(p.codigo)
        .arg(p.titulo, fecha(p.fechaVisado), fecha(p.fechaFinObra));
}

QString describir(const seleccion::Persona& p)
{
    return QStringLiteral("%1 %2 '%3' no. %4 NIF %5")
        .arg(persona::siglas(p.referencia.tipo))
        .arg(p.codigo())
        .arg(p.nombre, p.numero(), p.nif());
}

QString describir(const seleccion::Coste& c)
{
    return QStringLiteral("cost '%1' Ct %2 Cc %3").arg(c.descripcion, c.ct, c.cc);
}

} // namespace

// Stands for the window that asked: what each of its receivers is handed, as text.
class Pide : public QObject
{
public:
    seleccion::Receptor proyecto() { return receptor<seleccion::Proyecto>(); }
    seleccion::Receptor persona() { return receptor<seleccion::Persona>(); }
    seleccion::Receptor coste() { return receptor<seleccion::Coste>(); }
    seleccion::Receptor personas()
    {
        return seleccion::Receptor::con<QList<seleccion::Persona>>(
            this, [this](const QList<seleccion::Persona>& lista) {
                QStringList textos;
                for (const seleccion::Persona& p : lista)
                    textos.append(describir(p));
                recibido.append(textos.join(QStringLiteral(" | ")));
                return respuesta;
            });
    }

    QStringList recibido;
    seleccion::Respuesta respuesta = seleccion::Respuesta::Aceptada;

private:
    template<typename Valor> seleccion::Receptor receptor()
    {
        return seleccion::Receptor::con<Valor>(this, [this](const Valor& valor) {
            recibido.append(describir(valor));
            return respuesta;
        });
    }
};

void TestBuscarSeleccionar::entrega_data()
{
    QTest::addColumn<QString>("tipoLista");
    QTest::addColumn<QString>("fila");
    QTest::addColumn<QString>("recibido");

    QTest::newRow("project with both dates") << "PROYECTOS_A"
                                             << "K2"
                                             << "project 2 'Reforma de ÁTICO' visa 31/01/2008 end 05/03/2008";
    QTest::newRow("project with its visa date only") << "PROYECTOS_A"
                                                     << "K1"
                                                     << "project 1 'Vivienda unifamiliar' visa 05/03/2004 end -";
    QTest::newRow("project without dates") << "PROYECTOS_A"
                                           << "K3"
                                           << "project 3 'Nave 50% industrial' visa - end -";
    QTest::newRow("architect") << "ARQUITECTOS"
                               << "K1"
                               << "AR 1 'José MUÑOZ García' no. 123 NIF 12345678Z";
    QTest::newRow("company, no trailing blank") << "ARQUITECTOS"
                                                << "K3"
                                                << "AR 3 'Estudio 100% Arquitectura' no. 45 NIF B12345674";
    QTest::newRow("hostile name as it stands") << "ARQUITECTOS"
                                               << "K5"
                                               << "AR 5 'Robert'); DROP TABLE OTROS;-- Tables' no. 99 NIF 22222222J";
    QTest::newRow("settings person") << "ARQUITECTOS_SIMPLE"
                                     << "K2"
                                     << "AR 2 'ana o'neill' no. 12 NIF X1234567L";
    QTest::newRow("coordinator") << "COORDINADOR_SS"
                                 << "K1"
                                 << "AR 1 'José MUÑOZ García' no. 123 NIF 12345678Z";
    QTest::newRow("technical architect") << "APAREJADORES"
                                         << "K6"
                                         << "AT 6 'Lucía Núñez' no. 300 NIF 33333333P";
    QTest::newRow("contractor") << "CONTRATISTAS"
                                << "K9"
                                << "CO 9 'Obras García e Hijos' no.  NIF B88888888";
    QTest::newRow("client") << "CLIENTES"
                            << "K1"
                            << "CL 1 'María Muñoz' no.  NIF 44444444A";
    QTest::newRow("client without surname") << "CLIENTES"
                                            << "K3"
                                            << "CL 3 'Pedro' no.  NIF 123456";
    QTest::newRow("reference cost") << "COSTES"
                                    << "KC1"
                                    << "cost 'Unifamiliar aislada' Ct 1,50 Cc 1,25";
    QTest::newRow("cost without Cc") << "COSTES"
                                     << "KC2"
                                     << "cost 'Nave' Ct 0,80 Cc ";
    QTest::newRow("cost with thousands") << "COSTES"
                                         << "KC10"
                                         << "cost 'Local_comercial' Ct 1.234,50 Cc 1,00";
}

void TestBuscarSeleccionar::entrega()
{
    QFETCH(QString, tipoLista);
    QFETCH(QString, fila);
    QFETCH(QString, recibido);

    ScopedDialogs dialogos;
    Pide pide;
    const seleccion::Receptor receptor = tipoLista == QLatin1String("PROYECTOS_A") ? pide.proyecto()
        : tipoLista == QLatin1String("COSTES")                                     ? pide.coste()
                                                                                   : pide.persona();
    frmBuscarSeleccionar* lista = abrirLista(tipoLista, QStringLiteral("SELECCIONAR"), {}, 0, receptor);
    elegir(lista, fila);
    lista->cmd_Seleccionar->click();

    QCOMPARE(pide.recibido, QStringList {recibido});
    QVERIFY(!abierta());
    QVERIFY(!modFunciones::conexion().isOpen());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::ventanaCerradaNoRecibeNada()
{
    ScopedDialogs dialogos;
    auto pide = std::make_unique<Pide>();
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A2"),
                                             {}, 0, pide->proyecto());
    pide.reset();
    elegir(lista, QStringLiteral("K1"));
    lista->cmd_Seleccionar->click();
    // Nothing is handed anywhere, and the pick list has nothing more to serve.
    QVERIFY(!abierta());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::marcadas()
{
    // The ticked rows in the order of the list, whatever the order they were ticked in.
    Pide pide;
    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("ARQUITECTOS_AUTORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                     QStringLiteral("FRMPROYECTO_AUTOR"), 0, pide.personas());
    QVERIFY(lista->conCasillas());
    lista->modelo().marcar(lista->modelo().posicion(QStringLiteral("K1")), true);
    lista->modelo().marcar(lista->modelo().posicion(QStringLiteral("K1")), false);
    lista->modelo().marcar(lista->modelo().posicion(QStringLiteral("K2")), true);
    lista->modelo().marcar(lista->modelo().posicion(QStringLiteral("K10")), true);
    // A selected row that is not ticked is not handed back.
    elegir(lista, QStringLiteral("K3"));
    lista->cmd_Seleccionar->click();
    QCOMPARE(pide.recibido.takeLast(),
             QStringLiteral("AR 10 'Ángel Álvarez' no. 500 NIF 99999999R | AR 2 'ana o'neill' no. 12 NIF X1234567L"));
    QVERIFY(!abierta());

    lista = abrirLista(QStringLiteral("CONTRATISTAS"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                       QStringLiteral("FRMPROYECTO_CONSTRUCTOR"), 0, pide.personas());
    for (const char* clave : {"K9", "K8"})
        lista->modelo().marcar(lista->modelo().posicion(QString::fromLatin1(clave)), true);
    lista->cmd_Seleccionar->click();
    QCOMPARE(pide.recibido.takeLast(),
             QStringLiteral("CO 8 'Construcciones Ñandú' no.  NIF B99999999 | CO 9 'Obras "
                            "García e Hijos' no.  NIF B88888888"));

    // No row ticked hands back nobody.
    lista = abrirLista(QStringLiteral("APAREJADORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                       QStringLiteral("FRMPROYECTO_APAREJADOR"), 0, pide.personas());
    QVERIFY(lista->conCasillas());
    lista->cmd_Seleccionar->click();
    QCOMPARE(pide.recibido, QStringList {QString()});
    QVERIFY(!abierta());
}

void TestBuscarSeleccionar::rechazada()
{
    // A window that refuses the person (already in its list) keeps the pick list open with its
    // selection, for another choice.
    ScopedDialogs dialogos;
    Pide pide;
    pide.respuesta = seleccion::Respuesta::Rechazada;
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("ARQUITECTOS"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                                             QStringLiteral("FRMPROYECTO_ARQUITECTO"), 0, pide.persona());
    elegir(lista, QStringLiteral("K2"));
    lista->cmd_Seleccionar->click();
    QCOMPARE(pide.recibido.size(), 1);
    QCOMPARE(abierta(), lista);
    QCOMPARE(lista->modelo().fila(lista->lvw_Resultados->currentIndex().row()).clave, QStringLiteral("K2"));

    pide.respuesta = seleccion::Respuesta::Aceptada;
    elegir(lista, QStringLiteral("K1"));
    lista->cmd_Seleccionar->click();
    QCOMPARE(pide.recibido.size(), 2);
    QVERIFY(!abierta());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::listaVaciaOSinFilaElegida()
{
    ScopedDialogs dialogos;
    Pide pide;
    // A filled list with no row chosen is treated like an empty one.
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A2"),
                                             {}, 0, pide.proyecto());
    dialogos->expectMessage(Button::Ok, QStringLiteral("No hay ningún registro en la lista"));
    lista->cmd_Seleccionar->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QVERIFY(pide.recibido.isEmpty());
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
    Pide pide;
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A5"),
                                             {}, 0, pide.proyecto());
    QTreeView* vista = lista->lvw_Resultados;
    const QModelIndex celda = lista->modelo().index(lista->modelo().posicion(QStringLiteral("K4")), 1);
    const QPoint punto = vista->visualRect(celda).center();
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QCOMPARE(pide.recibido, QStringList {QStringLiteral("project 4 'Local' visa 31/12/2012 end -")});
    QVERIFY(!abierta());

    // In the lists with check boxes a double click hands nothing back.
    lista = abrirLista(QStringLiteral("ARQUITECTOS_AUTORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                       QStringLiteral("FRMPROYECTO_AUTOR"), 0, pide.personas());
    const QModelIndex otra = lista->modelo().index(0, 2);
    QTest::mouseClick(lista->lvw_Resultados->viewport(), Qt::LeftButton, {},
                      lista->lvw_Resultados->visualRect(otra).center());
    QTest::mouseDClick(lista->lvw_Resultados->viewport(), Qt::LeftButton, {},
                       lista->lvw_Resultados->visualRect(otra).center());
    QCOMPARE(abierta(), lista);
    QCOMPARE(pide.recibido.size(), 1);
}

void TestBuscarSeleccionar::sinReceptor()
{
    ScopedDialogs dialogos;
    // Opened by no window that takes a choice: nothing is handed anywhere and the list stays open.
    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A2"));
    elegir(lista, QStringLiteral("K1"));
    lista->cmd_Seleccionar->click();
    QCOMPARE(abierta(), lista);
    QVERIFY(!modFunciones::conexion().isOpen());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::claveQueNoEsCodigoSeRegistra()
{
    ScopedDialogs dialogos;
    Pide pide;
    // A row whose key is no code: the error is logged and shown, nothing is handed back, and the
    // pick list stays open.
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A2"),
                                             {}, 0, pide.proyecto());
    lista->modelo().agregarFila({QStringLiteral("Kx"), {QStringLiteral("1"), QStringLiteral("Sin código")}});
    elegir(lista, QStringLiteral("Kx"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: realizarOperacion"));
    lista->cmd_Seleccionar->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(pide.recibido.isEmpty());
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
    QCOMPARE(nueva->contrato.Modo, ModoVentana::Alta);
    QCOMPARE(nueva->contrato.Origen, origen);
    QCOMPARE(nueva->windowTitle(), titulo);
    QCOMPARE(nueva->findChild<QWidget*>(QStringLiteral("Frame2"))->isEnabled(), tipo < 0);
    if (tipo >= 0)
        QVERIFY(nueva->findChild<QRadioButton*>(QStringLiteral("opt_Tipo_%1").arg(tipo))->isChecked());
    // The pick list closes after the New button.
    QVERIFY(!abierta());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::altaEntregada_data()
{
    QTest::addColumn<QString>("tipoLista");
    QTest::addColumn<QString>("receptor");
    QTest::addColumn<QStringList>("recibido");

    const QString nueva = QStringLiteral("CL 20 'Nueva' no.  NIF 1A");
    QTest::newRow("one person to a slot") << "CLIENTES"
                                          << "persona" << QStringList {nueva};
    QTest::newRow("the only one of a window taking ticked people") << "CLIENTES"
                                                                   << "personas" << QStringList {nueva};
    QTest::newRow("a caller that only stores") << "CLIENTES"
                                               << "sin altas" << QStringList {};
    QTest::newRow("the asking window closed meanwhile") << "CLIENTES"
                                                        << "cerrada" << QStringList {};
}

// The record window opened by the New button hands its stored record to the asking window's
// receiver, given to it through the contract.
void TestBuscarSeleccionar::altaEntregada()
{
    QFETCH(QString, tipoLista);
    QFETCH(QString, receptor);
    QFETCH(QStringList, recibido);

    registroVentanas::registrar(QStringLiteral("frmCliente"), [] { return std::make_unique<VentanaAlta>(); });
    auto pide = std::make_unique<Pide>();
    seleccion::Receptor dado = receptor == QLatin1String("personas") ? pide->personas() : pide->persona();
    if (receptor == QLatin1String("sin altas"))
        dado = dado.sinAltas();
    frmBuscarSeleccionar* lista = abrirLista(tipoLista, QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                                             QStringLiteral("FRMPROYECTO_CLIENTE"), 0, dado);
    lista->cmd_Nuevo->click();
    auto* alta = qobject_cast<VentanaAlta*>(m_menu->gestorVentanas().buscar(QStringLiteral("frmCliente")));
    QVERIFY(alta);
    QVERIFY(!abierta());
    QCOMPARE(alta->contrato.receptor.indicado(), receptor != QLatin1String("sin altas"));
    const QPointer<Pide> vigilado = pide.get();
    if (receptor == QLatin1String("cerrada"))
        pide.reset();
    alta->contrato.receptor.entregar(
        seleccion::Persona {{TipoPersona::Cliente, 20}, QStringLiteral("Nueva"), {"Nueva", "", "1A"}});
    QCOMPARE(vigilado ? vigilado->recibido : QStringList(), recibido);
}

void TestBuscarSeleccionar::nuevoAutorDejaLaListaAbierta()
{
    registroVentanas::registrar(QStringLiteral("frmArquitecto"), [] { return std::make_unique<VentanaAlta>(); });
    Pide pide;
    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("ARQUITECTOS_AUTORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                     QStringLiteral("FRMPROYECTO_AUTOR"), 0, pide.personas());
    lista->cmd_Nuevo->click();
    auto* alta = qobject_cast<VentanaAlta*>(m_menu->gestorVentanas().buscar(QStringLiteral("frmArquitecto")));
    QVERIFY(alta);
    QCOMPARE(abierta(), lista);
    QCOMPARE(lista->Tag, QStringLiteral("SELECCIONAR_EN_PROYECTOS"));

    // The saved architect joins the open list, ticked, and goes to the project with the ticked
    // authors.
    alta->contrato.receptor.entregar(seleccion::Persona {
        {TipoPersona::Arquitecto, 11}, QStringLiteral("Nuevo Autor"), {"600", "Nuevo", "Autor", "7Y", "", "", ""}});
    QVERIFY(pide.recibido.isEmpty());
    const FilaLista& nueva = lista->modelo().fila(lista->modelo().posicion(QStringLiteral("K11")));
    QCOMPARE(nueva.textos, (QStringList {"600", "Nuevo", "Autor", "7Y", "", "", ""}));
    QVERIFY(nueva.marcada);
    lista->cmd_Seleccionar->click();
    QCOMPARE(pide.recibido, QStringList {QStringLiteral("AR 11 'Nuevo Autor' no. 600 NIF 7Y")});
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
    // A window that knows the pick list only by name: members as properties, load on show. It gave
    // no receiver, so a choice is handed nowhere and the list stays open.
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
    QCOMPARE(lista->Tag, QStringLiteral("SELECCIONAR_EN_IMPRESO_B4"));
    elegir(lista, QStringLiteral("K4"));
    lista->cmd_Seleccionar->click();
    QCOMPARE(abierta(), lista);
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
