/*
 * Builds the main window's menu bar and tool bar from two constant tables and lets other parts of
 * the program install the work behind their entries. Actions are kept by name in m_acciones, which
 * the tool bar, the wiring and the enabling all look up, so the menu has to be built before
 * anything else uses it. Entries that depend on work from outside start disabled and are enabled
 * when that work is installed; comprobarEntradas, called after the wiring, throws if a table entry
 * is still disabled. Leaving goes through closeEvent: child windows first, then the question, the
 * windows outside the client area, and finally the backup window or the end of the program.
 */
#include "shell/frmMenu.h"

#include "base/conversiones.h"
#include "base/errorCableado.h"
#include "base/finPrograma.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "platform/core/error.h"
#include "platform/ui/dialogservice.h"
#include "resources/imagenes.h"
#include "shell/CMdiBackground.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QToolBar>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Red 77, green 82, blue 83 as a colour reference (red in the low byte).
constexpr CMdiBackground::ColorRef ColorCliente = 0x53524D;

// The menu tree in order; an entry is a menu when the next one is a level deeper, and "-" is a
// separator.
struct FilaArbol
{
    // Depth in the tree, 0 being the menu bar. From one row to the next it may rise by one at
    // most, because construirMenu uses it as the number of open parent menus.
    int nivel;
    // Key in m_acciones and object name of the action, so it must be unique; the name of the click
    // procedure is derived from it too.
    const char* nombre;
    const char* texto;
};

// The order decides the structure: mnu_Copia (level 1) becomes a menu because mnu_RealizarCopia
// (level 2) follows it, while mnu_RestaurarCopia is a command because the next row goes back to
// level 1.
constexpr FilaArbol ArbolMenu[] = {
    {0, "mnu_Archivo", "&Archivo"},
    {1, "mnu_Configuracion", "&Configuración"},
    {1, "mnu_Separador_1", "-"},
    {1, "mnu_Copia", "C&opia de seguridad"},
    {2, "mnu_RealizarCopia", "&Realizar copia"},
    {2, "mnu_RestaurarCopia", "R&estaurar copia"},
    {1, "mnu_Separador_2", "-"},
    {1, "mnu_Salir", "&Salir"},
    {0, "mnu_Proyectos", "&Proyecto"},
    {0, "mnu_Agentes", "Ag&entes"},
    {1, "mnu_Arquitectos", "&Arquitectos"},
    {1, "mnu_Aparejadores", "A&rquitectos técnicos"},
    {1, "mnu_Contratistas", "&Contratistas"},
    {1, "mnu_Clientes", "Cli&entes"},
    {0, "mnu_Impresos", "&Impresos"},
    {1, "mnu_ImpresosColegiales", "&Impresos colegiales"},
    {2, "mnu_A1", "Comunicación de encargo profesional"},
    {2, "mnu_A2", "Presentación de documentos"},
    {2, "mnu_A3", "Costes de referencia"},
    {2, "mnu_A4", "Comunicación de nombramiento de dirección de obra"},
    {2, "mnu_CSS", "Comunicación de nombramiento de coordinador de Seguridad y Salud en ejecución de obras"},
    {2, "mnu_CertificadoFinObra", "Certificado fin de obra"},
    {1, "mnu_Minuta", "&Minuta"},
    {2, "mnu_B1", "Factura de honorarios profesionales"},
    {2, "mnu_B3", "Retención a cuenta del IRPF"},
    {2, "mnu_B4_Ajeno", "Certificado de retenciones a cuenta del IRPF (ajeno)"},
    {2, "mnu_B4_Propio", "Certificado de retenciones a cuenta del IRPF (propio)"},
    {1, "mnu_OtrosDocumentos", "&Otros documentos"},
    {2, "mnu_Contrato", "Contrato"},
    {2, "mnu_A5", "Hoja resumen de caraterísticas urbanísticas"},
    {2, "mnu_B2", "Compromiso de aportar lic. municipal de obras"},
    {2, "mnu_ComunicadoDireccionCoordinador", "Comunicado dirección y coordinador"},
    {2, "mnu_Certificado", "Certificado"},
    {2, "mnu_Incompatibilidades", "Ficha de incompatibilidades"},
    {1, "mnu_ListasChequeo", "&Listas de chequeo"},
    {2, "mnu_ListaChequeo_0", "Anteproyecto"},
    {2, "mnu_ListaChequeo_1", "Proyecto básico"},
    {2, "mnu_ListaChequeo_2", "Proyecto básico y ejecución"},
    {2, "mnu_ListaChequeo_3", "Dirección de obra y liquidación"},
    {2, "mnu_ListaChequeo_4", "Expediente de legalización"},
    {2, "mnu_ListaChequeo_5", "Proyecto de demolición"},
    {0, "mnu_Editor", "E&ditor"},
    {0, "mnu_Ayuda", "&Ayuda"},
    {1, "mnu_Indice", "&Indice"},
    {1, "mnu_Separador_3", "-"},
    {1, "mnu_AyudaSimbolos", "&Símbolos empleados en el programa"},
};

// Tool bar positions 1 to 12: picture (0 for a separator), tool tip and the menu entry it runs.
struct BotonBarra
{
    int imagen;
    const char* consejo;
    // Must name a row of ArbolMenu, as construirBarra dereferences the action it finds; null for a
    // separator.
    const char* entrada;
};

// Separators take up a position as well, so position 3 is index 2, "Arquitectos". Inserting a row
// shifts the positions and object names of the rows after it.
constexpr BotonBarra BotonesBarra[] = {
    {1, "Nuevo proyecto", "mnu_Proyectos"},
    {0, nullptr, nullptr},
    {2, "Arquitectos", "mnu_Arquitectos"},
    {0, nullptr, nullptr},
    {3, "Arquitectos técnicos", "mnu_Aparejadores"},
    {0, nullptr, nullptr},
    {4, "Contratistas", "mnu_Contratistas"},
    {0, nullptr, nullptr},
    {5, "Clientes", "mnu_Clientes"},
    {0, nullptr, nullptr},
    {6, "Ayuda", "mnu_Indice"},
    {7, "Salir", "mnu_Salir"},
};

// The list entries of people and projects, and those of the stored impresos, whose lists the impreso
// side installs.
const QStringList EntradasListas = {
    QStringLiteral("mnu_Proyectos"),    QStringLiteral("mnu_Arquitectos"), QStringLiteral("mnu_Aparejadores"),
    QStringLiteral("mnu_Contratistas"), QStringLiteral("mnu_Clientes"),
};
// Every name here must exist in ArbolMenu, since habilitar dereferences its action. A name left
// out of these lists would become one that conectarAccion accepts.
const QStringList EntradasImpresos = {
    QStringLiteral("mnu_A1"),
    QStringLiteral("mnu_A2"),
    QStringLiteral("mnu_A3"),
    QStringLiteral("mnu_A4"),
    QStringLiteral("mnu_CSS"),
    QStringLiteral("mnu_A5"),
    QStringLiteral("mnu_B1"),
    QStringLiteral("mnu_B2"),
    QStringLiteral("mnu_ComunicadoDireccionCoordinador"),
    QStringLiteral("mnu_B3"),
    QStringLiteral("mnu_B4_Ajeno"),
    QStringLiteral("mnu_B4_Propio"),
    QStringLiteral("mnu_CertificadoFinObra"),
    QStringLiteral("mnu_Certificado"),
};

// The entries that run the main window's own procedures besides the lists and the impresos.
const QStringList EntradasPropias = {
    QStringLiteral("mnu_RealizarCopia"),
    QStringLiteral("mnu_RestaurarCopia"),
    QStringLiteral("mnu_Salir"),
};

// Ends in a space because the backup and restore procedures append the rest of the sentence.
const QString TextoCerrarPantallas = QStringLiteral(
    "Por favor, para evitar posibles errores, cierre TODAS las pantallas del programa (excepto la del propio "
    "programa) ");

// The main window's procedures report their failures under its name.
template<typename Trabajo> void ejecutar(const QString& nombre, Trabajo&& trabajo)
{
    procedimiento::ejecutar(QStringLiteral("frmMenu"), nombre, std::forward<Trabajo>(trabajo));
}

// "mnu_ListaChequeo_3" belongs to the control array whose click procedure is
// "mnu_ListaChequeo_Click".
QString procedimientoDe(QString entrada)
{
    // Only an underscore followed by digits at the very end is removed: "mnu_ListaChequeo_3" gives
    // "mnu_ListaChequeo_Click", but "mnu_A1" has no underscore before its digit and gives
    // "mnu_A1_Click".
    static const QRegularExpression elemento(QStringLiteral("_\\d+$"));
    return entrada.remove(elemento) + QStringLiteral("_Click");
}

} // namespace

frmMenu::frmMenu(Sesion& sesion, QWidget* parent)
    : QMainWindow(parent)
{
    // Must come first: MDIForm_Load hands the background the client area created here.
    construirVentana(sesion);
    MDIForm_Load();
}

frmMenu::~frmMenu() = default;

frmMenu* frmMenu::de(const QWidget* ventana)
{
    // window() climbs to the top-level ancestor, so a widget inside an MDI child finds the main
    // window, while one in a separate top-level window gives null, as does a null ventana.
    return ventana ? qobject_cast<frmMenu*>(ventana->window()) : nullptr;
}

void frmMenu::construirVentana(Sesion& sesion)
{
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("PLANORA BRENIX /      2008"));
    m_client = new QMdiArea(this);
    m_client->setObjectName(QStringLiteral("mdiCliente"));
    // The same colour as ColorCliente, here in red, green, blue order: 0x4D is 77, 0x52 is 82 and
    // 0x53 is 83.
    m_client->setBackground(QColor(77, 82, 83));
    setCentralWidget(m_client);
    m_gestor = std::make_unique<GestorVentanas>(*m_client, sesion);
    // The menu fills m_acciones; the tool bar and the connections after it look their entries up
    // there, so this order must stay.
    construirMenu();
    construirBarra();
    conectarProcedimientos();
}

void frmMenu::construirMenu()
{
    const auto entradas = std::size(ArbolMenu);
    std::vector<QMenu*> padres;
    for (std::size_t i = 0; i < entradas; ++i) {
        const FilaArbol& entrada = ArbolMenu[i];
        const QString nombre = QString::fromUtf8(entrada.nombre);
        const QString texto = QString::fromUtf8(entrada.texto);
        // The last row has no successor and so can never be a menu; the bound check also keeps the
        // look-ahead inside the table.
        const bool esMenu = i + 1 < entradas && ArbolMenu[i + 1].nivel > entrada.nivel;
        // Leaves just the open ancestors of this row. After mnu_RestaurarCopia the stack holds
        // Archivo and Copia; mnu_Separador_2, at level 1, cuts it to Archivo and so lands in that
        // menu.
        padres.resize(static_cast<std::size_t>(entrada.nivel));
        QAction* nueva = nullptr;
        if (esMenu) {
            QMenu* menu = padres.empty() ? menuBar()->addMenu(texto) : padres.back()->addMenu(texto);
            menu->setObjectName(nombre);
            padres.push_back(menu);
            // A menu is registered through its own action, which lets agregarEntrada find it as a
            // parent by name.
            nueva = menu->menuAction();
        } else if (texto == QLatin1String("-")) {
            // Needs an open menu, so a "-" row cannot stand at level 0.
            nueva = padres.back()->addSeparator();
        } else {
            // A top-level entry without sub-entries runs its command on the menu bar itself.
            nueva = padres.empty() ? menuBar()->addAction(texto) : padres.back()->addAction(texto);
            // Every other entry only shows a window or a document of another part of the program.
            if (!EntradasListas.contains(nombre) && !EntradasImpresos.contains(nombre)
                && !EntradasPropias.contains(nombre))
                m_conectables.append(nombre);
        }
        nueva->setObjectName(nombre);
        m_acciones.insert(nombre, nueva);
    }
    accion(QStringLiteral("mnu_Indice"))->setShortcut(QKeySequence(Qt::Key_F1));
    // Until the parts of the program that provide their windows wire them.
    habilitar(EntradasListas, false);
    habilitar(EntradasImpresos, false);
    // conectarAccion enables these one by one. mnu_Salir is in none of the disabled groups, so the
    // user can leave from the start.
    habilitar(m_conectables, false);
    // The two backup entries wait for their own openers, apart from the lists.
    habilitar({QStringLiteral("mnu_RealizarCopia"), QStringLiteral("mnu_RestaurarCopia")}, false);
}

void frmMenu::construirBarra()
{
    QToolBar* barra = addToolBar(QString());
    barra->setObjectName(QStringLiteral("tlb_Menu"));
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setIconSize(QSize(16, 16));
    int posicion = 0;
    for (const BotonBarra& boton : BotonesBarra) {
        ++posicion;
        QAction* nueva = nullptr;
        if (boton.imagen == 0) {
            nueva = barra->addSeparator();
        } else {
            // A raised tool button under the pointer shows the icon's Active mode: the colour picture.
            QIcon icono;
            icono.addFile(imagenes::boton(boton.imagen, false), QSize(16, 16), QIcon::Normal);
            icono.addFile(imagenes::boton(boton.imagen, true), QSize(16, 16), QIcon::Active);
            nueva = barra->addAction(icono, QString::fromUtf8(boton.consejo));
            nueva->setToolTip(QString::fromUtf8(boton.consejo));
            const QAction* entrada = accion(QString::fromUtf8(boton.entrada));
            // enabledChanged reports only later changes, so the present state is copied first;
            // from then on the button follows its menu entry without further calls.
            nueva->setEnabled(entrada->isEnabled());
            connect(entrada, &QAction::enabledChanged, nueva, &QAction::setEnabled);
            // posicion is captured by value, since the loop goes on counting after the connection
            // is made.
            connect(nueva, &QAction::triggered, this, [this, posicion] { tlb_Menu_ButtonClick(posicion); });
        }
        nueva->setObjectName(QStringLiteral("tlb_Menu_%1").arg(posicion));
    }
}

void frmMenu::conectarProcedimientos()
{
    // These entries have a fixed member function, so conectarAccion refuses them; what can be
    // installed for them from outside is the opener they call.
    const std::pair<const char*, void (frmMenu::*)()> procedimientos[] = {
        {"mnu_Proyectos", &frmMenu::mnu_Proyectos_Click},
        {"mnu_Arquitectos", &frmMenu::mnu_Arquitectos_Click},
        {"mnu_Aparejadores", &frmMenu::mnu_Aparejadores_Click},
        {"mnu_Contratistas", &frmMenu::mnu_Contratistas_Click},
        {"mnu_Clientes", &frmMenu::mnu_Clientes_Click},
        {"mnu_RealizarCopia", &frmMenu::mnu_RealizarCopia_Click},
        {"mnu_RestaurarCopia", &frmMenu::mnu_RestaurarCopia_Click},
        {"mnu_Salir", &frmMenu::mnu_Salir_Click},
    };
    for (const auto& [nombre, procedimiento] : procedimientos)
        connect(accion(QString::fromUtf8(nombre)), &QAction::triggered, this, procedimiento);
    // Each impreso entry opens the list the impreso side installed under its procedure's name.
    for (const QString& entrada : EntradasImpresos) {
        // The procedure name is worked out once, here, but the list is looked up at each click, so
        // a list installed or replaced later needs no new connection.
        connect(accion(entrada), &QAction::triggered, this,
                [this, delProcedimiento = procedimientoDe(entrada)] { abrirListaImpresos(delProcedimiento); });
    }
}

void frmMenu::MDIForm_Load()
{
    setWindowIcon(QIcon(imagenes::iconoPrograma));
    m_fondo = std::make_unique<CMdiBackground>();
    m_fondo->Client(m_client);
    m_fondo->Color(0, ColorCliente);
    m_fondo->Color(1, ColorCliente);
    m_fondo->BackStyle(0);
    m_fondo->GraphicPosition(1);
    m_fondo->AutoRefresh(true);
    m_fondo->Graphic(QPixmap(imagenes::fondo));
}

void frmMenu::establecerAbridorListas(GestorVentanas::AbridorLista abridor)
{
    // The menu state is recomputed right after, because both the people and project lists and the
    // impresos depend on this opener.
    m_gestor->establecerAbridorListas(std::move(abridor));
    habilitarListas();
}

// Returns false, storing nothing, when the procedure of lista belongs to no impreso entry, so the
// caller can tell that it was not taken.
bool frmMenu::establecerListaImpresos(const EntradaLista& lista)
{
    // The search goes from entry to procedure name, as the ending cannot be undone: "mnu_A1" is
    // matched by comparing "mnu_A1_Click" with lista.procedimiento.
    const bool deImpresos = std::ranges::any_of(
        EntradasImpresos, [&lista](const QString& entrada) { return procedimientoDe(entrada) == lista.procedimiento; });
    if (!deImpresos)
        return false;
    // A second list for the same procedure replaces the first.
    m_listasImpresos.insert(lista.procedimiento, lista.peticion);
    habilitarListas();
    return true;
}

// An impreso entry needs both the opener and its own list. Both setters call this, so they may
// come in either order.
void frmMenu::habilitarListas()
{
    const bool hayAbridor = m_gestor->hayAbridorListas();
    habilitar(EntradasListas, hayAbridor);
    for (const QString& entrada : EntradasImpresos)
        accion(entrada)->setEnabled(hayAbridor && m_listasImpresos.contains(procedimientoDe(entrada)));
}

void frmMenu::establecerAbridorCopia(AbridorCopia abridor)
{
    m_abridorCopia = std::move(abridor);
    // An empty opener disables the entry again, which keeps a click from calling an empty
    // function.
    habilitar({QStringLiteral("mnu_RealizarCopia")}, static_cast<bool>(m_abridorCopia));
}

void frmMenu::establecerAbridorRestauracion(std::function<void()> abridor)
{
    m_abridorRestauracion = std::move(abridor);
    // As with the backup, the entry is enabled exactly when there is something to call.
    habilitar({QStringLiteral("mnu_RestaurarCopia")}, static_cast<bool>(m_abridorRestauracion));
}

void frmMenu::conectarAccion(const QString& nombre, std::function<void()> trabajo)
{
    // Only command entries outside the fixed lists are accepted. The message tells an entry that
    // exists but is taken, a menu or a separator from a name the menu lacks.
    if (!m_conectables.contains(nombre)) {
        throw ErrorCableado(
            m_acciones.contains(nombre)
                ? QStringLiteral("La entrada %1 del menú no admite otra acción").arg(nombre)
                : QStringLiteral(
                      "El menú no tiene la entrada %1 (la de una ventana nueva se agrega con agregarEntrada)")
                      .arg(nombre));
    }
    if (!trabajo)
        throw ErrorCableado(QStringLiteral("La entrada %1 del menú se conecta sin acción").arg(nombre));
    QAction* entrada = accion(nombre);
    // Wiring an entry again replaces what it ran.
    disconnect(entrada, &QAction::triggered, this, nullptr);
    // Only the triggered connections to this window were dropped, so a tool bar button still
    // follows the enabled state of its entry.
    asignarAccion(*entrada, std::move(trabajo));
}

// Adds an entry that is not in ArbolMenu. All checks come before the action is created, so a throw
// leaves the menu as it was. The name does not join m_conectables, so conectarAccion will not
// rewire it later.
void frmMenu::agregarEntrada(const EntradaMenu& entrada, std::function<void()> trabajo)
{
    if (m_acciones.contains(entrada.nombre))
        throw ErrorCableado(QStringLiteral("El menú ya tiene la entrada %1").arg(entrada.nombre));
    // An unknown parent gives null here and a command gives an action without a menu; both leave
    // contenedor null and end in the same error.
    const QAction* delPadre = entrada.padre.isEmpty() ? nullptr : accion(entrada.padre);
    QWidget* contenedor
        = entrada.padre.isEmpty() ? static_cast<QWidget*>(menuBar()) : (delPadre ? delPadre->menu() : nullptr);
    if (!contenedor) {
        throw ErrorCableado(
            QStringLiteral("La entrada %1 del menú va bajo %2, que no es un menú").arg(entrada.nombre, entrada.padre));
    }
    // Null means at the end of the container. An unknown name in antesDe also gives null, which
    // the next check rejects because null is not among the container's actions.
    QAction* siguiente = entrada.antesDe.isEmpty() ? nullptr : accion(entrada.antesDe);
    if (!entrada.antesDe.isEmpty() && !contenedor->actions().contains(siguiente)) {
        throw ErrorCableado(QStringLiteral("La entrada %1 del menú va antes de %2, que no está en su menú")
                                .arg(entrada.nombre, entrada.antesDe));
    }
    if (!trabajo)
        throw ErrorCableado(QStringLiteral("La entrada %1 del menú se agrega sin acción").arg(entrada.nombre));
    // Owned by its container, so it is destroyed along with that menu or menu bar.
    auto* nueva = new QAction(entrada.texto, contenedor);
    // Has to be set before asignarAccion, which derives the name of the procedure from it.
    nueva->setObjectName(entrada.nombre);
    contenedor->insertAction(siguiente, nueva);
    m_acciones.insert(entrada.nombre, nueva);
    asignarAccion(*nueva, std::move(trabajo));
}

void frmMenu::asignarAccion(QAction& entrada, std::function<void()> trabajo)
{
    // Failures are reported under the click procedure's name, so the six mnu_ListaChequeo entries
    // share "mnu_ListaChequeo_Click".
    connect(&entrada, &QAction::triggered, this,
            [procedimiento = procedimientoDe(entrada.objectName()), trabajo = std::move(trabajo)] {
                ejecutar(procedimiento, trabajo);
            });
    // Being enabled is what comprobarEntradas takes as wired. It also reaches the tool bar:
    // connecting mnu_Indice enables button 11.
    entrada.setEnabled(true);
}

// To be called once all parts have installed their work, since an entry still waiting counts as an
// error. Menus and separators pass because nothing disables them, and entries from agregarEntrada
// are not looked at.
void frmMenu::comprobarEntradas() const
{
    QStringList sinAccion;
    for (const FilaArbol& fila : ArbolMenu) {
        const QString nombre = QString::fromUtf8(fila.nombre);
        if (!accion(nombre)->isEnabled())
            sinAccion.append(nombre);
    }
    // Reported after the whole table has been walked, so one error names every entry that is
    // missing its work.
    if (!sinAccion.isEmpty()) {
        throw ErrorCableado(QStringLiteral("Ninguna parte del programa da acción a estas entradas del menú: %1")
                                .arg(sinAccion.join(u", ")));
    }
}

// The maintenance lists.

void frmMenu::mnu_Proyectos_Click()
{
    // The entry is disabled until establecerAbridorListas supplies an opener; the other four lists
    // below work the same way.
    procedimiento::abrirLista(*m_gestor, listasMenu::proyectos());
}

void frmMenu::mnu_Arquitectos_Click()
{
    procedimiento::abrirLista(*m_gestor, listasMenu::arquitectos());
}

void frmMenu::mnu_Aparejadores_Click()
{
    procedimiento::abrirLista(*m_gestor, listasMenu::aparejadores());
}

void frmMenu::mnu_Contratistas_Click()
{
    procedimiento::abrirLista(*m_gestor, listasMenu::contratistas());
}

void frmMenu::mnu_Clientes_Click()
{
    procedimiento::abrirLista(*m_gestor, listasMenu::clientes());
}

void frmMenu::abrirListaImpresos(const QString& delProcedimiento)
{
    const auto lista = m_listasImpresos.constFind(delProcedimiento);
    // Without an installed list nothing happens; habilitarListas keeps such an entry disabled.
    if (lista != m_listasImpresos.cend())
        procedimiento::abrirLista(*m_gestor, {delProcedimiento, *lista});
}

// Backup, restore and exit.

void frmMenu::mnu_RealizarCopia_Click()
{
    ejecutar(QStringLiteral("mnu_RealizarCopia_Click"), [this] {
        procedimiento::informacion(
            TextoCerrarPantallas + QStringLiteral("antes de proceder a realizar la copia de seguridad"), this);
        // False marks a backup asked for from the menu; MDIForm_Unload passes true when it is part
        // of leaving the program.
        m_abridorCopia(false);
    });
}

void frmMenu::mnu_RestaurarCopia_Click()
{
    ejecutar(QStringLiteral("mnu_RestaurarCopia_Click"), [this] {
        procedimiento::informacion(
            TextoCerrarPantallas + QStringLiteral("antes de proceder a restaurar la copia de seguridad"), this);
        m_abridorRestauracion();
    });
}

void frmMenu::mnu_Salir_Click()
{
    // Goes through closeEvent, so this entry, its tool bar button and the window's own close
    // button share the same checks.
    close();
}

void frmMenu::tlb_Menu_ButtonClick(int posicion)
{
    // Positions start at 1: button 3 reads index 2, mnu_Arquitectos. A separator has no entry and
    // runs nothing.
    const BotonBarra& boton = BotonesBarra[posicion - 1];
    if (boton.entrada)
        accion(QString::fromUtf8(boton.entrada))->trigger();
}

void frmMenu::closeEvent(QCloseEvent* evento)
{
    // The child windows close first, each with its own closing check; one refusal stops the exit
    // before the question.
    const int finesAntes = modFunciones::peticionesDeFin();
    // Once the program is ending, the window closes without asking anything again. Otherwise a
    // child that refuses leaves m_terminando false, so the event is rejected and the window stays.
    if (m_terminando || !m_gestor->cerrarTodas()) {
        evento->setAccepted(m_terminando);
        return;
    }
    // The backup window offered on the way out ends the program when it closes: no second question.
    if (modFunciones::peticionesDeFin() != finesAntes) {
        // Set so that a further close event is accepted at once.
        m_terminando = true;
        evento->accept();
        return;
    }
    bool cancelar = false;
    MDIForm_Unload(cancelar);
    evento->setAccepted(!cancelar);
}

// Asks whether to leave and then acts on the stored copia setting: 0 ends the program, 1 opens the
// backup window first, or ends the program directly when no backup opener is installed. Setting
// cancelar keeps the main window open.
void frmMenu::MDIForm_Unload(bool& cancelar)
{
    ejecutar(QStringLiteral("MDIForm_Unload"), [this, &cancelar] {
        // Reads and clears the flag in one step, so an exit already answered skips the question
        // once and the next one asks again.
        if (!std::exchange(m_salidaRespondida, false)) {
            const auto respuesta = platform::ui::message(QStringLiteral("¿Desea salir del programa?"),
                                                         platform::ui::Buttons::YesNo, platform::ui::Icon::Question,
                                                         QStringLiteral("Pregunta"), platform::ui::Button::No, this);
            // Anything but an explicit yes counts as staying; No is also the default button.
            if (respuesta != platform::ui::Button::Yes) {
                cancelar = true;
                return;
            }
        }
        const qint16 copia = modFunciones::aEntero16(m_gestor->sesion().ini().leer(modFunciones::claveIni::copia));
        // Ending the program would drop the unsaved work of the windows outside the client area;
        // each asks its own question first and may keep the program running.
        if ((copia == 0 || copia == 1) && !cerrarVentanasExternas()) {
            // Either a window refused, or it will close later and resume the exit through the
            // function it was given.
            cancelar = true;
            return;
        }
        if (copia == 1 && m_abridorCopia) {
            // The backup window ends the program when it closes.
            cancelar = true;
            // cancelar is already true, so the main window stays open while the backup runs, even
            // if the opener throws.
            m_abridorCopia(true);
        } else if (copia == 0 || copia == 1) {
            terminar();
        }
    });
}

void frmMenu::terminar()
{
    // Set before the program is told to end, so that a close event arriving from then on is
    // accepted without questions.
    m_terminando = true;
    platform::db::Connection& conexion = m_gestor->sesion().conexion();
    // The database is closed while the session is still at hand, before the end is requested.
    if (conexion.isOpen())
        conexion.close();
    modFunciones::terminarPrograma();
}

void frmMenu::agregarCierreAlSalir(CierreAlSalir cerrar)
{
    // Run in the order they were added. Each receives a function that resumes the exit and returns
    // whether the exit may go on now.
    m_cierresAlSalir.append(std::move(cerrar));
}

bool frmMenu::cerrarVentanasExternas()
{
    // A window that closes later ends the program then, as if "Sí" had just been answered.
    const auto salir = [ventana = QPointer<frmMenu>(this)] {
        // A window may call this long after the exit was stopped, when the main window may be
        // gone.
        if (!ventana)
            return;
        // close() runs closeEvent before it returns, and MDIForm_Unload takes the flag there in
        // place of the question.
        ventana->m_salidaRespondida = true;
        ventana->close();
        // Clears a flag left unused, as when a child window refused before the question was
        // reached; otherwise a later exit would go unasked. The pointer is tested again because
        // closing may have destroyed the window.
        if (ventana)
            ventana->m_salidaRespondida = false;
    };
    // Stops at the first false, so later windows are not asked to close. When the exit resumes, it
    // starts again from the first, so each function must cope with a window that has already
    // closed.
    return std::all_of(m_cierresAlSalir.cbegin(), m_cierresAlSalir.cend(),
                       [&salir](const auto& cerrar) { return cerrar(salir); });
}

QAction* frmMenu::accion(const QString& nombre) const
{
    // Null for an unknown name. conectarAccion and agregarEntrada check names given from outside;
    // the internal callers rely on names from the tables.
    return m_acciones.value(nombre);
}

void frmMenu::habilitar(const QStringList& nombres, bool habilitadas)
{
    // Every name must already be in m_acciones, since the result is used without a check.
    for (const QString& nombre : nombres)
        accion(nombre)->setEnabled(habilitadas);
}
