// Every child window of the program, as the user opens it on a laptop's screen (1366 × 768, and
// 1280 × 720 logical pixels: a 1920 × 1080 screen at 150 %) with the sample practice: wholly inside
// the main window's client area, its push buttons in sight without scrolling, its boxes read from
// their start, no caption cut by its control, and the frame's buttons its kind of window has.
#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "database/muestra/muestra.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/frmFiltrarProyectos.h"
#include "lists/modeloLista.h"
#include "lists/salidasListados.h"
#include "platform/ui/dialogservice.h"
#include "shell/frmAyudaSeleccionBD.h"
#include "shell/frmMenu.h"
#include "shell/ventanaPrincipal.h"
#include "tests/support/entornoPrograma.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What the desktop's title bar and border take from a maximised main window's height.
constexpr int BarraTitulo = 30;

// Nobody answers the dialogs of this walk: a question gets No (a window closes without storing),
// anything else the answer of a box closed without a choice; no file, folder or document.
class SinRespuesta final : public platform::ui::UnattendedDialogService
{
public:
    platform::ui::Button message(QWidget*, const platform::ui::Message& mensaje) override
    {
        if (mensaje.buttons == platform::ui::Buttons::YesNo || mensaje.buttons == platform::ui::Buttons::YesNoCancel)
            return platform::ui::Button::No;
        return platform::ui::dismissedAnswer(mensaje.buttons);
    }
};

class ServicioSinRespuesta
{
public:
    ServicioSinRespuesta()
        : m_anterior(platform::ui::installDialogService(std::make_unique<SinRespuesta>()))
    { }
    ~ServicioSinRespuesta() { platform::ui::installDialogService(std::move(m_anterior)); }
    ServicioSinRespuesta(const ServicioSinRespuesta&) = delete;
    ServicioSinRespuesta& operator=(const ServicioSinRespuesta&) = delete;

private:
    std::unique_ptr<platform::ui::DialogService> m_anterior;
};

void esperar()
{
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A caption without its accelerator marks, as drawn.
QString sinAceleradores(QString texto)
{
    return texto.replace(u"&&"_s, u"\x01"_s).remove(u'&').replace(u'\x01', u'&');
}

// What a window showed wrong: one line per fault, named by window and control.
class Defectos
{
public:
    void anotar(const QString& ventana, const QString& control, const QString& defecto)
    {
        m_lineas.append(u"%1 / %2: %3"_s.arg(ventana, control, defecto));
    }
    bool vacio() const
    {
        for (const QString& linea : m_lineas)
            qWarning().noquote() << linea;
        return m_lineas.isEmpty();
    }

private:
    QStringList m_lineas;
};

// The controls of ventana the user sees on its current tabs.
template<typename Control> QList<Control*> visibles(QWidget* ventana)
{
    QList<Control*> vistos;
    for (Control* control : ventana->findChildren<Control*>()) {
        if (control->isVisibleTo(ventana))
            vistos.append(control);
    }
    return vistos;
}

void revisarTextos(QWidget* ventana, const QString& nombre, Defectos& defectos)
{
    for (QLabel* etiqueta : visibles<QLabel>(ventana)) {
        const QString texto = etiqueta->text();
        if (texto.isEmpty() || !etiqueta->pixmap().isNull() || Qt::mightBeRichText(texto))
            continue;
        const QRect sitio = etiqueta->contentsRect();
        const QFontMetrics medida(etiqueta->font());
        if (etiqueta->wordWrap()) {
            if (etiqueta->heightForWidth(etiqueta->width()) > etiqueta->height())
                defectos.anotar(nombre, etiqueta->objectName(), u"\"%1\" needs more height"_s.arg(texto));
            continue;
        }
        const QString dibujado = sinAceleradores(texto);
        for (const QString& linea : dibujado.split(u'\n')) {
            if (medida.horizontalAdvance(linea) > sitio.width())
                defectos.anotar(
                    nombre, etiqueta->objectName(),
                    u"\"%1\" is %2 px wide in %3"_s.arg(linea).arg(medida.horizontalAdvance(linea)).arg(sitio.width()));
        }
    }
    const auto revisarBoton = [&](QAbstractButton* boton) {
        if (!boton->text().isEmpty() && boton->sizeHint().width() > boton->width())
            defectos.anotar(
                nombre, boton->objectName(),
                u"\"%1\" needs %2 px, has %3"_s.arg(boton->text()).arg(boton->sizeHint().width()).arg(boton->width()));
    };
    for (QCheckBox* casilla : visibles<QCheckBox>(ventana))
        revisarBoton(casilla);
    for (QRadioButton* opcion : visibles<QRadioButton>(ventana))
        revisarBoton(opcion);
    for (QHeaderView* cabecera : visibles<QHeaderView>(ventana)) {
        if (cabecera->orientation() != Qt::Horizontal || !cabecera->model())
            continue;
        const int margen = 2 * cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
        const QFontMetrics medida(cabecera->font());
        for (int columna = 0; columna < cabecera->count(); ++columna) {
            if (cabecera->isSectionHidden(columna) || cabecera->sectionSize(columna) == 0)
                continue;
            const QString texto = cabecera->model()->headerData(columna, Qt::Horizontal).toString();
            if (texto.isEmpty())
                continue;
            const int necesario = medida.horizontalAdvance(texto) + margen;
            if (necesario > cabecera->sectionSize(columna))
                defectos.anotar(nombre, cabecera->parentWidget()->objectName(),
                                u"header \"%1\" needs %2 px, has %3"_s.arg(texto).arg(necesario).arg(
                                    cabecera->sectionSize(columna)));
        }
    }
}

void revisarCajas(QWidget* ventana, const QString& nombre, Defectos& defectos)
{
    for (QLineEdit* caja : visibles<QLineEdit>(ventana)) {
        if (caja->isModified() || caja->text().isEmpty())
            continue;
        caja->repaint();
        const int primera = caja->cursorPositionAt(QPoint(caja->contentsRect().left() + 4, caja->height() / 2));
        if (primera != 0)
            defectos.anotar(nombre, caja->objectName(),
                            u"\"%1\" shown from character %2"_s.arg(caja->text()).arg(primera));
    }
}

// Where a control lies in the main window, and the part of it the user sees there: what every
// widget that holds it, up to the client area, leaves of it (a scrolled page shows only what lies
// in its viewport).
QRect enVentanaPrincipal(const QWidget* control)
{
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

QRect parteVisible(const QWidget* control, const QWidget* cliente)
{
    QRect visible = enVentanaPrincipal(control);
    for (const QWidget* padre = control->parentWidget(); padre; padre = padre->parentWidget()) {
        visible &= enVentanaPrincipal(padre);
        if (padre == cliente)
            break;
    }
    return visible;
}

// Every push button of the window, as it opens, lies whole in sight without scrolling.
void revisarBotones(QWidget* ventana, const QString& nombre, const QWidget* cliente, Defectos& defectos)
{
    for (QPushButton* boton : visibles<QPushButton>(ventana)) {
        const QRect entero = enVentanaPrincipal(boton);
        const QRect visto = parteVisible(boton, cliente);
        if (visto != entero)
            defectos.anotar(nombre, boton->objectName(),
                            u"\"%1\" shows %2 × %3 of its %4 × %5"_s.arg(sinAceleradores(boton->text()))
                                .arg(visto.width())
                                .arg(visto.height())
                                .arg(entero.width())
                                .arg(entero.height()));
    }
}

// Every check on one window; each tab of the window is looked at in turn.
void revisar(QMdiSubWindow* marco, const QWidget* cliente, Defectos& defectos)
{
    QWidget* ventana = GestorVentanas::ventanaDe(marco);
    const QString nombre = ventana->objectName();
    const QRect area = cliente->rect();
    revisarBotones(ventana, nombre, cliente, defectos);
    if (!area.contains(marco->geometry())) {
        const QRect lugar = marco->geometry();
        defectos.anotar(nombre, u"frame"_s,
                        u"%1 × %2 at (%3, %4) is not inside the client area of %5 × %6"_s.arg(lugar.width())
                            .arg(lugar.height())
                            .arg(lugar.x())
                            .arg(lugar.y())
                            .arg(area.width())
                            .arg(area.height()));
    }
    revisarCajas(ventana, nombre, defectos);
    const QList<QTabWidget*> pestanas = ventana->findChildren<QTabWidget*>();
    revisarTextos(ventana, nombre, defectos);
    for (QTabWidget* pestana : pestanas) {
        const int actual = pestana->currentIndex();
        for (int indice = 0; indice < pestana->count(); ++indice) {
            if (indice == actual || !pestana->isTabEnabled(indice))
                continue;
            pestana->setCurrentIndex(indice);
            esperar();
            revisarTextos(ventana, nombre + u" ("_s + pestana->tabText(indice) + u")"_s, defectos);
        }
        pestana->setCurrentIndex(actual);
    }
}

} // namespace

class TestVentanasPrograma : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void todasLasVentanas_enterasYLegibles_data();
    void todasLasVentanas_enterasYLegibles();
    void marco_botonesSegunLaVentana_data();
    void marco_botonesSegunLaVentana();
    void primeraEjecucion_sinMaximizarNiMinimizar();

private:
    // A way of opening windows; it calls mirar whenever windows it opened are to be looked at.
    using Mirar = std::function<void()>;
    using Paso = std::function<void(testsupport::EntornoPrograma&, const Mirar& mirar)>;
    // Runs paso, looking at every window open whenever it asks and after it, and notes each
    // window's name in vistas.
    void recorrer(const Paso& paso, Defectos& defectos, QStringList& vistas);
    // Every way the walk opens windows: each menu entry, and from each maintenance list a new
    // record, each stored one and the help; then the windows those open with a button.
    QList<std::pair<QString, Paso>> pasos() const;
    void cerrarTodas();

    std::unique_ptr<testsupport::EntornoPrograma> m_entorno;
};

void TestVentanasPrograma::init()
{
    testsupport::OpcionesEntorno opciones;
    opciones.iniNombraBaseDatos = true;
    opciones.plantillasContratos = true;
    opciones.integrar = integrarSubsistemas;
    opciones.tamano = QSize(1280, 720);
    // The rows first, then the main window.
    opciones.menu = testsupport::OpcionesEntorno::Menu::AlUsarlo;
    m_entorno = std::make_unique<testsupport::EntornoPrograma>(std::move(opciones));
    QVERIFY(m_entorno->esValido());
    m_entorno->ejecutar(muestra::guion());
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"textosLargos.sql"_s));
    QVERIFY(QTest::qWaitForWindowExposed(&m_entorno->menu()));
}

void TestVentanasPrograma::cleanup()
{
    m_entorno.reset();
}

void TestVentanasPrograma::cerrarTodas()
{
    m_entorno->menu().gestorVentanas().cerrarTodas();
    esperar();
}

void TestVentanasPrograma::recorrer(const Paso& paso, Defectos& defectos, QStringList& vistas)
{
    QMdiArea& area = m_entorno->menu().gestorVentanas().area();
    const auto mirar = [&] {
        esperar();
        const QList<QMdiSubWindow*> marcos = area.subWindowList();
        for (QMdiSubWindow* marco : marcos) {
            if (marco->isHidden())
                continue;
            vistas.append(GestorVentanas::ventanaDe(marco)->objectName());
            revisar(marco, area.viewport(), defectos);
        }
    };
    paso(*m_entorno, mirar);
    mirar();
}

namespace {

frmBuscar* lista(testsupport::EntornoPrograma& entorno)
{
    return qobject_cast<frmBuscar*>(entorno.ventana(u"frmBuscar"_s));
}

void primeraFila(VentanaLista& ventana)
{
    if (ventana.modelo().rowCount() > 0)
        ventana.lvw_Resultados->selectionModel()->setCurrentIndex(
            ventana.modelo().index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void pulsar(QWidget* ventana, const QString& boton)
{
    if (!ventana)
        return;
    if (auto* encontrado = ventana->findChild<QAbstractButton*>(boton))
        encontrado->click();
    else if (auto* accion = ventana->findChild<QAction*>(boton))
        accion->trigger();
    else
        qWarning() << "no control" << boton << "in" << ventana->objectName();
}

} // namespace

QList<std::pair<QString, TestVentanasPrograma::Paso>> TestVentanasPrograma::pasos() const
{
    QList<std::pair<QString, Paso>> todos;
    for (QAction* accion : m_entorno->menu().findChildren<QAction*>()) {
        const QString nombre = accion->objectName();
        // Leaving ends the program; the editor is a window of its own, not a child window.
        if (!nombre.startsWith(u"mnu_"_s) || accion->menu() || accion->isSeparator() || nombre == u"mnu_Salir"_s
            || nombre == u"mnu_Editor"_s || !accion->isEnabled())
            continue;
        todos.append({nombre, [accion](testsupport::EntornoPrograma&, const Mirar&) {
                          accion->trigger();
                      }});
        todos.append({nombre + u", Nuevo"_s, [accion](testsupport::EntornoPrograma& entorno, const Mirar&) {
                          accion->trigger();
                          esperar();
                          if (frmBuscar* abierta = lista(entorno))
                              abierta->cmd_Nuevo->click();
                      }});
        todos.append({nombre + u", Modificar"_s, [accion](testsupport::EntornoPrograma& entorno, const Mirar& mirar) {
                          accion->trigger();
                          esperar();
                          QPointer<frmBuscar> abierta = lista(entorno);
                          for (int fila = 0; abierta && fila < abierta->modelo().rowCount(); ++fila) {
                              abierta->lvw_Resultados->selectionModel()->setCurrentIndex(
                                  abierta->modelo().index(fila, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                              abierta->cmd_Modificar->click();
                              mirar();
                              // Every window but the list closes before the next row.
                              for (QMdiSubWindow* marco : entorno.menu().gestorVentanas().area().subWindowList()) {
                                  if (GestorVentanas::ventanaDe(marco) != abierta)
                                      marco->close();
                              }
                              esperar();
                          }
                      }});
        todos.append({nombre + u", Ayuda"_s, [accion](testsupport::EntornoPrograma& entorno, const Mirar&) {
                          accion->trigger();
                          esperar();
                          if (frmBuscar* abierta = lista(entorno))
                              abierta->cmd_Ayuda->click();
                      }});
    }
    const auto desdeMenu = [](const QString& entrada, const std::function<void(testsupport::EntornoPrograma&)>& luego) {
        return [entrada, luego](testsupport::EntornoPrograma& entorno, const Mirar&) {
            testsupport::triggerAction(&entorno.menu(), entrada);
            esperar();
            luego(entorno);
        };
    };
    todos.append({u"project filter"_s, desdeMenu(u"mnu_Proyectos"_s, [](testsupport::EntornoPrograma& entorno) {
                      if (frmBuscar* abierta = lista(entorno))
                          frmFiltrarProyectos::abrir(abierta->salidas(abierta->objectName()), AccionFiltro::VerListado,
                                                     OrigenFiltro::Buscar);
                  })});
    todos.append({u"project window, its client's pick list and the pick list's help"_s,
                  desdeMenu(u"mnu_Proyectos"_s, [](testsupport::EntornoPrograma& entorno) {
                      if (frmBuscar* abierta = lista(entorno)) {
                          primeraFila(*abierta);
                          abierta->cmd_Modificar->click();
                          esperar();
                          pulsar(entorno.ventana(u"frmProyecto"_s), u"img_Buscar_2"_s);
                          esperar();
                          if (auto* seleccion = entorno.seleccion())
                              seleccion->cmd_Ayuda->click();
                      }
                  })});
    todos.append({u"settings, their company cleared and picked again"_s,
                  desdeMenu(u"mnu_Configuracion"_s, [](testsupport::EntornoPrograma& entorno) {
                      QWidget* configuracion = entorno.ventana(u"frmConfiguracion"_s);
                      pulsar(configuracion, u"img_Borrar_4"_s);
                      pulsar(configuracion, u"img_Buscar_4"_s);
                      esperar();
                      entorno.elegir(u"K3"_s);
                  })});
    todos.append(
        {u"reference cost dialog"_s, desdeMenu(u"mnu_Configuracion"_s, [](testsupport::EntornoPrograma& entorno) {
             pulsar(entorno.ventana(u"frmConfiguracion"_s), u"tlb_BotoneraCostes_1"_s);
         })});
    todos.append({u"fee line dialog"_s, desdeMenu(u"mnu_B1"_s, [](testsupport::EntornoPrograma& entorno) {
                      if (frmBuscar* abierta = lista(entorno)) {
                          abierta->cmd_Nuevo->click();
                          esperar();
                          pulsar(entorno.ventana(u"frmDatosImpreso_B1_B3_B4"_s), u"cmd_Anadir"_s);
                      }
                  })});
    todos.append(
        {u"contract document dialog"_s, desdeMenu(u"mnu_Contrato"_s, [](testsupport::EntornoPrograma& entorno) {
             QWidget* contratos = entorno.ventana(u"frmContratos"_s);
             auto* arbol = contratos ? contratos->findChild<QTreeWidget*>(u"tre_1"_s) : nullptr;
             if (!arbol || arbol->topLevelItemCount() == 0)
                 return;
             // A click on a type, as the user makes, enables "Nuevo".
             QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                               arbol->visualItemRect(arbol->topLevelItem(0)).center());
             esperar();
             pulsar(contratos, u"cmd_Nuevo"_s);
         })});
    return todos;
}

void TestVentanasPrograma::todasLasVentanas_enterasYLegibles_data()
{
    // The main window maximised on a laptop's screen, less the desktop's title bar.
    QTest::addColumn<QSize>("principal");
    QTest::newRow("1366 × 768") << QSize(1366, 768 - BarraTitulo);
    QTest::newRow("1280 × 720 logical (1920 × 1080 at 150 %)") << QSize(1280, 720 - BarraTitulo);
}

// Every window the walk opens lies wholly inside the client area of the main window on a laptop's
// screen, shows its push buttons without scrolling, each box from the start of its text and each
// caption, check box and column heading whole.
void TestVentanasPrograma::todasLasVentanas_enterasYLegibles()
{
    QFETCH(QSize, principal);
    m_entorno->menu().resize(principal);
    esperar();
    ServicioSinRespuesta dialogos;
    Defectos defectos;
    QStringList vistas;
    const auto todos = pasos();
    for (const auto& [descripcion, paso] : todos) {
        recorrer(paso, defectos, vistas);
        cerrarTodas();
    }
    for (const char* nombre :
         {"frmBuscar", "frmProyecto", "frmArquitecto", "frmCliente", "frmConfiguracion", "frmDatosImpreso_A2",
          "frmDatosImpreso_CSS", "frmContratos", "frmAddModContrato", "frmCopiaSeguridad", "frmRestaurarCopiaSeguridad",
          "frmFiltrarProyectos", "frmAyudaBuscar", "frmBuscarSeleccionar", "frmAyudaBuscarSeleccionar",
          "frmAddModCosteReferencia", "frmAddModDetalleFacturaHonorarios", "frmAyudaIconos"}) {
        QVERIFY2(vistas.contains(QString::fromLatin1(nombre)), nombre);
    }
    QVERIFY2(defectos.vacio(), "see the warnings above, one per fault");
}

void TestVentanasPrograma::marco_botonesSegunLaVentana_data()
{
    QTest::addColumn<QString>("paso");
    QTest::addColumn<QString>("ventana");
    // Close only (a tool window), or minimise and close; a list also maximises.
    QTest::addColumn<bool>("minimizar");
    QTest::addColumn<bool>("maximizar");
    QTest::newRow("maintenance list") << u"mnu_Arquitectos"_s << u"frmBuscar"_s << true << true;
    QTest::newRow("A4") << u"mnu_A4, Nuevo"_s << u"frmDatosImpreso_A4"_s << true << false;
    QTest::newRow("A5") << u"mnu_A5, Nuevo"_s << u"frmDatosImpreso_A5"_s << true << false;
    QTest::newRow("B2") << u"mnu_B2, Nuevo"_s << u"frmDatosImpreso_B2"_s << true << false;
    QTest::newRow("CSS") << u"mnu_CSS, Nuevo"_s << u"frmDatosImpreso_CSS"_s << true << false;
    QTest::newRow("end of works") << u"mnu_CertificadoFinObra, Modificar"_s << u"frmDatosImpreso_CertificadoFinObra"_s
                                  << true << false;
    QTest::newRow("notice") << u"mnu_ComunicadoDireccionCoordinador, Nuevo"_s
                            << u"frmDatosImpreso_ComunicadoDireccionCoordinador"_s << true << false;
    QTest::newRow("free-text certificate")
        << u"mnu_Certificado, Nuevo"_s << u"frmDatosImpreso_Certificado"_s << true << false;
    QTest::newRow("backup") << u"mnu_RealizarCopia"_s << u"frmCopiaSeguridad"_s << true << false;
    QTest::newRow("restore") << u"mnu_RestaurarCopia"_s << u"frmRestaurarCopiaSeguridad"_s << true << false;
    QTest::newRow("contract tree") << u"mnu_Contrato"_s << u"frmContratos"_s << true << false;
    QTest::newRow("contract document") << u"contract document dialog"_s << u"frmAddModContrato"_s << true << false;
    QTest::newRow("project filter") << u"project filter"_s << u"frmFiltrarProyectos"_s << false << false;
    QTest::newRow("list help") << u"mnu_Arquitectos, Ayuda"_s << u"frmAyudaBuscar"_s << false << false;
    QTest::newRow("project") << u"mnu_Proyectos, Nuevo"_s << u"frmProyecto"_s << true << false;
    QTest::newRow("settings") << u"mnu_Configuracion"_s << u"frmConfiguracion"_s << true << false;
}

// The frame of each window has the buttons its kind of window has; a fixed window keeps its size, the
// project window keeps its size at most.
void TestVentanasPrograma::marco_botonesSegunLaVentana()
{
    QFETCH(QString, paso);
    QFETCH(QString, ventana);
    QFETCH(bool, minimizar);
    QFETCH(bool, maximizar);
    ServicioSinRespuesta dialogos;
    const auto todos = pasos();
    const auto hallado = std::find_if(todos.cbegin(), todos.cend(), [&](const auto& uno) { return uno.first == paso; });
    QVERIFY(hallado != todos.cend());
    // The window's frame as it is seen first, while the way that opens it keeps it open.
    std::optional<Qt::WindowFlags> vistos;
    bool fija = false;
    const auto mirar = [&] {
        esperar();
        QWidget* abierta = m_entorno->ventana(ventana);
        if (vistos || !abierta || !GestorVentanas::marcoDe(abierta))
            return;
        vistos = GestorVentanas::marcoDe(abierta)->windowFlags();
        fija = abierta->minimumSize() == abierta->maximumSize();
    };
    hallado->second(*m_entorno, mirar);
    mirar();
    QVERIFY(vistos);
    const Qt::WindowFlags botones = *vistos;
    // Without customised buttons, a frame has every one of them.
    const auto tiene = [&botones](Qt::WindowType boton) {
        return !botones.testFlag(Qt::CustomizeWindowHint) || botones.testFlag(boton);
    };
    QCOMPARE(tiene(Qt::WindowMaximizeButtonHint), maximizar);
    QCOMPARE(tiene(Qt::WindowMinimizeButtonHint), minimizar);
    QVERIFY(tiene(Qt::WindowCloseButtonHint));
    // The style draws a frame's close button only beside its system menu.
    QVERIFY(tiene(Qt::WindowSystemMenuHint));
    // A window that scrolls its page above its buttons may shrink below its whole size.
    QCOMPARE(fija, !maximizar && ventana != u"frmProyecto"_s);
    cerrarTodas();
}

// The first-run window, a window of its own before the main window exists, is fixed with a title
// bar and its close button only.
void TestVentanasPrograma::primeraEjecucion_sinMaximizarNiMinimizar()
{
    const frmAyudaSeleccionBD ventana(m_entorno->sesion);
    const Qt::WindowFlags botones = ventana.windowFlags();
    QVERIFY(botones.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(botones.testFlag(Qt::WindowTitleHint));
    QVERIFY(!botones.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!botones.testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(ventana.minimumSize(), ventana.maximumSize());
}

QTEST_MAIN(TestVentanasPrograma)
#include "tst_ventanasPrograma.moc"
