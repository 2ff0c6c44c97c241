#include "contracts/frmEditorRTF.h"

#include "base/busquedas.h"
#include "base/procedimiento.h"
#include "contracts/archivosEditor.h"
#include "contracts/barraEstadoEditor.h"
#include "contracts/barrasEditor.h"
#include "contracts/documentoEditor.h"
#include "resources/imagenes.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString Formulario = QStringLiteral("frmEditorRTF");

QPointer<frmEditorRTF>& instancia()
{
    static QPointer<frmEditorRTF> editor;
    return editor;
}

std::function<QRect()>& sitioEditor()
{
    static std::function<QRect()> sitio;
    return sitio;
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
    construirVentana();
    Form_Load();
}

frmEditorRTF::~frmEditorRTF() = default;

frmEditorRTF* frmEditorRTF::mostrar()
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
    QRect sitio = sitioEditor() ? sitioEditor()() : QRect();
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

void frmEditorRTF::establecerSitio(std::function<QRect()> sitio)
{
    sitioEditor() = std::move(sitio);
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

void frmEditorRTF::abrirDocumento(const QString& ruta)
{
    frmEditorRTF* editor = mostrar();
    if (editor->m_fichero.preguntarGuardar()) {
        editor->m_fichero.cargarSinNombre(ruta);
        editor->seguirCursor();
    }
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
    Text1->hide();

    construirMenus();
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

void frmEditorRTF::construirMenus()
{
    struct Entrada
    {
        int menu;
        const char* nombre;
        const char* texto; // nullptr: a separator
        const char* atajo;
        Procedimiento procedimiento;
        // The window's member that keeps the item, for the items it changes later: an edit item
        // it enables, or a format it checks.
        QAction* frmEditorRTF::*accion = nullptr;
        Marca frmEditorRTF::*marca = nullptr;
    };
    static const Entrada entradas[] = {
        {0, "mnuArchivoNuevo", "&Nuevo", nullptr, &frmEditorRTF::mnuArchivoNuevo_Click},
        {0, "mnuArchivoAbrir", "&Abrir...", nullptr, &frmEditorRTF::mnuArchivoAbrir_Click},
        {0, "mnuArchivoGuardar", "&Guardar", nullptr, &frmEditorRTF::mnuArchivoGuardar_Click},
        {0, "mnuArchivoGuardarComo", "G&uardar como...", nullptr, &frmEditorRTF::mnuArchivoGuardarComo_Click},
        {0, "sep9", nullptr, nullptr, nullptr},
        {0, "subImpresora", "Configurar impresora", nullptr, &frmEditorRTF::subImpresora_Click},
        {0, "subImprimir", "Imprimir", nullptr, &frmEditorRTF::subImprimir_Click},
        {0, "mnuArchivoSeparador", nullptr, nullptr, nullptr},
        {0, "mnuArchivoSalir", "&Salir", nullptr, &frmEditorRTF::mnuArchivoSalir_Click},
        {1, "subDeshacer", "Deshacer", "Ctrl+Z", &frmEditorRTF::subDeshacer_Click},
        {1, "sep5", nullptr, nullptr, nullptr},
        {1, "mnuEdicionCortar", "Cor&tar", "Ctrl+X", &frmEditorRTF::mnuEdicionCortar_Click,
         &frmEditorRTF::mnuEdicionCortar},
        {1, "mnuEdicionCopiar", "&Copiar", "Ctrl+C", &frmEditorRTF::mnuEdicionCopiar_Click,
         &frmEditorRTF::mnuEdicionCopiar},
        {1, "mnuEdicionPegar", "&Pegar", nullptr, &frmEditorRTF::mnuEdicionPegar_Click, &frmEditorRTF::mnuEdicionPegar},
        {1, "opEliminar", "&Eliminar", "Del", &frmEditorRTF::opEliminar_Click},
        {1, "sep2", nullptr, nullptr, nullptr},
        {1, "opBuscar", "B&uscar", nullptr, &frmEditorRTF::opBuscar_Click},
        {1, "opReemplazar", "&Reemplazar", nullptr, &frmEditorRTF::opReemplazar_Click},
        {1, "sep3", nullptr, nullptr, nullptr},
        {1, "subSeleccTodo", "Seleccionar Todo", "Ctrl+A", &frmEditorRTF::subSeleccTodo_Click},
        {1, "subHoraFecha", "Hora y Fecha", "F5", &frmEditorRTF::subHoraFecha_Click},
        {2, "subajuste", "Ajuste de línea", nullptr, &frmEditorRTF::subajuste_Click, nullptr, &frmEditorRTF::m_ajuste},
        {2, "sep8", nullptr, nullptr, nullptr},
        {2, "subFuente", "Fuente...", nullptr, &frmEditorRTF::subFuente_Click},
        {2, "subVinetas", "Viñetas", nullptr, &frmEditorRTF::subVinetas_Click, nullptr, &frmEditorRTF::m_vinetas},
        {2, "sep10", nullptr, nullptr, nullptr},
        {2, "mnu_Negrita", "&Negrita", nullptr, &frmEditorRTF::mnu_Negrita_Click, nullptr, &frmEditorRTF::m_negrita},
        {2, "mnu_Subrayada", "&Subrayada", nullptr, &frmEditorRTF::mnu_Subrayada_Click, nullptr,
         &frmEditorRTF::m_subrayada},
        {2, "mnu_Cursiva", "&Cursiva", nullptr, &frmEditorRTF::mnu_Cursiva_Click, nullptr, &frmEditorRTF::m_cursiva},
        {2, "mnu_Tachada", "&Tachada", nullptr, &frmEditorRTF::mnu_Tachada_Click, nullptr, &frmEditorRTF::m_tachada},
        {2, "sep7", nullptr, nullptr, nullptr},
        {2, "subIzquierda", "Izquierda", nullptr, &frmEditorRTF::subIzquierda_Click},
        {2, "subCentrado", "Centrado", nullptr, &frmEditorRTF::subCentrado_Click},
        {2, "subDerecha", "Derecha", nullptr, &frmEditorRTF::subDerecha_Click},
    };

    QMenu* menus[3] = {};
    const char* nombres[3][2] = {{"mnuArchivo", "&Archivo"}, {"mnuEdicion", "&Edición"}, {"mnuFormato", "&Formato"}};
    for (int i = 0; i < 3; ++i) {
        menus[i] = menuBar()->addMenu(QString::fromUtf8(nombres[i][1]));
        menus[i]->setObjectName(QString::fromLatin1(nombres[i][0]));
    }
    for (const Entrada& entrada : entradas) {
        auto* item = new QAction(this);
        item->setObjectName(QString::fromLatin1(entrada.nombre));
        if (!entrada.texto) {
            item->setSeparator(true);
        } else {
            item->setText(QString::fromUtf8(entrada.texto));
            if (entrada.atajo)
                item->setShortcut(QKeySequence(QString::fromLatin1(entrada.atajo)));
            connect(item, &QAction::triggered, this,
                    [this, procedimiento = entrada.procedimiento] { (this->*procedimiento)(); });
        }
        menus[entrada.menu]->addAction(item);
        if (entrada.accion)
            this->*entrada.accion = item;
        if (entrada.marca) {
            (this->*entrada.marca).menu = item;
            item->setCheckable(true);
        }
    }
    connect(menus[1], &QMenu::aboutToShow, this, &frmEditorRTF::mnuEdicion_Click);
}

void frmEditorRTF::construirBarras()
{
    CoolBar1 = new QFrame(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* filas = new QVBoxLayout(CoolBar1);
    filas->setContentsMargins(2, 2, 2, 2);
    filas->setSpacing(2);
    filas->addWidget(construirBarraPrincipal());
    filas->addWidget(construirBarraFuentes());
}

QToolBar* frmEditorRTF::construirBarraPrincipal()
{
    using barrasEditor::SinImagen;
    using barrasEditor::TipoBoton;
    const auto llamar = [this](Procedimiento procedimiento) {
        return [this, procedimiento] {
            (this->*procedimiento)();
        };
    };
    const barrasEditor::Boton separador {TipoBoton::Separador, nullptr, nullptr, nullptr, SinImagen, {}};
    m_alineacion = new QActionGroup(this);
    m_alineacion->setExclusive(true);
    Toolbar1 = barrasEditor::construirBarraBotones(
        CoolBar1, QStringLiteral("Toolbar1"),
        {
            {TipoBoton::Boton, "Nuevo", "Nuevo", "document-new", QStyle::SP_FileIcon,
             llamar(&frmEditorRTF::mnuArchivoNuevo_Click)},
            {TipoBoton::Boton, "Abrir archivo", "Abrir", "document-open", QStyle::SP_DialogOpenButton,
             llamar(&frmEditorRTF::mnuArchivoAbrir_Click)},
            {TipoBoton::Boton, "Guardar archivo", "Guardar", "document-save", QStyle::SP_DialogSaveButton,
             llamar(&frmEditorRTF::mnuArchivoGuardar_Click)},
            {TipoBoton::Boton, "Guardar como...", "Como", "document-save-as", SinImagen,
             llamar(&frmEditorRTF::mnuArchivoGuardarComo_Click)},
            separador,
            {TipoBoton::Boton, "Imprimir", "Imprimir", "document-print", SinImagen,
             llamar(&frmEditorRTF::subImprimir_Click)},
            {TipoBoton::Boton, "Deshacer", "Deshacer", "edit-undo", QStyle::SP_ArrowBack,
             llamar(&frmEditorRTF::subDeshacer_Click)},
            separador,
            {TipoBoton::Boton, "Cortar texto", "Cortar", "edit-cut", SinImagen,
             llamar(&frmEditorRTF::mnuEdicionCortar_Click), &m_botonCortar},
            {TipoBoton::Boton, "Copiar texto al Portapapeles", "Copiar", "edit-copy", SinImagen,
             llamar(&frmEditorRTF::mnuEdicionCopiar_Click), &m_botonCopiar},
            {TipoBoton::Boton, "Pegar texto del Portapapeles", "Pegar", "edit-paste", SinImagen,
             llamar(&frmEditorRTF::mnuEdicionPegar_Click), &m_botonPegar},
            {TipoBoton::Boton, "Buscar", "Buscar", "edit-find", SinImagen, llamar(&frmEditorRTF::opBuscar_Click)},
            separador,
            {TipoBoton::Marca, "Negrita", "N", "format-text-bold", SinImagen, llamar(&frmEditorRTF::mnu_Negrita_Click),
             &m_negrita.boton},
            {TipoBoton::Marca, "Subrayada", "S", "format-text-underline", SinImagen,
             llamar(&frmEditorRTF::mnu_Subrayada_Click), &m_subrayada.boton},
            {TipoBoton::Marca, "Cursiva", "K", "format-text-italic", SinImagen,
             llamar(&frmEditorRTF::mnu_Cursiva_Click), &m_cursiva.boton},
            separador,
            {TipoBoton::Marca, "Viñetas", "•", "format-list-unordered", SinImagen,
             llamar(&frmEditorRTF::subVinetas_Click), &m_vinetas.boton},
            separador,
            {TipoBoton::Grupo, "Alineación izquierda", "Izq.", "format-justify-left", SinImagen,
             llamar(&frmEditorRTF::subIzquierda_Click)},
            {TipoBoton::Grupo, "Alineación centrada", "Cen.", "format-justify-center", SinImagen,
             llamar(&frmEditorRTF::subCentrado_Click)},
            {TipoBoton::Grupo, "Alineación derecha", "Der.", "format-justify-right", SinImagen,
             llamar(&frmEditorRTF::subDerecha_Click)},
            separador,
            {TipoBoton::Boton, "Salir", "Salir", "application-exit", QStyle::SP_DialogCloseButton,
             llamar(&frmEditorRTF::mnuArchivoSalir_Click)},
        },
        m_alineacion);
    // Without pictures the letters of the three styles show the style they stand for.
    QFont estilo = Toolbar1->font();
    estilo.setBold(true);
    m_negrita.boton->setFont(estilo);
    estilo.setBold(false);
    estilo.setUnderline(true);
    m_subrayada.boton->setFont(estilo);
    estilo.setUnderline(false);
    estilo.setItalic(true);
    m_cursiva.boton->setFont(estilo);
    return Toolbar1;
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
    m_fichero.nuevo();
    m_ajuste.marcada = true;
    m_ajuste.menu->setChecked(true);

    cbo_TipoLetra->addItems(barrasEditor::familiasDeLetra());
    cbo_TipoLetra->setCurrentIndex(modFunciones::getListIndex(cbo_TipoLetra, QStringLiteral("Arial")));
    cbo_TipoLetra_Click();
    cbo_TamanoLetra->addItems(QStringLiteral("8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72").split(u' '));
    cbo_TamanoLetra->setCurrentIndex(modFunciones::getListIndex(cbo_TamanoLetra, QStringLiteral("12")));
    cbo_TamanoLetra_Click();

    // A command-line file that cannot be read leaves the new document, and the user is told why.
    // One that can shows its own font at the caret, not the new document's.
    if (const QString ruta = archivosEditor::rutaLineaComandos(); !ruta.isEmpty())
        m_fichero.cargarSinNombre(ruta, QStringLiteral("Se muestra un documento nuevo."));
    seguirCursor();
    txtEditor->setFocus();
}

// File operations.

void frmEditorRTF::mnuArchivoNuevo_Click()
{
    if (m_fichero.preguntarGuardar()) {
        m_fichero.nuevo();
        seguirCursor();
    }
}

void frmEditorRTF::mnuArchivoAbrir_Click()
{
    m_fichero.abrir();
    seguirCursor();
}

void frmEditorRTF::mnuArchivoGuardar_Click()
{
    m_fichero.guardar();
}

void frmEditorRTF::mnuArchivoGuardarComo_Click()
{
    m_fichero.guardarComo();
}

void frmEditorRTF::mnuArchivoSalir_Click()
{
    close();
}

void frmEditorRTF::txtEditor_OLEDragDrop(const QStringList& rutas)
{
    if (rutas.isEmpty() || !m_fichero.preguntarGuardar())
        return;
    // Untitled, as a command-line file: "&Guardar" never writes it over the file the editor held before.
    m_fichero.cargarSinNombre(rutas.first());
    seguirCursor();
}

void frmEditorRTF::closeEvent(QCloseEvent* evento)
{
    if (!m_fichero.preguntarGuardar()) {
        evento->ignore();
        return;
    }
    m_busqueda.cerrar();
    evento->accept();
}

void frmEditorRTF::subImpresora_Click()
{
    m_impresion.configurar(this, *txtEditor->document());
}

void frmEditorRTF::subImprimir_Click()
{
    m_impresion.imprimir(this, *txtEditor);
}
