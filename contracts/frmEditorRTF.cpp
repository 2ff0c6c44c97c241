#include "contracts/frmEditorRTF.h"

#include "base/busquedas.h"
#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "contracts/archivosEditor.h"
#include "contracts/barraEstadoEditor.h"
#include "contracts/barrasEditor.h"
#include "contracts/documentoEditor.h"
#include "contracts/menusEditor.h"
#include "resources/imagenes.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const QString Formulario = QStringLiteral("frmEditorRTF");

QPointer<frmEditorRTF>& instancia()
{
    static QPointer<frmEditorRTF> editor;
    return editor;
}

// The client area the window was designed with, at 96 dpi, below its menu bar.
constexpr QSize AreaDisenada {596, 398};
// What the desktop's frame (borders and title bar) takes around a window, where the window cannot
// know it before it is shown.
constexpr QSize MarcoVentana {16, 40};

} // namespace

frmEditorRTF::frmEditorRTF()
    : QMainWindow(nullptr)
    , txtEditor(new DocumentoEditor(this))
    , Text1(new QPlainTextEdit(this))
    , m_fichero(this, txtEditor)
    , m_busqueda(txtEditor, Text1)
{
    setObjectName(Formulario);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(&m_fichero, &FicheroEditor::libre, this, &frmEditorRTF::atenderEsperas);
    construirVentana();
    Form_Load();
}

frmEditorRTF::~frmEditorRTF() = default;

frmEditorRTF* frmEditorRTF::mostrar(const GestorVentanas* gestor)
{
    if (frmEditorRTF* editor = instancia()) {
        if (editor->isMinimized())
            editor->showNormal();
        editor->raise();
        editor->activateWindow();
        return editor;
    }
    auto* editor = new frmEditorRTF;
    instancia() = editor;
    QRect sitio = gestor ? gestor->areaEnPantalla() : QRect();
    if (const QScreen* pantalla = QGuiApplication::primaryScreen(); sitio.isEmpty() && pantalla)
        sitio = pantalla->availableGeometry();
    if (!sitio.isEmpty())
        editor->colocar(sitio);
    editor->show();
    editor->activateWindow();
    return editor;
}

frmEditorRTF* frmEditorRTF::abierto()
{
    return instancia();
}

void frmEditorRTF::colocar(const QRect& sitio)
{
    const QSize disenado(AreaDisenada.width(), AreaDisenada.height() + menuBar()->sizeHint().height());
    const QSize tamano
        = disenado.expandedTo(QSize(CoolBar1->sizeHint().width(), 0)).boundedTo(sitio.size() - MarcoVentana);
    resize(tamano);
    const QSize sobra = sitio.size() - tamano - MarcoVentana;
    move(sitio.topLeft() + QPoint(sobra.width() / 2, sobra.height() / 2));
}

void frmEditorRTF::abrirDocumento(const QString& ruta, const GestorVentanas* gestor)
{
    mostrar(gestor)->recibir(ruta);
}

bool frmEditorRTF::ocupado() const
{
    return m_fichero.ocupado();
}

// After those that came before it, and after a closing asked for.
void frmEditorRTF::recibir(const QString& ruta)
{
    if (m_cierrePedido != CierrePedido::Ninguno || !m_entregas.isEmpty() || !abrirEntrega(ruta))
        m_entregas.append(ruta);
}

bool frmEditorRTF::abrirEntrega(const QString& ruta)
{
    return m_fichero.entrar([this, ruta](const Paso& paso) {
        m_fichero.preguntarGuardar(paso, [this, ruta](const Paso& leer) {
            m_fichero.cargarSinNombre(leer, ruta);
            seguirCursor();
        });
    });
}

// Each may begin another operation, for which the rest wait again.
void frmEditorRTF::atenderEsperas()
{
    if (ocupado() || m_cierrePedido == CierrePedido::Avisando)
        return;
    if (m_cierrePedido == CierrePedido::Esperando) {
        m_cierrePedido = CierrePedido::Ninguno;
        // Asking about its changes as ever: the window may stay, or close once they are saved.
        if (close())
            return;
    }
    while (!m_entregas.isEmpty() && abrirEntrega(m_entregas.first()))
        m_entregas.removeFirst();
}

bool frmEditorRTF::cerrarAlSalir(std::function<void()> salir)
{
    m_alCerrar = std::move(salir);
    m_cierreDelPrograma = true;
    const bool cerrado = close();
    m_cierreDelPrograma = false;
    // Closed now, the program's end goes on at its caller's.
    if (cerrado)
        m_alCerrar = {};
    return cerrado;
}

void frmEditorRTF::cerrarAlTerminar()
{
    if (m_cierrePedido == CierrePedido::Avisando)
        return;
    const QString guardando = m_fichero.guardandoEn();
    const QString quien = m_cierreDelPrograma ? QStringLiteral("El programa") : QStringLiteral("El editor");
    m_cierrePedido = CierrePedido::Avisando;
    // Nothing closes under the message: what ends meanwhile waits for it.
    procedimiento::informacion((guardando.isEmpty()
                                    ? QStringLiteral("El editor está terminando una operación con el documento.")
                                    : QStringLiteral("Se está guardando el documento en ") + guardando + u'.')
                                   + u'\n' + quien + QStringLiteral(" se cerrará cuando termine."),
                               this);
    m_cierrePedido = CierrePedido::Esperando;
    if (!ocupado())
        QTimer::singleShot(0, this, &frmEditorRTF::atenderEsperas);
}

void frmEditorRTF::alCerrarse()
{
    if (instancia() == this)
        instancia() = nullptr;
    const QStringList entregas = std::exchange(m_entregas, {});
    std::function<void()> alCerrar = std::exchange(m_alCerrar, {});
    if (m_cierreDelPrograma)
        alCerrar = {};
    if (entregas.isEmpty() && !alCerrar)
        return;
    QTimer::singleShot(0, qApp, [entregas, alCerrar = std::move(alCerrar)] {
        for (const QString& ruta : entregas)
            abrirDocumento(ruta);
        if (alCerrar)
            alCerrar();
    });
}

// A document just read puts the caret at its start, which may be where it stood: the font lists and
// the line panel follow it all the same.
void frmEditorRTF::seguirCursor()
{
    actualizarCombosFuentes();
    actualizarLinea();
}

QTextEdit* frmEditorRTF::documento() const
{
    return txtEditor;
}

void frmEditorRTF::construirVentana()
{
    txtEditor->setObjectName(QStringLiteral("txtEditor"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->hide();

    m_menus = new MenusEditor(menuBar(), this, this);
    connect(m_menus, &MenusEditor::ordenada, this, &frmEditorRTF::ejecutar);
    connect(m_menus, &MenusEditor::edicionAbierta, this, &frmEditorRTF::mnuEdicion_Click);
    txtEditor->cederAtajos(m_menus->itemsConAtajo());
    construirBarras();

    auto* central = new QWidget(this);
    auto* disposicion = new QVBoxLayout(central);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);
    disposicion->addWidget(CoolBar1);
    disposicion->addWidget(txtEditor, 1);
    setCentralWidget(central);

    sb1 = new BarraEstadoEditor(this);
    setStatusBar(sb1);

    tmr_1 = new QTimer(this);
    tmr_1->setObjectName(QStringLiteral("tmr_1"));
    tmr_1->setInterval(1000);

    resize(AreaDisenada.width(), AreaDisenada.height() + menuBar()->sizeHint().height());

    txtEditor->installEventFilter(this);
    connect(txtEditor, &QTextEdit::textChanged, this, [this] { m_fichero.marcarModificado(); });
    connect(txtEditor, &QTextEdit::cursorPositionChanged, this, [this] {
        actualizarCombosFuentes();
        actualizarLinea();
    });
    connect(txtEditor, &DocumentoEditor::archivosSoltados, this, &frmEditorRTF::txtEditor_OLEDragDrop);
    connect(tmr_1, &QTimer::timeout, this, &frmEditorRTF::mnuEdicion_Click);
}

void frmEditorRTF::construirBarras()
{
    CoolBar1 = new QFrame(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* filas = new QVBoxLayout(CoolBar1);
    filas->setContentsMargins(2, 2, 2, 2);
    filas->setSpacing(2);
    filas->addWidget(m_menus->barraPrincipal());
    filas->addWidget(construirBarraFuentes());
}

QWidget* frmEditorRTF::construirBarraFuentes()
{
    const barrasEditor::BarraFuentes fuentes = barrasEditor::construirBarraFuentes(CoolBar1);
    cbo_TipoLetra = fuentes.tipoLetra;
    cbo_TamanoLetra = fuentes.tamanoLetra;
    tlb_1 = fuentes.barra;
    connect(fuentes.fuente, &QAction::triggered, this, &frmEditorRTF::subFuente_Click);
    connect(fuentes.color, &QAction::triggered, this, &frmEditorRTF::colorFuente_Click);
    connect(cbo_TipoLetra, &QComboBox::activated, this, &frmEditorRTF::cbo_TipoLetra_Click);
    connect(cbo_TamanoLetra, &QComboBox::activated, this, &frmEditorRTF::cbo_TamanoLetra_Click);

    auto* fila = new QWidget(CoolBar1);
    auto* disposicion = new QHBoxLayout(fila);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->addWidget(cbo_TipoLetra);
    disposicion->addWidget(cbo_TamanoLetra);
    disposicion->addWidget(tlb_1);
    disposicion->addStretch();
    return fila;
}

void frmEditorRTF::Form_Load()
{
    setWindowIcon(QIcon(imagenes::iconoPrograma));
    m_menus->marcar(MenusEditor::Orden::Ajuste, true);

    cbo_TipoLetra->addItems(barrasEditor::familiasDeLetra());
    cbo_TipoLetra->setCurrentIndex(modFunciones::getListIndex(cbo_TipoLetra, QStringLiteral("Arial")));
    cbo_TipoLetra_Click();
    cbo_TamanoLetra->addItems(QStringLiteral("8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72").split(u' '));
    cbo_TamanoLetra->setCurrentIndex(modFunciones::getListIndex(cbo_TamanoLetra, QStringLiteral("12")));
    cbo_TamanoLetra_Click();

    // A command-line file that cannot be read leaves the new document, and the user is told why.
    // One that can shows its own font at the caret, not the new document's.
    m_fichero.entrar([this](const Paso& paso) {
        m_fichero.nuevo(paso);
        if (const QString ruta = archivosEditor::rutaLineaComandos(); !ruta.isEmpty())
            m_fichero.cargarSinNombre(paso, ruta, QStringLiteral("Se muestra un documento nuevo."));
    });
    seguirCursor();
    txtEditor->setFocus();
}

void frmEditorRTF::ejecutar(MenusEditor::Orden orden)
{
    using Orden = MenusEditor::Orden;
    // The file's commands go in by the file's one way in: while an operation on the file is under
    // way (its question, dialog or progress shown), they do nothing.
    const auto porElFichero = [this](void (frmEditorRTF::*comando)(const Paso&)) {
        m_fichero.entrar([this, comando](const Paso& paso) { (this->*comando)(paso); });
    };
    switch (orden) {
    case Orden::Nuevo:
        return porElFichero(&frmEditorRTF::mnuArchivoNuevo_Click);
    case Orden::Abrir:
        return porElFichero(&frmEditorRTF::mnuArchivoAbrir_Click);
    case Orden::Guardar:
        return porElFichero(&frmEditorRTF::mnuArchivoGuardar_Click);
    case Orden::GuardarComo:
        return porElFichero(&frmEditorRTF::mnuArchivoGuardarComo_Click);
    case Orden::ConfigurarImpresora:
        return porElFichero(&frmEditorRTF::subImpresora_Click);
    case Orden::Imprimir:
        return porElFichero(&frmEditorRTF::subImprimir_Click);
    case Orden::Salir:
        return mnuArchivoSalir_Click();
    case Orden::Deshacer:
        return subDeshacer_Click();
    case Orden::Cortar:
        return mnuEdicionCortar_Click();
    case Orden::Copiar:
        return mnuEdicionCopiar_Click();
    case Orden::Pegar:
        return mnuEdicionPegar_Click();
    case Orden::Eliminar:
        return opEliminar_Click();
    case Orden::Buscar:
        return opBuscar_Click();
    case Orden::Reemplazar:
        return opReemplazar_Click();
    case Orden::SeleccionarTodo:
        return subSeleccTodo_Click();
    case Orden::HoraFecha:
        return subHoraFecha_Click();
    case Orden::Ajuste:
        return subajuste_Click();
    case Orden::Fuente:
        return subFuente_Click();
    case Orden::Vinetas:
        return subVinetas_Click();
    case Orden::Negrita:
        return mnu_Negrita_Click();
    case Orden::Subrayada:
        return mnu_Subrayada_Click();
    case Orden::Cursiva:
        return mnu_Cursiva_Click();
    case Orden::Tachada:
        return mnu_Tachada_Click();
    case Orden::Izquierda:
        return subIzquierda_Click();
    case Orden::Centrado:
        return subCentrado_Click();
    case Orden::Derecha:
        return subDerecha_Click();
    }
}

// File operations.

void frmEditorRTF::mnuArchivoNuevo_Click(const Paso& paso)
{
    m_fichero.preguntarGuardar(paso, [this](const Paso& vaciar) {
        m_fichero.nuevo(vaciar);
        seguirCursor();
    });
}

void frmEditorRTF::mnuArchivoAbrir_Click(const Paso& paso)
{
    m_fichero.abrir(paso, [this] { seguirCursor(); });
}

void frmEditorRTF::mnuArchivoGuardar_Click(const Paso& paso)
{
    m_fichero.guardar(paso);
}

void frmEditorRTF::mnuArchivoGuardarComo_Click(const Paso& paso)
{
    m_fichero.guardarComo(paso);
}

void frmEditorRTF::mnuArchivoSalir_Click()
{
    close();
}

void frmEditorRTF::txtEditor_OLEDragDrop(const QStringList& rutas)
{
    if (rutas.isEmpty())
        return;
    // Untitled, as a command-line file: "&Guardar" never writes it over the file the editor held
    // before. Dropped while an operation on the file is under way, it is not taken.
    m_fichero.entrar([this, ruta = rutas.first()](const Paso& paso) {
        m_fichero.preguntarGuardar(paso, [this, ruta](const Paso& leer) {
            m_fichero.cargarSinNombre(leer, ruta);
            seguirCursor();
        });
    });
}

void frmEditorRTF::closeEvent(QCloseEvent* evento)
{
    evento->ignore();
    // Asked already: the user is being told.
    if (m_cierrePedido == CierrePedido::Avisando)
        return;
    // The question's answer allows the closing now, or (Yes, with a save that ends later) once the
    // document is saved: the window closes itself then. Kept, the window keeps the program too.
    enum class Cierre { Pregunta, Ahora, Despues };
    auto cierre = std::make_shared<Cierre>(Cierre::Pregunta);
    const bool entrado = m_fichero.entrar([this, cierre](const Paso& paso) {
        m_fichero.preguntarGuardar(
            paso,
            [this, cierre](const Paso&) {
                if (*cierre == Cierre::Pregunta)
                    *cierre = Cierre::Ahora;
                else
                    close();
            },
            [this] { m_alCerrar = {}; });
        if (*cierre != Cierre::Ahora)
            *cierre = Cierre::Despues;
    });
    // The window closes once the operation on its file has ended, asking then about its changes.
    if (!entrado)
        return cerrarAlTerminar();
    if (*cierre != Cierre::Ahora)
        return;
    m_busqueda.cerrar();
    evento->accept();
    alCerrarse();
}

void frmEditorRTF::subImpresora_Click(const Paso& paso)
{
    m_fichero.usar(paso, [this] { m_impresion.configurar(this, *txtEditor->document()); });
}

void frmEditorRTF::subImprimir_Click(const Paso& paso)
{
    m_fichero.usar(paso, [this] { m_impresion.imprimir(this, *txtEditor, m_fichero.pdfPropuesto()); });
}
