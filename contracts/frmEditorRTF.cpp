#include "contracts/frmEditorRTF.h"

#include "base/busquedas.h"
#include "base/procedimiento.h"
#include "contracts/archivosEditor.h"
#include "contracts/documentoEditor.h"
#include "contracts/frmEditor_Buscar.h"
#include "contracts/frmEditor_Reemplazar.h"
#include "platform/ui/dialogservice.h"
#include "resources/imagenes.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The common document fonts, each drawn with its metric-compatible face, so that documents
// written elsewhere keep their line breaks and show their font's name.
constexpr std::pair<const char*, const char*> FuentesDeDocumento[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

// Each family once, under its own name: the desktop lists a family found at several foundries
// as "Family [foundry]".
QStringList familiasDeLetra()
{
    QStringList familias;
    const QStringList instaladas = QFontDatabase::families();
    for (const QString& familia : instaladas)
        familias.append(familia.section(QStringLiteral(" ["), 0, 0));
    for (const auto& [nombre, sustituta] : FuentesDeDocumento) {
        const QString familia = QString::fromLatin1(nombre);
        if (!QFont::substitutes(familia).contains(QString::fromLatin1(sustituta)))
            QFont::insertSubstitution(familia, QString::fromLatin1(sustituta));
        familias.append(familia);
    }
    familias.removeDuplicates();
    familias.sort(Qt::CaseInsensitive);
    return familias;
}

const QString Formulario = QStringLiteral("frmEditorRTF");
const QString SinTitulo = QStringLiteral("Sin título");
const QString Sufijo = QStringLiteral(" - PLANORA BRENIX");
const QString FiltroRtf = QStringLiteral("Documentos RTF (*.rtf)");

QPointer<frmEditorRTF>& instancia()
{
    static QPointer<frmEditorRTF> editor;
    return editor;
}

// The name after the last separator of a path (the whole text when it has none).
QString nombreDeRuta(const QString& ruta)
{
    const qsizetype barra = std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
    return ruta.mid(barra + 1);
}

} // namespace

frmEditorRTF::frmEditorRTF()
    : QMainWindow(nullptr)
{
    setObjectName(Formulario);
    setAttribute(Qt::WA_DeleteOnClose);
    construirVentana();
    Form_Load();
}

frmEditorRTF::~frmEditorRTF()
{
    // The dialogs are windows of their own that work on this one's document.
    if (m_buscar)
        m_buscar->close();
    if (m_reemplazar)
        m_reemplazar->close();
}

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
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        editor->move(pantalla->availableGeometry().center() - editor->rect().center());
    editor->show();
    editor->activateWindow();
    return editor;
}

frmEditorRTF* frmEditorRTF::abierto()
{
    return instancia();
}

void frmEditorRTF::abrirDocumento(const QString& ruta)
{
    frmEditorRTF* editor = mostrar();
    if (editor->preguntarGuardar())
        editor->cargarSinNombre(ruta);
}

QTextEdit* frmEditorRTF::documento() const
{
    return txtEditor;
}

void frmEditorRTF::construirVentana()
{
    txtEditor = new DocumentoEditor(this);
    txtEditor->setObjectName(QStringLiteral("txtEditor"));
    Text1 = new QPlainTextEdit(this);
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

    sb1 = new QStatusBar(this);
    sb1->setObjectName(QStringLiteral("sb1"));
    m_panelMayusculas = new QLabel(QStringLiteral("MAYÚS"), sb1);
    m_panelMayusculas->setObjectName(QStringLiteral("sb1_Panel1"));
    m_panelLinea = new QLabel(sb1);
    m_panelLinea->setObjectName(QStringLiteral("sb1_Panel2"));
    for (QLabel* panel : {m_panelMayusculas, m_panelLinea}) {
        panel->setFixedWidth(169);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        sb1->addWidget(panel);
    }
    // Until a letter is typed the state of the key is not known: shown as off.
    m_panelMayusculas->setEnabled(false);
    setStatusBar(sb1);

    tmr_1 = new QTimer(this);
    tmr_1->setObjectName(QStringLiteral("tmr_1"));
    tmr_1->setInterval(1000);

    resize(596, 398 + menuBar()->sizeHint().height());

    txtEditor->installEventFilter(this);
    connect(txtEditor, &QTextEdit::textChanged, this, [this] { m_modificado = true; });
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
        {1, "mnuEdicionCortar", "Cor&tar", "Ctrl+X", &frmEditorRTF::mnuEdicionCortar_Click},
        {1, "mnuEdicionCopiar", "&Copiar", "Ctrl+C", &frmEditorRTF::mnuEdicionCopiar_Click},
        {1, "mnuEdicionPegar", "&Pegar", nullptr, &frmEditorRTF::mnuEdicionPegar_Click},
        {1, "opEliminar", "&Eliminar", "Del", &frmEditorRTF::opEliminar_Click},
        {1, "sep2", nullptr, nullptr, nullptr},
        {1, "opBuscar", "B&uscar", nullptr, &frmEditorRTF::opBuscar_Click},
        {1, "opReemplazar", "&Reemplazar", nullptr, &frmEditorRTF::opReemplazar_Click},
        {1, "sep3", nullptr, nullptr, nullptr},
        {1, "subSeleccTodo", "Seleccionar Todo", "Ctrl+A", &frmEditorRTF::subSeleccTodo_Click},
        {1, "subHoraFecha", "Hora y Fecha", "F5", &frmEditorRTF::subHoraFecha_Click},
        {2, "subajuste", "Ajuste de línea", nullptr, &frmEditorRTF::subajuste_Click},
        {2, "sep8", nullptr, nullptr, nullptr},
        {2, "subFuente", "Fuente...", nullptr, &frmEditorRTF::subFuente_Click},
        {2, "subVinetas", "Viñetas", nullptr, &frmEditorRTF::subVinetas_Click},
        {2, "sep10", nullptr, nullptr, nullptr},
        {2, "mnu_Negrita", "&Negrita", nullptr, &frmEditorRTF::mnu_Negrita_Click},
        {2, "mnu_Subrayada", "&Subrayada", nullptr, &frmEditorRTF::mnu_Subrayada_Click},
        {2, "mnu_Cursiva", "&Cursiva", nullptr, &frmEditorRTF::mnu_Cursiva_Click},
        {2, "mnu_Tachada", "&Tachada", nullptr, &frmEditorRTF::mnu_Tachada_Click},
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
    }
    connect(menus[1], &QMenu::aboutToShow, this, &frmEditorRTF::mnuEdicion_Click);

    const auto marca = [this](Marca& destino, const char* nombre) {
        destino.menu = accion(QString::fromLatin1(nombre));
        destino.menu->setCheckable(true);
    };
    marca(m_ajuste, "subajuste");
    marca(m_vinetas, "subVinetas");
    marca(m_negrita, "mnu_Negrita");
    marca(m_subrayada, "mnu_Subrayada");
    marca(m_cursiva, "mnu_Cursiva");
    marca(m_tachada, "mnu_Tachada");
}

void frmEditorRTF::construirBarras()
{
    enum class Estilo { Boton, Separador, Marca, Grupo };
    constexpr int SinImagen = -1;
    struct Boton
    {
        Estilo estilo;
        const char* consejo;
        const char* texto; // shown when neither the desktop nor the style has a picture for it
        const char* imagen;
        int imagenEstilo; // a QStyle::StandardPixmap, or SinImagen
        Procedimiento procedimiento;
    };
    static const Boton botones[] = {
        {Estilo::Boton, "Nuevo", "Nuevo", "document-new", QStyle::SP_FileIcon, &frmEditorRTF::mnuArchivoNuevo_Click},
        {Estilo::Boton, "Abrir archivo", "Abrir", "document-open", QStyle::SP_DialogOpenButton,
         &frmEditorRTF::mnuArchivoAbrir_Click},
        {Estilo::Boton, "Guardar archivo", "Guardar", "document-save", QStyle::SP_DialogSaveButton,
         &frmEditorRTF::mnuArchivoGuardar_Click},
        {Estilo::Boton, "Guardar como...", "Como", "document-save-as", SinImagen,
         &frmEditorRTF::mnuArchivoGuardarComo_Click},
        {Estilo::Separador, nullptr, nullptr, nullptr, SinImagen, nullptr},
        {Estilo::Boton, "Imprimir", "Imprimir", "document-print", SinImagen, &frmEditorRTF::subImprimir_Click},
        {Estilo::Boton, "Deshacer", "Deshacer", "edit-undo", QStyle::SP_ArrowBack, &frmEditorRTF::subDeshacer_Click},
        {Estilo::Separador, nullptr, nullptr, nullptr, SinImagen, nullptr},
        {Estilo::Boton, "Cortar texto", "Cortar", "edit-cut", SinImagen, &frmEditorRTF::mnuEdicionCortar_Click},
        {Estilo::Boton, "Copiar texto al Portapapeles", "Copiar", "edit-copy", SinImagen,
         &frmEditorRTF::mnuEdicionCopiar_Click},
        {Estilo::Boton, "Pegar texto del Portapapeles", "Pegar", "edit-paste", SinImagen,
         &frmEditorRTF::mnuEdicionPegar_Click},
        {Estilo::Boton, "Buscar", "Buscar", "edit-find", SinImagen, &frmEditorRTF::opBuscar_Click},
        {Estilo::Separador, nullptr, nullptr, nullptr, SinImagen, nullptr},
        {Estilo::Marca, "Negrita", "N", "format-text-bold", SinImagen, &frmEditorRTF::mnu_Negrita_Click},
        {Estilo::Marca, "Subrayada", "S", "format-text-underline", SinImagen, &frmEditorRTF::mnu_Subrayada_Click},
        {Estilo::Marca, "Cursiva", "K", "format-text-italic", SinImagen, &frmEditorRTF::mnu_Cursiva_Click},
        {Estilo::Separador, nullptr, nullptr, nullptr, SinImagen, nullptr},
        {Estilo::Marca, "Viñetas", "•", "format-list-unordered", SinImagen, &frmEditorRTF::subVinetas_Click},
        {Estilo::Separador, nullptr, nullptr, nullptr, SinImagen, nullptr},
        {Estilo::Grupo, "Alineación izquierda", "Izq.", "format-justify-left", SinImagen,
         &frmEditorRTF::subIzquierda_Click},
        {Estilo::Grupo, "Alineación centrada", "Cen.", "format-justify-center", SinImagen,
         &frmEditorRTF::subCentrado_Click},
        {Estilo::Grupo, "Alineación derecha", "Der.", "format-justify-right", SinImagen,
         &frmEditorRTF::subDerecha_Click},
        {Estilo::Separador, nullptr, nullptr, nullptr, SinImagen, nullptr},
        {Estilo::Boton, "Salir", "Salir", "application-exit", QStyle::SP_DialogCloseButton,
         &frmEditorRTF::mnuArchivoSalir_Click},
    };

    CoolBar1 = new QFrame(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    Toolbar1 = new QToolBar(CoolBar1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    m_alineacion = new QActionGroup(this);
    m_alineacion->setExclusive(true);
    for (const Boton& boton : botones) {
        if (boton.estilo == Estilo::Separador) {
            Toolbar1->addSeparator();
            continue;
        }
        const QIcon estandar = boton.imagenEstilo == SinImagen
            ? QIcon()
            : style()->standardIcon(static_cast<QStyle::StandardPixmap>(boton.imagenEstilo));
        QAction* item = Toolbar1->addAction(QIcon::fromTheme(QString::fromLatin1(boton.imagen), estandar),
                                            QString::fromUtf8(boton.texto));
        item->setToolTip(QString::fromUtf8(boton.consejo));
        item->setCheckable(boton.estilo != Estilo::Boton);
        if (boton.estilo == Estilo::Grupo)
            m_alineacion->addAction(item);
        connect(item, &QAction::triggered, this,
                [this, procedimiento = boton.procedimiento] { (this->*procedimiento)(); });
    }
    const QList<QAction*> acciones = Toolbar1->actions();
    m_negrita.boton = acciones.at(13);
    m_subrayada.boton = acciones.at(14);
    m_cursiva.boton = acciones.at(15);
    m_vinetas.boton = acciones.at(17);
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

    cbo_TipoLetra = new QComboBox(CoolBar1);
    cbo_TipoLetra->setObjectName(QStringLiteral("cbo_TipoLetra"));
    cbo_TipoLetra->setToolTip(QStringLiteral("Tipo de letra"));
    cbo_TipoLetra->setFixedWidth(187);
    cbo_TamanoLetra = new QComboBox(CoolBar1);
    cbo_TamanoLetra->setObjectName(QStringLiteral("cbo_TamanoLetra"));
    cbo_TamanoLetra->setToolTip(QStringLiteral("Tamaño de la fuente"));
    cbo_TamanoLetra->setMinimumWidth(40);
    tlb_1 = new QToolBar(CoolBar1);
    tlb_1->setObjectName(QStringLiteral("tlb_1"));
    tlb_1->setIconSize(QSize(16, 16));
    QAction* fuente
        = tlb_1->addAction(QIcon::fromTheme(QStringLiteral("preferences-desktop-font")), QStringLiteral("Fuente"));
    fuente->setToolTip(QStringLiteral("Fuente"));
    QAction* color = tlb_1->addAction(QIcon::fromTheme(QStringLiteral("format-text-color")), QStringLiteral("Color"));
    color->setToolTip(QStringLiteral("Color de fuente"));

    auto* filas = new QVBoxLayout(CoolBar1);
    filas->setContentsMargins(2, 2, 2, 2);
    filas->setSpacing(2);
    filas->addWidget(Toolbar1);
    auto* segunda = new QHBoxLayout;
    segunda->addWidget(cbo_TipoLetra);
    segunda->addWidget(cbo_TamanoLetra);
    segunda->addWidget(tlb_1);
    segunda->addStretch();
    filas->addLayout(segunda);

    connect(fuente, &QAction::triggered, this, &frmEditorRTF::subFuente_Click);
    connect(color, &QAction::triggered, this, &frmEditorRTF::colorFuente_Click);
    connect(cbo_TipoLetra, &QComboBox::activated, this, &frmEditorRTF::cbo_TipoLetra_Click);
    connect(cbo_TamanoLetra, &QComboBox::activated, this, &frmEditorRTF::cbo_TamanoLetra_Click);
}

QAction* frmEditorRTF::accion(const QString& nombre) const
{
    return findChild<QAction*>(nombre, Qt::FindDirectChildrenOnly);
}

void frmEditorRTF::Form_Load()
{
    setWindowIcon(QIcon(imagenes::iconoPrograma));
    documentoNuevo();
    m_ajuste.marcada = true;
    m_ajuste.menu->setChecked(true);

    // A command-line file that cannot be read leaves the new document, and the user is told why.
    if (const QString ruta = archivosEditor::rutaLineaComandos(); !ruta.isEmpty())
        cargarSinNombre(ruta, QStringLiteral("Se muestra un documento nuevo."));

    cbo_TipoLetra->addItems(familiasDeLetra());
    cbo_TipoLetra->setCurrentIndex(modFunciones::getListIndex(cbo_TipoLetra, QStringLiteral("Arial")));
    cbo_TipoLetra_Click();
    cbo_TamanoLetra->addItems(QStringLiteral("8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72").split(u' '));
    cbo_TamanoLetra->setCurrentIndex(modFunciones::getListIndex(cbo_TamanoLetra, QStringLiteral("12")));
    cbo_TamanoLetra_Click();
    actualizarLinea();
    txtEditor->setFocus();
}

// File operations.

void frmEditorRTF::documentoNuevo()
{
    m_ruta.clear();
    ponerTitulo(SinTitulo);
    txtEditor->clear();
    cargarVacio();
    m_modificado = false;
}

bool frmEditorRTF::leerArchivo(const QString& ruta, const QString& despues)
{
    const std::optional<QString> motivo = archivosEditor::cargar(ruta, *txtEditor->document());
    if (!motivo)
        return true;
    QString mensaje = archivosEditor::mensajeNoAbierto(ruta, *motivo);
    if (!despues.isEmpty())
        mensaje += QLatin1Char('\n') + despues;
    procedimiento::aviso(mensaje, this);
    return false;
}

bool frmEditorRTF::cargarSinNombre(const QString& ruta, const QString& despues)
{
    if (!leerArchivo(ruta, despues))
        return false;
    txtEditor->moveCursor(QTextCursor::Start);
    m_ruta.clear();
    ponerTitulo(nombreDeRuta(ruta));
    m_modificado = false;
    return true;
}

void frmEditorRTF::cargarVacio()
{
    archivosEditor::cargar(archivosEditor::documentoVacio(), *txtEditor->document());
    txtEditor->moveCursor(QTextCursor::Start);
}

void frmEditorRTF::ponerTitulo(const QString& nombre)
{
    setWindowTitle(nombre + Sufijo);
}

bool frmEditorRTF::preguntarGuardar()
{
    if (!m_modificado)
        return true;
    const platform::ui::Button respuesta
        = platform::ui::message(QStringLiteral("El texto del archivo ") + (m_ruta.isEmpty() ? SinTitulo : m_ruta)
                                    + QStringLiteral(" ha cambiado.\n\n¿Desea guardar los cambios?"),
                                platform::ui::Buttons::YesNoCancel, platform::ui::Icon::Question,
                                QStringLiteral("Pregunta"), platform::ui::Button::None, this);
    if (respuesta == platform::ui::Button::Yes)
        // A document whose save did not happen is not given up.
        return guardar();
    return respuesta == platform::ui::Button::No;
}

bool frmEditorRTF::guardar()
{
    QString ruta = m_ruta;
    // A file holding what the editor cannot write back as it was is not changed without a word:
    // asked once, before its first save over itself.
    if (!ruta.isEmpty() && platform::rtf::changesOnSave(*txtEditor->document())) {
        const platform::ui::Button respuesta = platform::ui::message(
            QStringLiteral("El archivo ") + ruta
                + QStringLiteral(
                    " contiene partes que el editor no puede conservar tal como están o no puede mostrar (por "
                    "ejemplo, texto oculto, tablas dentro de tablas, o imágenes y dibujos que no sabe situar), y "
                    "pueden cambiar si se guarda sobre él.\n\n¿Desea guardarlo "
                    "con otro nombre (Guardar como...)?"),
            platform::ui::Buttons::YesNoCancel, platform::ui::Icon::Exclamation, QStringLiteral("Aviso"),
            platform::ui::Button::None, this);
        if (respuesta == platform::ui::Button::Cancel || respuesta == platform::ui::Button::None)
            return false;
        if (respuesta == platform::ui::Button::Yes)
            ruta.clear();
    }
    if (ruta.isEmpty()) {
        ruta = platform::ui::dialogs().saveFileName(this, QStringLiteral("Guardar como"), m_ultimoArchivo,
                                                    FiltroRtf + QStringLiteral(";;Todos los archivos (*)"));
        if (ruta.isEmpty())
            return false;
        m_ultimoArchivo = ruta;
    }
    QString error;
    if (!archivosEditor::guardar(*txtEditor->document(), ruta, &error)) {
        procedimiento::aviso(
            QStringLiteral("No se ha podido guardar el documento en ") + ruta + QStringLiteral(".\n") + error, this);
        return false;
    }
    m_ruta = ruta;
    ponerTitulo(nombreDeRuta(ruta));
    m_modificado = false;
    // What was saved is what the editor holds: later saves change nothing more.
    platform::rtf::setChangesOnSave(*txtEditor->document(), false);
    return true;
}

void frmEditorRTF::mnuArchivoNuevo_Click()
{
    if (preguntarGuardar())
        documentoNuevo();
}

void frmEditorRTF::mnuArchivoAbrir_Click()
{
    if (!preguntarGuardar())
        return;
    // A named document is read again from its file, dropping the edits the user chose not to keep.
    QString ruta = m_ruta;
    if (ruta.isEmpty()) {
        ruta = platform::ui::dialogs().openFileName(this, QStringLiteral("Abrir"), m_ultimoArchivo, FiltroRtf);
        if (ruta.isEmpty())
            return;
        m_ultimoArchivo = ruta;
    }
    // A file that cannot be read changes nothing, so the name never points at a file not shown.
    if (!leerArchivo(ruta))
        return;
    txtEditor->moveCursor(QTextCursor::Start);
    m_ruta = ruta;
    ponerTitulo(nombreDeRuta(ruta));
    m_modificado = false;
}

void frmEditorRTF::mnuArchivoGuardar_Click()
{
    guardar();
}

void frmEditorRTF::mnuArchivoGuardarComo_Click()
{
    const QString anterior = m_ruta;
    m_ruta.clear();
    if (!guardar())
        m_ruta = anterior;
}

void frmEditorRTF::mnuArchivoSalir_Click()
{
    close();
}

void frmEditorRTF::txtEditor_OLEDragDrop(const QStringList& rutas)
{
    if (rutas.isEmpty() || !preguntarGuardar())
        return;
    // Untitled, as a command-line file: "&Guardar" never writes it over the file the editor held before.
    cargarSinNombre(rutas.first());
}

void frmEditorRTF::closeEvent(QCloseEvent* evento)
{
    if (!preguntarGuardar()) {
        evento->ignore();
        return;
    }
    if (m_buscar)
        m_buscar->close();
    if (m_reemplazar)
        m_reemplazar->close();
    evento->accept();
}

void frmEditorRTF::subImpresora_Click()
{
    aplicarPaginaDelDocumento();
    platform::ui::dialogs().pageSetup(this, &impresora());
}

void frmEditorRTF::subImprimir_Click()
{
    aplicarPaginaDelDocumento();
    if (!platform::ui::dialogs().print(this, &impresora()))
        return;
    const QTextCursor cursor = txtEditor->textCursor();
    if (!cursor.hasSelection()) {
        txtEditor->document()->print(&impresora());
        return;
    }
    QTextDocument seleccion;
    seleccion.setDefaultFont(txtEditor->document()->defaultFont());
    QTextCursor(&seleccion).insertFragment(cursor.selection());
    seleccion.print(&impresora());
}

void frmEditorRTF::aplicarPaginaDelDocumento()
{
    const auto pagina = platform::rtf::pageSetup(*txtEditor->document());
    if (!pagina || pagina == m_paginaAplicada)
        return;
    m_paginaAplicada = pagina;
    constexpr double twipsPorMilimetro = 1440.0 / 25.4;
    const QSizeF papel(pagina->paperWidth / twipsPorMilimetro, pagina->paperHeight / twipsPorMilimetro);
    // The paper is given upright; the orientation turns it.
    const QPageSize tamano(papel.width() <= papel.height() ? papel : papel.transposed(), QPageSize::Millimeter);
    // The binding space goes beside the left margin.
    const QMarginsF margenes((pagina->marginLeft + pagina->gutter) / twipsPorMilimetro,
                             pagina->marginTop / twipsPorMilimetro, pagina->marginRight / twipsPorMilimetro,
                             pagina->marginBottom / twipsPorMilimetro);
    const bool apaisada = pagina->landscape || papel.width() > papel.height();
    impresora().setPageLayout(QPageLayout(tamano, apaisada ? QPageLayout::Landscape : QPageLayout::Portrait, margenes,
                                          QPageLayout::Millimeter));
}

QPrinter& frmEditorRTF::impresora()
{
    if (!m_impresora)
        m_impresora = std::make_unique<QPrinter>();
    return *m_impresora;
}
