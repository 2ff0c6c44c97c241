#include "base/procedimiento.h"
#include "impresos/common/ventanaImpreso.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "platform/ui/maskeddateedit.h"
#include "tests/support/formularios.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/todosLosFormularios.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;
using testsupport::control;
using testsupport::ScopedDialogs;

namespace {

const QString TituloLargo
    = u"EDIFICIO DE 12 VIVIENDAS, LOCALES COMERCIALES Y GARAJES EN LA CALLE MAYOR, ESQUINA A PLAZA DE ESPAÑA"_s;
const QString UsoLargo = u"Viviendas plurifamiliares en manzana cerrada con garaje y trasteros"_s;
const QString LugarLargo = u"San Martín de Montalbán y el Río Tajo, Toledo"_s;

// What the sample practice holds longer than its boxes: project 5's title, the description of the
// reference cost V1, the place of the stored CSS impreso 2 (the stored CSS 1 is of project 5), made
// longer.
const QString ProyectoLargo = u"K5"_s;
constexpr qint32 CssDelProyecto = 1;
constexpr qint32 CssConLugarLargo = 2;

// Each rectangle from widget up to ventana lies inside its parent's: nothing of widget is cut by a
// border. False, with the rectangles in a warning, otherwise.
bool dentroDe(const QWidget* widget, const QWidget* ventana)
{
    for (const QWidget* w = widget; w != ventana; w = w->parentWidget()) {
        const QRect lugar = w->geometry();
        if (!w->parentWidget()->rect().contains(lugar)) {
            qWarning() << w->objectName() << lugar << "is not inside" << w->parentWidget()->objectName()
                       << w->parentWidget()->rect();
            return false;
        }
    }
    return true;
}

// The first character the box shows at its left.
int primeraVisible(QLineEdit* caja)
{
    return caja->cursorPositionAt(QPoint(caja->contentsRect().left() + 4, caja->height() / 2));
}

} // namespace

// Every impreso window as the user sees it: long texts read from their start, the date help whole
// inside its window, the frames' buttons.
class TestVentanasEnPantalla : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cajas_muestranElInicio_data();
    void cajas_muestranElInicio();
    void cajas_loEscritoSigueAlCursor();
    void cajaGuardada_escribirTrasEnfocar_data();
    void cajaGuardada_escribirTrasEnfocar();
    void ayudaFecha_enteraEnSuVentana_data();
    void ayudaFecha_enteraEnSuVentana();
    void marco_sinMaximizar_data();
    void marco_sinMaximizar();
    void ayudaFecha_juntoAlBotonImprimir_data();
    void ayudaFecha_juntoAlBotonImprimir();
    void marcoEjercicio_ajustadoASusCajas_data();
    void marcoEjercicio_ajustadoASusCajas();
    void a4_lugaresYFechasEnColumna();
    void listas_tituloEnteroSiHaySitio_data();
    void listas_tituloEnteroSiHaySitio();

private:
    VentanaImpreso* abrir(const QString& menu, const QString& ventana, qint32 clave = 0);
    bool elegir(VentanaImpreso* ventana, const QString& imagen, const QString& clave);

    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};

void TestVentanasEnPantalla::init()
{
    m_entorno = testsupport::practicaConTodosLosFormularios();
    m_entorno->ejecutar(u"UPDATE datosCOORDINADOR_SEGURIDAD_Y_SALUD SET LUGAR = :Lugar WHERE Clave = :Clave"_s,
                        {{u":Lugar"_s, LugarLargo}, {u":Clave"_s, CssConLugarLargo}});
}

void TestVentanasEnPantalla::cleanup()
{
    m_entorno.reset();
}

VentanaImpreso* TestVentanasEnPantalla::abrir(const QString& menu, const QString& ventana, qint32 clave)
{
    frmBuscar* lista = m_entorno->abrirLista(menu);
    if (!lista)
        return nullptr;
    if (clave == 0) {
        QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    } else {
        if (!testsupport::EntornoFormularios::seleccionarFila(*lista, u"K"_s + QString::number(clave)))
            return nullptr;
        QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    }
    auto* abierta = qobject_cast<VentanaImpreso*>(m_entorno->ventana(ventana));
    if (abierta && !QTest::qWaitForWindowExposed(abierta))
        return nullptr;
    return abierta;
}

bool TestVentanasEnPantalla::elegir(VentanaImpreso* ventana, const QString& imagen, const QString& clave)
{
    auto* boton = control<QToolButton>(ventana, imagen);
    if (!boton)
        return false;
    QTest::mouseClick(boton, Qt::LeftButton);
    return m_entorno->elegir(clave);
}

void TestVentanasEnPantalla::cajas_muestranElInicio_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<qint32>("clave");
    QTest::addColumn<QString>("imagen");
    QTest::addColumn<QString>("elegido");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("texto");
    QTest::newRow("B1, the chosen project") << u"B1"_s << u"frmDatosImpreso_B1_B3_B4"_s << 0 << u"img_Buscar_0"_s
                                            << ProyectoLargo << u"txt_Proyecto"_s << TituloLargo;
    QTest::newRow("CSS, the chosen project") << u"CSS"_s << u"frmDatosImpreso_CSS"_s << 0 << u"img_Buscar"_s
                                             << ProyectoLargo << u"txt_Proyecto"_s << TituloLargo;
    QTest::newRow("CSS, a stored impreso's project") << u"CSS"_s << u"frmDatosImpreso_CSS"_s << CssDelProyecto
                                                     << QString() << QString() << u"txt_Proyecto"_s << TituloLargo;
    QTest::newRow("notice, the chosen project")
        << u"ComunicadoDireccionCoordinador"_s << u"frmDatosImpreso_ComunicadoDireccionCoordinador"_s << 0
        << u"img_Buscar_0"_s << ProyectoLargo << u"txt_Proyecto"_s << TituloLargo;
    QTest::newRow("CSS, a stored impreso's place, which the user may edit")
        << u"CSS"_s << u"frmDatosImpreso_CSS"_s << CssConLugarLargo << QString() << QString() << u"txt_Lugar"_s
        << LugarLargo;
    QTest::newRow("A3, the chosen use") << u"A3"_s << u"frmDatosImpreso_A3"_s << 0 << u"img_Buscar_1"_s << u"KV1"_s
                                        << u"txt_Usos_0"_s << UsoLargo;
}

// A text longer than its box, set by the program, shows its first characters with the caret
// before them.
void TestVentanasEnPantalla::cajas_muestranElInicio()
{
    QFETCH(QString, menu);
    QFETCH(QString, ventana);
    QFETCH(qint32, clave);
    QFETCH(QString, imagen);
    QFETCH(QString, elegido);
    QFETCH(QString, caja);
    QFETCH(QString, texto);
    ScopedDialogs dialogos;
    VentanaImpreso* abierta = abrir(menu, ventana, clave);
    QVERIFY(abierta);
    if (!imagen.isEmpty())
        QVERIFY(elegir(abierta, imagen, elegido));
    auto* mostrada = control<QLineEdit>(abierta, caja);
    QVERIFY(mostrada);
    QCOMPARE(mostrada->text(), texto);
    QVERIFY(!testsupport::showsWhole(mostrada, texto));
    mostrada->repaint();
    QCOMPARE(mostrada->cursorPosition(), 0);
    QCOMPARE(primeraVisible(mostrada), 0);
}

// Typing in a box with the focus leaves the caret after what was typed, the end of the text in view.
void TestVentanasEnPantalla::cajas_loEscritoSigueAlCursor()
{
    ScopedDialogs dialogos;
    VentanaImpreso* abierta = abrir(u"CSS"_s, u"frmDatosImpreso_CSS"_s);
    QVERIFY(abierta);
    QLineEdit* lugar = abierta->pieImpreso()->txt_Lugar;
    lugar->setFocus();
    QTRY_VERIFY(lugar->hasFocus());
    lugar->clear();
    const QString escrito = u"Villanueva de la Sierra del Río Grande y Montes"_s;
    testsupport::pulsarTeclas(lugar, escrito);
    QCOMPARE(lugar->text(), escrito);
    QCOMPARE(lugar->cursorPosition(), escrito.size());
    lugar->repaint();
    QVERIFY(primeraVisible(lugar) > 0);
    QTest::keyClick(lugar, Qt::Key_Home);
    QTest::keyClicks(lugar, u"En "_s);
    QCOMPARE(lugar->text(), u"En "_s + escrito);
    QCOMPARE(lugar->cursorPosition(), 3);
}

void TestVentanasEnPantalla::cajaGuardada_escribirTrasEnfocar_data()
{
    QTest::addColumn<Qt::FocusReason>("razon");
    QTest::addColumn<QString>("escrito");
    QTest::newRow("the focus by the keyboard: what is typed follows the text")
        << Qt::TabFocusReason << LugarLargo + u" Sur"_s;
    QTest::newRow("the focus as the window opens: the same") << Qt::ActiveWindowFocusReason << LugarLargo + u" Sur"_s;
    QTest::newRow("a click at its left: what is typed goes there") << Qt::MouseFocusReason << u" Sur"_s + LugarLargo;
}

// A stored text shown from its start: a user who clicks types where he clicked, one who comes by
// the keyboard continues the text.
void TestVentanasEnPantalla::cajaGuardada_escribirTrasEnfocar()
{
    QFETCH(Qt::FocusReason, razon);
    QFETCH(QString, escrito);
    ScopedDialogs dialogos;
    VentanaImpreso* abierta = abrir(u"CSS"_s, u"frmDatosImpreso_CSS"_s, CssConLugarLargo);
    QVERIFY(abierta);
    QLineEdit* lugar = abierta->pieImpreso()->txt_Lugar;
    QCOMPARE(lugar->cursorPosition(), 0);
    if (razon == Qt::MouseFocusReason) {
        QTest::mouseClick(lugar, Qt::LeftButton, {}, QPoint(lugar->contentsRect().left() + 1, lugar->height() / 2));
    } else {
        lugar->setFocus(razon);
        // A box entered by the keyboard has its text selected: the caret's place is what is tested.
        lugar->deselect();
    }
    QTRY_VERIFY(lugar->hasFocus());
    testsupport::pulsarTeclas(lugar, u" Sur"_s);
    QCOMPARE(lugar->text(), escrito);
    testsupport::cerrarSinGuardar(dialogos, abierta);
}

void TestVentanasEnPantalla::ayudaFecha_enteraEnSuVentana_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("caja");
    const QList<std::pair<const char*, QFont>> fuentes {
        {"desktop fonts", QFont()},
        {"DejaVu Sans 11 pt", QFont(u"DejaVu Sans"_s, 11)},
        {"Liberation Sans 12 pt", QFont(u"Liberation Sans"_s, 12)},
    };
    const QList<std::tuple<const char*, QString, QString, QString>> ventanas {
        {"A4", u"A4"_s, u"frmDatosImpreso_A4"_s, u"msk_FechaVisado"_s},
        {"A5", u"A5"_s, u"frmDatosImpreso_A5"_s, u"msk_FechaAprobacionParcela"_s},
        {"CSS", u"CSS"_s, u"frmDatosImpreso_CSS"_s, u"msk_FechaVisado"_s},
        {"end of works", u"CertificadoFinObra"_s, u"frmDatosImpreso_CertificadoFinObra"_s, u"msk_FechaFinObra"_s},
        {"B4 ajeno", u"B4_Ajeno"_s, u"frmDatosImpreso_B4"_s, u"msk_FechaPresentacion"_s},
        {"B4 propio", u"B4_Propio"_s, u"frmDatosImpreso_B4_Propio"_s, u"msk_FechaPresentacion"_s},
    };
    for (const auto& [nombreFuente, fuente] : fuentes) {
        for (const auto& [fila, menu, ventana, caja] : ventanas)
            QTest::addRow("%s, %s", fila, nombreFuente) << fuente << menu << ventana << caja;
    }
}

// Shown, the help's three lines fit its box in the window's font, and the box lies inside the
// window.
void TestVentanasEnPantalla::ayudaFecha_enteraEnSuVentana()
{
    QFETCH(QFont, font);
    QFETCH(QString, menu);
    QFETCH(QString, ventana);
    QFETCH(QString, caja);
    const testsupport::DesktopFont fuente(font);
    ScopedDialogs dialogos;
    VentanaImpreso* abierta = abrir(menu, ventana);
    QVERIFY(abierta);
    auto* fecha = control<platform::ui::MaskedDateEdit>(abierta, caja);
    fecha->setFocus();
    QTRY_VERIFY(fecha->hasFocus());
    auto* ayuda = control<QLabel>(abierta, u"lbl_AyudaFecha"_s);
    QVERIFY(ayuda->isVisible());
    const QRect texto = ayuda->contentsRect();
    const QRect necesario = QFontMetrics(ayuda->font()).boundingRect(texto, Qt::TextWordWrap, ayuda->text());
    QVERIFY2(necesario.height() <= texto.height(),
             qPrintable(u"%1 < %2"_s.arg(texto.height()).arg(necesario.height())));
    QVERIFY(dentroDe(ayuda, abierta));
    QVERIFY(dentroDe(control<QLabel>(abierta, u"img_Ayuda"_s), abierta));
    QVERIFY(procedimiento::cerrarVentana(abierta));
}

void TestVentanasEnPantalla::marco_sinMaximizar_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::newRow("A1") << u"A1"_s;
    QTest::newRow("A2") << u"A2"_s;
    QTest::newRow("A3") << u"A3"_s;
}

// These windows are fixed: a system menu, minimise and close, no maximise button.
void TestVentanasEnPantalla::marco_sinMaximizar()
{
    QFETCH(QString, formulario);
    ScopedDialogs dialogos;
    VentanaImpreso* abierta = abrir(formulario, u"frmDatosImpreso_"_s + formulario);
    QVERIFY(abierta);
    auto* marco = qobject_cast<QMdiSubWindow*>(abierta->parentWidget());
    QVERIFY(marco);
    const Qt::WindowFlags botones = marco->windowFlags();
    QVERIFY(!botones.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(botones.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(botones.testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(abierta->minimumSize(), abierta->maximumSize());
}

void TestVentanasEnPantalla::ayudaFecha_juntoAlBotonImprimir_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("ventana");
    QTest::newRow("A4") << u"A4"_s << u"frmDatosImpreso_A4"_s;
    QTest::newRow("CSS") << u"CSS"_s << u"frmDatosImpreso_CSS"_s;
    QTest::newRow("B4, another payer's") << u"B4_Ajeno"_s << u"frmDatosImpreso_B4"_s;
    QTest::newRow("B4, the practice's own") << u"B4_Propio"_s << u"frmDatosImpreso_B4_Propio"_s;
}

// The place the date help keeps while hidden is the print button's row: no empty band above the
// button, and the help, shown, beside it without covering it.
void TestVentanasEnPantalla::ayudaFecha_juntoAlBotonImprimir()
{
    QFETCH(QString, menu);
    QFETCH(QString, ventana);
    ScopedDialogs dialogos;
    VentanaImpreso* abierta = abrir(menu, ventana);
    QVERIFY(abierta);
    auto* ayuda = control<QWidget>(abierta, u"shp_Ayuda"_s);
    auto* boton = control<QWidget>(abierta, u"tlb_BotoneraImprimir"_s);
    const QRect lugarAyuda(ayuda->mapTo(abierta, QPoint(0, 0)), ayuda->size());
    const QRect lugarBoton(boton->mapTo(abierta, QPoint(0, 0)), boton->size());
    QVERIFY2(lugarBoton.top() < lugarAyuda.bottom(),
             qPrintable(
                 u"help %1-%2, button from %3"_s.arg(lugarAyuda.top()).arg(lugarAyuda.bottom()).arg(lugarBoton.top())));
    QVERIFY(!lugarBoton.intersects(lugarAyuda));
    QVERIFY(dentroDe(boton, abierta));
    // A window laid out by rows is no taller than they need (give or take the polish of its boxes
    // once shown): no band between them is left empty.
    if (abierta->layout()) {
        const int necesario = abierta->minimumSizeHint().height();
        QVERIFY2(abierta->height() <= necesario + abierta->fontMetrics().height() / 2,
                 qPrintable(u"%1 px tall for %2 px of rows"_s.arg(abierta->height()).arg(necesario)));
    }
    QVERIFY(procedimiento::cerrarVentana(abierta));
}

void TestVentanasEnPantalla::marcoEjercicio_ajustadoASusCajas_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("ventana");
    QTest::newRow("B4 ajeno") << u"B4_Ajeno"_s << u"frmDatosImpreso_B4"_s;
    QTest::newRow("B4 propio") << u"B4_Propio"_s << u"frmDatosImpreso_B4_Propio"_s;
}

// The window is as tall as its frames need: the year's frame is not stretched around its one row.
void TestVentanasEnPantalla::marcoEjercicio_ajustadoASusCajas()
{
    QFETCH(QString, menu);
    QFETCH(QString, ventana);
    ScopedDialogs dialogos;
    VentanaImpreso* abierta = abrir(menu, ventana);
    QVERIFY(abierta);
    for (const QString& nombre : {u"fra_Ejercicio"_s, u"fra_Correo"_s, u"fra_1"_s}) {
        auto* marco = control<QWidget>(abierta, nombre);
        // A few pixels of the style's own rounding, never a stretched frame.
        QVERIFY2(marco->height() <= marco->sizeHint().height() + 6,
                 qPrintable(u"%1: %2 px for %3"_s.arg(nombre).arg(marco->height()).arg(marco->sizeHint().height())));
    }
    // The presentation date's frame holds one row of boxes, and room for nothing else.
    auto* correo = control<QWidget>(abierta, u"fra_Correo"_s);
    const int fila = control<QWidget>(abierta, u"msk_FechaPresentacion"_s)->height();
    QVERIFY2(correo->height() <= 3 * fila, qPrintable(u"%1 px for a row of %2"_s.arg(correo->height()).arg(fila)));
    QVERIFY(procedimiento::cerrarVentana(abierta));
}

// A4's visa place and date lie above the footer's place and date, each box starting where the
// other of its kind does.
void TestVentanasEnPantalla::a4_lugaresYFechasEnColumna()
{
    ScopedDialogs dialogos;
    VentanaImpreso* abierta = abrir(u"A4"_s, u"frmDatosImpreso_A4"_s);
    QVERIFY(abierta);
    const auto izquierda = [abierta](const QString& nombre) {
        auto* caja = control<QWidget>(abierta, nombre);
        return caja ? caja->mapTo(abierta, QPoint(0, 0)).x() : -1;
    };
    QCOMPARE(izquierda(u"txt_LugarVisado"_s), izquierda(u"txt_Lugar"_s));
    QCOMPARE(izquierda(u"msk_FechaVisado"_s), izquierda(u"txt_Fecha"_s));
    QVERIFY(procedimiento::cerrarVentana(abierta));
}

void TestVentanasEnPantalla::listas_tituloEnteroSiHaySitio_data()
{
    QTest::addColumn<QString>("menu");
    for (const char* menu : {"A1", "A2", "A4", "A5", "B1", "B3", "CSS"})
        QTest::newRow(menu) << QString::fromLatin1(menu);
}

// A list of stored impresos never cuts a project's title while it has room to spare beside its
// columns.
void TestVentanasEnPantalla::listas_tituloEnteroSiHaySitio()
{
    QFETCH(QString, menu);
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(menu);
    QVERIFY(lista);
    QVERIFY(QTest::qWaitForWindowExposed(lista));
    QTreeView* vista = lista->lvw_Resultados;
    QVERIFY(vista->model()->rowCount() > 0);
    const int necesario = static_cast<const QAbstractItemView*>(vista)->sizeHintForColumn(0);
    const int ancho = vista->header()->sectionSize(0);
    QVERIFY2(ancho >= necesario || vista->header()->length() >= vista->viewport()->width(),
             qPrintable(u"%1 px for %2, the columns %3 px of %4"_s.arg(ancho)
                            .arg(necesario)
                            .arg(vista->header()->length())
                            .arg(vista->viewport()->width())));
}

QTEST_MAIN(TestVentanasEnPantalla)
#include "tst_ventanasEnPantalla.moc"
