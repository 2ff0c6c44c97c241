#pragma once

#include <QList>
#include <QObject>

#include <array>

class QAction;
class QActionGroup;
class QMenuBar;
class QToolBar;
class QWidget;

// The editor's commands as its user gives them: the menus "&Archivo", "&Edición" and "&Formato" of
// the window's menu bar and the main tool bar (Toolbar1), whose buttons repeat some of their items.
// An item or a button reports its command by ordenada and does nothing else. The check marks of the
// formats and the edit items that follow the selection and the clipboard are kept here, the same on
// the menu item and on its button.
class MenusEditor : public QObject
{
    Q_OBJECT

public:
    enum class Orden {
        Nuevo,
        Abrir,
        Guardar,
        GuardarComo,
        ConfigurarImpresora,
        Imprimir,
        Salir,
        Deshacer,
        Cortar,
        Copiar,
        Pegar,
        Eliminar,
        Buscar,
        Reemplazar,
        SeleccionarTodo,
        HoraFecha,
        Ajuste,
        Fuente,
        Vinetas,
        Negrita,
        Subrayada,
        Cursiva,
        Tachada,
        Izquierda,
        Centrado,
        Derecha,
    };
    Q_ENUM(Orden)
    static constexpr int NumeroDeOrdenes = int(Orden::Derecha) + 1;

    // Adds the three menus to menus and makes the tool bar, a child of padreBarra.
    MenusEditor(QMenuBar* menus, QWidget* padreBarra, QObject* parent);
    ~MenusEditor() override;

    QToolBar* barraPrincipal() const { return m_barra; }
    // The menu item of orden.
    QAction* item(Orden orden) const;
    // The menu items that have a shortcut.
    QList<QAction*> itemsConAtajo() const;

    // The check mark of a format (Ajuste, Vinetas, Negrita, Subrayada, Cursiva or Tachada).
    bool marcada(Orden orden) const;
    void marcar(Orden orden, bool marcada);
    // Turns the mark over and returns it.
    bool alternar(Orden orden);

    // Cut and copy enabled with a selection, paste with something pasteable on the clipboard.
    void habilitarEdicion(bool seleccion, bool pegable);

signals:
    void ordenada(MenusEditor::Orden orden);
    // "&Edición" is about to open.
    void edicionAbierta();

private:
    void construirMenus(QMenuBar* menus);
    void construirBarra(QWidget* padre);

    static std::size_t indice(Orden orden) { return std::size_t(orden); }

    QToolBar* m_barra = nullptr;
    QActionGroup* m_alineacion = nullptr;
    std::array<QAction*, NumeroDeOrdenes> m_items {};
    // The tool button of an order, where it has one.
    std::array<QAction*, NumeroDeOrdenes> m_botones {};
    std::array<bool, NumeroDeOrdenes> m_marcas {};
};
