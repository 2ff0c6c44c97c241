#pragma once

#include "base/origenSeleccion.h"
#include "base/receptorSeleccion.h"
#include "base/tipoImpreso.h"
#include "base/tipoLista.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// What the maintenance list is opened with: its list type, the impreso sub-type (none when the
// list has none) and the list window's caption.
struct PeticionLista
{
    TipoLista tipoLista = TipoLista::Proyectos;
    TipoImpreso tipoImpreso = TipoImpreso::Ninguno;
    QString titulo;

    friend bool operator==(const PeticionLista&, const PeticionLista&) = default;
};

// A maintenance list as the main window's menu opens it: the request, and the main window's
// procedure that opens it (the name its failures are logged under). Record and impreso windows
// reopen their list the same way after a first save or print.
struct EntradaLista
{
    QString procedimiento;
    PeticionLista peticion;
};

// The maintenance lists of people and projects.
namespace listasMenu {
const EntradaLista& proyectos();
const EntradaLista& arquitectos();
const EntradaLista& aparejadores();
const EntradaLista& contratistas();
const EntradaLista& clientes();
} // namespace listasMenu

// What an asking window gives the pick list: the list type, the caption, the
// field that asks, for numbered fields their number, and the receiver of what is chosen.
struct PeticionSeleccion
{
    TipoLista tipoLista = TipoLista::Proyectos;
    QString titulo;
    // None: a list that no field of a window asked for.
    std::optional<OrigenSeleccion> origen;
    qint16 indice = 0;
    seleccion::Receptor receptor;
};

// The tabs of the settings window, in their order, for the windows that open it on one of them.
enum class PestanaConfiguracion { Usuarios, Parametros, CostesReferencia };

// Owns the way child windows enter the main window's client area: one instance per window name
// (its objectName), centred in the client area when it is shown (and again when the client area
// changes size, as when the main window is maximised, as long as the user has not moved it),
// deleted when it closes; and the openers of the maintenance list and of the pick list, which the
// lists install, and of the settings window, which the settings install, so that windows below
// them can ask for them. The main window makes one
// over its client area; any window inside finds it with de().
//
// A window opens wholly inside the client area, its title bar and buttons reachable: one larger
// than the area is shrunk to it, and one that cannot shrink so far shows its contents in a frame
// that scrolls them. Every box it shows opens on the start of its text (inicioVisible).
class Sesion;

class GestorVentanas : public QObject
{
    Q_OBJECT

public:
    using AbridorLista = std::function<void(const PeticionLista&)>;
    // Opens the pick list for solicitante; the chosen record goes to the request's receiver.
    using AbridorSeleccion = std::function<void(QWidget* solicitante, const PeticionSeleccion&)>;
    // Shows the settings window on one of its tabs.
    using AbridorConfiguracion = std::function<void(PestanaConfiguracion)>;
    using Fabrica = std::function<std::unique_ptr<QWidget>()>;

    // A child of area, so that the windows of the main window holding area find it; it hands the
    // windows it opens the program's sesion.
    GestorVentanas(QMdiArea& area, Sesion& sesion);
    ~GestorVentanas() override;

    // The manager of the main window holding ventana (a child window or anything inside one), or
    // nullptr outside one.
    static GestorVentanas* de(const QWidget* ventana);
    GestorVentanas(const GestorVentanas&) = delete;
    GestorVentanas& operator=(const GestorVentanas&) = delete;

    QMdiArea& area() const { return m_area; }
    // The program's session, which the windows opened here work on.
    Sesion& sesion() const { return m_sesion; }

    // The sub-window frame that holds ventana (a child window or anything inside one), or nullptr
    // outside the client area.
    static QMdiSubWindow* marcoDe(QWidget* ventana);
    // The child window a frame holds (inside the scrolling frame of one larger than the area).
    static QWidget* ventanaDe(const QMdiSubWindow* marco);

    // The open child window named nombre, or nullptr.
    QWidget* buscar(const QString& nombre) const;
    // Shows ventana as a child window centred in the client area; it is deleted when it closes. A
    // window whose load did not finish (cargaVentana) is deleted unseen: nullptr.
    QMdiSubWindow* mostrar(std::unique_ptr<QWidget> ventana);
    // Brings the open window named nombre to the front unchanged, or shows the one crear makes
    // under that name. The typed form gives nullptr when the open window of that name is of
    // another class; both give nullptr when the new window's load did not finish.
    QWidget* abrirOActivar(const QString& nombre, const Fabrica& crear);
    // A window of a class built on the session is given this manager's session.
    template<typename Ventana> Ventana* abrirOActivar(const QString& nombre)
    {
        return qobject_cast<Ventana*>(abrirOActivar(nombre, [this]() -> std::unique_ptr<QWidget> {
            if constexpr (std::is_constructible_v<Ventana, Sesion&>)
                return std::make_unique<Ventana>(m_sesion);
            else
                return std::make_unique<Ventana>();
        }));
    }
    // Closes the child windows one after the other, each running its own closing check; false as
    // soon as one refuses (the windows after it are not asked).
    bool cerrarTodas();

    // Moves a child window (or its sub-window frame) to the centre of the client area.
    void centrar(QWidget* ventana) const;
    // The client area in screen coordinates: where a window of its own that opens over the main
    // window (the editor) is placed, whole. A maximised main window may not have its final size
    // yet (the desktop settles it after the window shows, when a command-line file opens the
    // editor): its client area is then the screen's free area less the window's title bar and its
    // own bands above and below the area.
    QRect areaEnPantalla() const;
    // left = (client width - own width) / 2, top = (client height - own height) / 2, never above
    // or left of the area's corner, where the title bar would be out of reach.
    static QPoint posicionCentrada(const QSize& cliente, const QSize& propia);

    void establecerAbridorListas(AbridorLista abridor);
    bool hayAbridorListas() const { return static_cast<bool>(m_abridorListas); }
    // Hands the request to the installed opener; false when none is installed yet.
    bool abrirLista(const PeticionLista& peticion) const;

    void establecerAbridorSeleccion(AbridorSeleccion abridor);
    // Hands the request to the installed opener; false when none is installed yet.
    bool abrirSeleccion(QWidget* solicitante, const PeticionSeleccion& peticion) const;

    void establecerAbridorConfiguracion(AbridorConfiguracion abridor);
    // Hands the tab to the installed opener; false when none is installed (no settings wired in).
    bool abrirConfiguracion(PestanaConfiguracion pestana) const;

    // Tells the open windows that a record or impreso window has stored its record, so that a
    // list showing such records searches again.
    void avisarRegistroGuardado();

signals:
    void registroGuardado();

private:
    class VigilanteArea;

    QMdiSubWindow* subventana(const QString& nombre) const;
    void recentrar() const;
    // Keeps the frame inside the client area: shrunk to it, scrolling a window that cannot shrink.
    void encajar(QMdiSubWindow& marco) const;

    QMdiArea& m_area;
    Sesion& m_sesion;
    AbridorLista m_abridorListas;
    AbridorSeleccion m_abridorSeleccion;
    AbridorConfiguracion m_abridorConfiguracion;
    std::unique_ptr<VigilanteArea> m_vigilante;
    // Where each window was last centred; one found elsewhere was moved by the user.
    mutable QList<std::pair<QPointer<QMdiSubWindow>, QPoint>> m_centradas;
};
