/*
 * Two constant tables, one for the menus and one for the tool bar, describe the commands, and the
 * constructor turns their rows into actions. Whichever of the two the user picks, the action ends
 * in the same signal, ordenada, carrying the row's Orden. The actions are kept in arrays indexed
 * by Orden, so an item and the button that repeats it are found under the same index. The check
 * marks have an array of their own, which marcar copies to both actions; the receiver of ordenada
 * has to call marcar or alternar for a format to change here.
 */
#include "contracts/menusEditor.h"

#include "contracts/barrasEditor.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include <optional>

namespace {

using Orden = MenusEditor::Orden;

// The values serve as indexes into the list of menus in construirMenus, so both must keep the same
// order.
enum class Menu { Archivo, Edicion, Formato };

// One row of the menus. A row without texto or without orden becomes a separator.
struct Entrada
{
    Menu menu;
    const char* nombre;
    const char* texto; // nullptr: a separator
    std::optional<Orden> orden = std::nullopt;
    // Left null, the item gets no shortcut and itemsConAtajo leaves it out.
    const char* atajo = nullptr;
    bool marca = false; // a format with a check mark
};

// The rows of a menu appear in the order they have here. Every Orden has exactly one row, and the
// rest of the class relies on it: an Orden without a row would leave a null pointer in m_items,
// which itemsConAtajo and marcar use unchecked.
const Entrada Entradas[] = {
    {Menu::Archivo, "mnuArchivoNuevo", "&Nuevo", Orden::Nuevo},
    {Menu::Archivo, "mnuArchivoAbrir", "&Abrir...", Orden::Abrir},
    {Menu::Archivo, "mnuArchivoGuardar", "&Guardar", Orden::Guardar},
    {Menu::Archivo, "mnuArchivoGuardarComo", "G&uardar como...", Orden::GuardarComo},
    {Menu::Archivo, "sep9", nullptr},
    {Menu::Archivo, "subImpresora", "Configurar impresora", Orden::ConfigurarImpresora},
    {Menu::Archivo, "subImprimir", "Imprimir", Orden::Imprimir},
    {Menu::Archivo, "mnuArchivoSeparador", nullptr},
    {Menu::Archivo, "mnuArchivoSalir", "&Salir", Orden::Salir},
    {Menu::Edicion, "subDeshacer", "Deshacer", Orden::Deshacer, "Ctrl+Z"},
    {Menu::Edicion, "sep5", nullptr},
    {Menu::Edicion, "mnuEdicionCortar", "Cor&tar", Orden::Cortar, "Ctrl+X"},
    {Menu::Edicion, "mnuEdicionCopiar", "&Copiar", Orden::Copiar, "Ctrl+C"},
    {Menu::Edicion, "mnuEdicionPegar", "&Pegar", Orden::Pegar},
    {Menu::Edicion, "opEliminar", "&Eliminar", Orden::Eliminar, "Del"},
    {Menu::Edicion, "sep2", nullptr},
    {Menu::Edicion, "opBuscar", "B&uscar", Orden::Buscar},
    {Menu::Edicion, "opReemplazar", "&Reemplazar", Orden::Reemplazar},
    {Menu::Edicion, "sep3", nullptr},
    {Menu::Edicion, "subSeleccTodo", "Seleccionar Todo", Orden::SeleccionarTodo, "Ctrl+A"},
    {Menu::Edicion, "subHoraFecha", "Hora y Fecha", Orden::HoraFecha, "F5"},
    {Menu::Formato, "subajuste", "Ajuste de línea", Orden::Ajuste, nullptr, true},
    {Menu::Formato, "sep8", nullptr},
    {Menu::Formato, "subFuente", "Fuente...", Orden::Fuente},
    {Menu::Formato, "subVinetas", "Viñetas", Orden::Vinetas, nullptr, true},
    {Menu::Formato, "sep10", nullptr},
    {Menu::Formato, "mnu_Negrita", "&Negrita", Orden::Negrita, nullptr, true},
    {Menu::Formato, "mnu_Subrayada", "&Subrayada", Orden::Subrayada, nullptr, true},
    {Menu::Formato, "mnu_Cursiva", "&Cursiva", Orden::Cursiva, nullptr, true},
    {Menu::Formato, "mnu_Tachada", "&Tachada", Orden::Tachada, nullptr, true},
    {Menu::Formato, "sep7", nullptr},
    {Menu::Formato, "subIzquierda", "Izquierda", Orden::Izquierda},
    {Menu::Formato, "subCentrado", "Centrado", Orden::Centrado},
    {Menu::Formato, "subDerecha", "Derecha", Orden::Derecha},
};

// One button of the tool bar. Not every Orden has one: Eliminar, Ajuste and Tachada, for instance,
// exist only in the menus, and their place in m_botones stays null.
struct BotonOrden
{
    barrasEditor::TipoBoton tipo;
    const char* consejo;
    const char* texto;
    const char* imagen;
    // An int because it holds either a QStyle standard picture or SinImagen, which stands for
    // none.
    int imagenEstilo;
    Orden orden;
};

using barrasEditor::SinImagen;
using barrasEditor::TipoBoton;

// The main tool bar; nullopt: a separator.
const std::optional<BotonOrden> Botones[] = {
    BotonOrden {TipoBoton::Boton, "Nuevo", "Nuevo", "document-new", QStyle::SP_FileIcon, Orden::Nuevo},
    BotonOrden {TipoBoton::Boton, "Abrir archivo", "Abrir", "document-open", QStyle::SP_DialogOpenButton, Orden::Abrir},
    BotonOrden {TipoBoton::Boton, "Guardar archivo", "Guardar", "document-save", QStyle::SP_DialogSaveButton,
                Orden::Guardar},
    BotonOrden {TipoBoton::Boton, "Guardar como...", "Como", "document-save-as", SinImagen, Orden::GuardarComo},
    std::nullopt,
    BotonOrden {TipoBoton::Boton, "Imprimir", "Imprimir", "document-print", SinImagen, Orden::Imprimir},
    BotonOrden {TipoBoton::Boton, "Deshacer", "Deshacer", "edit-undo", QStyle::SP_ArrowBack, Orden::Deshacer},
    std::nullopt,
    BotonOrden {TipoBoton::Boton, "Cortar texto", "Cortar", "edit-cut", SinImagen, Orden::Cortar},
    BotonOrden {TipoBoton::Boton, "Copiar texto al Portapapeles", "Copiar", "edit-copy", SinImagen, Orden::Copiar},
    BotonOrden {TipoBoton::Boton, "Pegar texto del Portapapeles", "Pegar", "edit-paste", SinImagen, Orden::Pegar},
    BotonOrden {TipoBoton::Boton, "Buscar", "Buscar", "edit-find", SinImagen, Orden::Buscar},
    std::nullopt,
    BotonOrden {TipoBoton::Marca, "Negrita", "N", "format-text-bold", SinImagen, Orden::Negrita},
    BotonOrden {TipoBoton::Marca, "Subrayada", "S", "format-text-underline", SinImagen, Orden::Subrayada},
    BotonOrden {TipoBoton::Marca, "Cursiva", "K", "format-text-italic", SinImagen, Orden::Cursiva},
    std::nullopt,
    BotonOrden {TipoBoton::Marca, "Viñetas", "•", "format-list-unordered", SinImagen, Orden::Vinetas},
    std::nullopt,
    BotonOrden {TipoBoton::Grupo, "Alineación izquierda", "Izq.", "format-justify-left", SinImagen, Orden::Izquierda},
    BotonOrden {TipoBoton::Grupo, "Alineación centrada", "Cen.", "format-justify-center", SinImagen, Orden::Centrado},
    BotonOrden {TipoBoton::Grupo, "Alineación derecha", "Der.", "format-justify-right", SinImagen, Orden::Derecha},
    std::nullopt,
    BotonOrden {TipoBoton::Boton, "Salir", "Salir", "application-exit", QStyle::SP_DialogCloseButton, Orden::Salir},
};

} // namespace

// Both arrays of actions are filled before the constructor returns, so the public methods can use
// them at once.
MenusEditor::MenusEditor(QMenuBar* menus, QWidget* padreBarra, QObject* parent)
    : QObject(parent)
{
    construirMenus(menus);
    construirBarra(padreBarra);
}

// The menu items belong to their menus and the alignment group to this object, so Qt's parentage
// deletes them and nothing is freed by hand.
MenusEditor::~MenusEditor() = default;

void MenusEditor::construirMenus(QMenuBar* barra)
{
    // Object name and caption of each menu, in the order of the enum Menu. The captions are read
    // as UTF-8 because of the accent in "&Edición"; the names are plain ASCII.
    const std::pair<const char*, const char*> nombres[]
        = {{"mnuArchivo", "&Archivo"}, {"mnuEdicion", "&Edición"}, {"mnuFormato", "&Formato"}};
    QMenu* menus[std::size(nombres)] = {};
    for (std::size_t i = 0; i < std::size(nombres); ++i) {
        menus[i] = barra->addMenu(QString::fromUtf8(nombres[i].second));
        menus[i]->setObjectName(QString::fromLatin1(nombres[i].first));
    }
    for (const Entrada& entrada : Entradas) {
        // Menu::Formato is 2, for example, and so picks menus[2], the one named mnuFormato.
        QMenu* menu = menus[std::size_t(entrada.menu)];
        auto* item = new QAction(menu);
        item->setObjectName(QString::fromLatin1(entrada.nombre));
        menu->addAction(item);
        // A separator keeps its object name but is neither connected nor entered in m_items.
        // Skipping here also keeps the null texto and the empty orden from being read below.
        if (!entrada.texto || !entrada.orden) {
            item->setSeparator(true);
            continue;
        }
        item->setText(QString::fromUtf8(entrada.texto));
        if (entrada.atajo)
            item->setShortcut(QKeySequence(QString::fromLatin1(entrada.atajo)));
        item->setCheckable(entrada.marca);
        // The order is copied into the lambda. The signal is triggered and not toggled, so the
        // setChecked of marcar does not send the command again.
        connect(item, &QAction::triggered, this, [this, orden = *entrada.orden] { emit ordenada(orden); });
        m_items[indice(*entrada.orden)] = item;
    }
    // Qt emits this before the menu appears, which leaves the receiver time to call
    // habilitarEdicion.
    connect(menus[std::size_t(Menu::Edicion)], &QMenu::aboutToShow, this, &MenusEditor::edicionAbierta);
}

void MenusEditor::construirBarra(QWidget* padre)
{
    // Exclusive, so that checking one alignment button unchecks the other two.
    m_alineacion = new QActionGroup(this);
    m_alineacion->setExclusive(true);
    std::vector<barrasEditor::Boton> botones;
    for (const std::optional<BotonOrden>& boton : Botones) {
        if (!boton) {
            botones.push_back({TipoBoton::Separador, nullptr, nullptr, nullptr, SinImagen, {}});
            continue;
        }
        // The last field is the address of the order's place in m_botones, where the builder
        // leaves the action it makes; the array is a member, so the address stays good.
        botones.push_back({boton->tipo, boton->consejo, boton->texto, boton->imagen, boton->imagenEstilo,
                           [this, orden = boton->orden] { emit ordenada(orden); }, &m_botones[indice(boton->orden)]});
    }
    // Has to come before the fonts below, which go through the pointers this call fills.
    m_barra = barrasEditor::construirBarraBotones(padre, QStringLiteral("Toolbar1"), botones, m_alineacion);

    // Without pictures the letters of the three styles show the style they stand for.
    QFont estilo = m_barra->font();
    // One font serves the three buttons, so each trait is taken off before the next is put on;
    // otherwise "S" would also be bold and "K" also underlined.
    estilo.setBold(true);
    m_botones[indice(Orden::Negrita)]->setFont(estilo);
    estilo.setBold(false);
    estilo.setUnderline(true);
    m_botones[indice(Orden::Subrayada)]->setFont(estilo);
    estilo.setUnderline(false);
    estilo.setItalic(true);
    m_botones[indice(Orden::Cursiva)]->setFont(estilo);
}

QAction* MenusEditor::item(Orden orden) const
{
    return m_items[indice(orden)];
}

// The list follows the order of Orden, not that of the menus. As built it holds six items:
// Deshacer, Cortar, Copiar, Eliminar, SeleccionarTodo and HoraFecha.
QList<QAction*> MenusEditor::itemsConAtajo() const
{
    QList<QAction*> items;
    for (QAction* item : m_items) {
        if (!item->shortcut().isEmpty())
            items.append(item);
    }
    return items;
}

// Answers from m_marcas and not from the action, because Qt turns a checkable action over before
// it emits triggered: during ordenada the clicked action already shows the new state while this
// still gives the old one.
bool MenusEditor::marcada(Orden orden) const
{
    return m_marcas[indice(orden)];
}

// Sets the stored mark first and then both actions, whichever of them was clicked. Ajuste and
// Tachada have no button, hence the null check.
void MenusEditor::marcar(Orden orden, bool marcada)
{
    m_marcas[indice(orden)] = marcada;
    m_items[indice(orden)]->setChecked(marcada);
    if (QAction* boton = m_botones[indice(orden)])
        boton->setChecked(marcada);
}

// Starts from the stored mark. With Negrita off, a click on its button checks the button alone;
// this then stores true, leaves the button checked and checks the menu item too.
bool MenusEditor::alternar(Orden orden)
{
    marcar(orden, !marcada(orden));
    return marcada(orden);
}

// The three orders handled here have both an item and a button, so neither pointer is checked; an
// order without a button could not join the list as it stands. A disabled item does not answer its
// shortcut either, so the state counts even while the menu is closed.
void MenusEditor::habilitarEdicion(bool seleccion, bool pegable)
{
    for (Orden orden : {Orden::Cortar, Orden::Copiar, Orden::Pegar}) {
        const bool habilitado = orden == Orden::Pegar ? pegable : seleccion;
        m_items[indice(orden)]->setEnabled(habilitado);
        m_botones[indice(orden)]->setEnabled(habilitado);
    }
}
