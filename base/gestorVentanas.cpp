#include "base/gestorVentanas.h"

#include "base/abandonoVentana.h"
#include "base/inicioVisible.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace {

// What the frame of a window larger than the client area holds: the window, its contents scrolled,
// its caption and icon the frame's. Closing it closes the window, which runs the window's own
// closing check and may refuse.
class MarcoDesplazable final : public QScrollArea
{
public:
    explicit MarcoDesplazable(QWidget* ventana)
    {
        setObjectName(QStringLiteral("marcoDesplazable"));
        setFrameShape(QFrame::NoFrame);
        // A window that may grow fills the frame; one of a fixed size keeps it.
        setWidgetResizable(true);
        setWidget(ventana);
        setWindowTitle(ventana->windowTitle());
        setWindowIcon(ventana->windowIcon());
        connect(ventana, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
        connect(ventana, &QWidget::windowIconChanged, this, &QWidget::setWindowIcon);
    }

protected:
    void closeEvent(QCloseEvent* evento) override
    {
        if (widget() && !widget()->close())
            evento->ignore();
        else
            evento->accept();
    }
};

bool cabe(const QSize& propia, const QSize& cliente)
{
    return propia.width() <= cliente.width() && propia.height() <= cliente.height();
}

} // namespace

// Tells the manager when the client area changes size.
class GestorVentanas::VigilanteArea : public QObject
{
public:
    explicit VigilanteArea(const GestorVentanas& gestor)
        : m_gestor(gestor)
    { }

protected:
    bool eventFilter(QObject* vigilado, QEvent* evento) override
    {
        if (evento->type() == QEvent::Resize)
            m_gestor.recentrar();
        return QObject::eventFilter(vigilado, evento);
    }

private:
    const GestorVentanas& m_gestor;
};

namespace listasMenu {

const EntradaLista& proyectos()
{
    static const EntradaLista entrada {QStringLiteral("mnu_Proyectos_Click"),
                                       {TipoLista::Proyectos, {}, QStringLiteral("Gestión de proyectos")}};
    return entrada;
}

const EntradaLista& arquitectos()
{
    static const EntradaLista entrada {QStringLiteral("mnu_Arquitectos_Click"),
                                       {TipoLista::Arquitectos, {}, QStringLiteral("Gestión de arquitectos")}};
    return entrada;
}

const EntradaLista& aparejadores()
{
    static const EntradaLista entrada {
        QStringLiteral("mnu_Aparejadores_Click"),
        {TipoLista::Aparejadores, {}, QStringLiteral("Gestión de arquitectos técnicos")}};
    return entrada;
}

const EntradaLista& contratistas()
{
    static const EntradaLista entrada {QStringLiteral("mnu_Contratistas_Click"),
                                       {TipoLista::Contratistas, {}, QStringLiteral("Gestión de contratistas")}};
    return entrada;
}

const EntradaLista& clientes()
{
    static const EntradaLista entrada {QStringLiteral("mnu_Clientes_Click"),
                                       {TipoLista::Clientes, {}, QStringLiteral("Gestión de clientes")}};
    return entrada;
}

} // namespace listasMenu

GestorVentanas::GestorVentanas(QMdiArea& area, Sesion& sesion)
    : QObject(&area)
    , m_area(area)
    , m_sesion(sesion)
    , m_vigilante(std::make_unique<VigilanteArea>(*this))
{
    m_area.viewport()->installEventFilter(m_vigilante.get());
    // A window that closes gives the activation back to the one active before it (the window that
    // opened a dialog), not to the first window opened: activating a list refreshes it.
    m_area.setActivationOrder(QMdiArea::ActivationHistoryOrder);
}

GestorVentanas::~GestorVentanas() = default;

GestorVentanas* GestorVentanas::de(const QWidget* ventana)
{
    if (!ventana)
        return nullptr;
    // The client area is a direct child of its main window, and the manager of the client area.
    const QList<QMdiArea*> areas = ventana->window()->findChildren<QMdiArea*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QMdiArea* area : areas) {
        if (auto* gestor = area->findChild<GestorVentanas*>(QString(), Qt::FindDirectChildrenOnly))
            return gestor;
    }
    return nullptr;
}

QMdiSubWindow* GestorVentanas::marcoDe(QWidget* ventana)
{
    // A child window sits in its frame, or in the scrolling frame inside it.
    for (QWidget* marco = ventana; marco; marco = marco->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(marco))
            return sub;
    }
    return nullptr;
}

QWidget* GestorVentanas::ventanaDe(const QMdiSubWindow* marco)
{
    QWidget* contenido = marco ? marco->widget() : nullptr;
    if (auto* desplazable = dynamic_cast<MarcoDesplazable*>(contenido))
        return desplazable->widget();
    return contenido;
}

QWidget* GestorVentanas::buscar(const QString& nombre) const
{
    return ventanaDe(subventana(nombre));
}

QMdiSubWindow* GestorVentanas::mostrar(std::unique_ptr<QWidget> ventana)
{
    // A window whose load did not finish has said why; it is discarded unseen.
    if (abandonoVentana::abandonada(ventana.get()))
        return nullptr;
    // A window built at a size of its own keeps it inside the frame, which otherwise would take
    // the window's size hint.
    const bool conTamano = ventana->testAttribute(Qt::WA_Resized);
    const QSize propia = ventana->size();
    QWidget* contenido = ventana.get();
    QMdiSubWindow* sub = m_area.addSubWindow(ventana.release());
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (conTamano)
        sub->resize(propia.grownBy(sub->contentsMargins()));
    encajar(*sub);
    inicioVisible::vigilarCajas(*contenido);
    inicioVisible::mostrarInicio(*contenido);
    centrar(sub);
    sub->show();
    m_area.setActiveSubWindow(sub);
    return sub;
}

QWidget* GestorVentanas::abrirOActivar(const QString& nombre, const Fabrica& crear)
{
    if (QMdiSubWindow* abierta = subventana(nombre)) {
        if (abierta->isMinimized())
            abierta->showNormal();
        m_area.setActiveSubWindow(abierta);
        return ventanaDe(abierta);
    }
    std::unique_ptr<QWidget> ventana = crear();
    ventana->setObjectName(nombre);
    QWidget* nueva = ventana.get();
    return mostrar(std::move(ventana)) ? nueva : nullptr;
}

bool GestorVentanas::cerrarTodas()
{
    const auto lista = m_area.subWindowList();
    QList<QPointer<QMdiSubWindow>> abiertas(lista.cbegin(), lista.cend());
    for (const QPointer<QMdiSubWindow>& sub : std::as_const(abiertas)) {
        if (sub && !sub->isHidden() && !sub->close())
            return false;
    }
    return true;
}

QRect GestorVentanas::areaEnPantalla() const
{
    const QWidget& principal = *m_area.window();
    const QScreen* pantalla = principal.screen();
    if (!principal.isMaximized() || !pantalla)
        return QRect(m_area.mapToGlobal(QPoint(0, 0)), m_area.size());
    const QRect enVentana(m_area.mapTo(&principal, QPoint(0, 0)), m_area.size());
    const int titulo = std::max(principal.geometry().top() - principal.frameGeometry().top(),
                                principal.style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const int debajo = principal.height() - enVentana.bottom() - 1;
    return pantalla->availableGeometry().adjusted(0, titulo + enVentana.top(), 0, -debajo);
}

void GestorVentanas::centrar(QWidget* ventana) const
{
    // A child's own widget sits inside the sub-window frame that the client area moves.
    QMdiSubWindow* sub = marcoDe(ventana);
    if (!sub)
        return;
    const QPoint posicion = posicionCentrada(m_area.viewport()->size(), sub->size());
    sub->move(posicion);
    const auto anotada = std::find_if(m_centradas.begin(), m_centradas.end(),
                                      [sub](const auto& centrada) { return centrada.first == sub; });
    if (anotada != m_centradas.end())
        anotada->second = posicion;
    else
        m_centradas.append({sub, posicion});
}

void GestorVentanas::recentrar() const
{
    m_centradas.removeIf([](const auto& centrada) { return centrada.first.isNull(); });
    const auto centradas = m_centradas;
    for (const auto& [sub, posicion] : centradas) {
        if (sub->pos() == posicion && !sub->isMaximized() && !sub->isMinimized())
            centrar(sub);
    }
}

QPoint GestorVentanas::posicionCentrada(const QSize& cliente, const QSize& propia)
{
    return {std::max(0, (cliente.width() - propia.width()) / 2), std::max(0, (cliente.height() - propia.height()) / 2)};
}

void GestorVentanas::encajar(QMdiSubWindow& marco) const
{
    // Before the main window shows its client area, the area has no size to keep to.
    if (!m_area.isVisible())
        return;
    const QSize cliente = m_area.viewport()->size();
    const QSize propio = marco.size();
    if (cabe(propio, cliente))
        return;
    QWidget* ventana = marco.widget();
    const QSize minimo = ventana->minimumSizeHint().expandedTo(ventana->minimumSize()).grownBy(marco.contentsMargins());
    if (!cabe(minimo, cliente) || ventana->minimumSize() == ventana->maximumSize())
        marco.setWidget(new MarcoDesplazable(ventana));
    marco.resize(propio.boundedTo(cliente));
}

void GestorVentanas::establecerAbridorListas(AbridorLista abridor)
{
    m_abridorListas = std::move(abridor);
}

bool GestorVentanas::abrirLista(const PeticionLista& peticion) const
{
    if (!m_abridorListas)
        return false;
    m_abridorListas(peticion);
    return true;
}

void GestorVentanas::establecerAbridorSeleccion(AbridorSeleccion abridor)
{
    m_abridorSeleccion = std::move(abridor);
}

bool GestorVentanas::abrirSeleccion(QWidget* solicitante, const PeticionSeleccion& peticion) const
{
    if (!m_abridorSeleccion)
        return false;
    m_abridorSeleccion(solicitante, peticion);
    return true;
}

void GestorVentanas::establecerAbridorConfiguracion(AbridorConfiguracion abridor)
{
    m_abridorConfiguracion = std::move(abridor);
}

bool GestorVentanas::abrirConfiguracion(PestanaConfiguracion pestana) const
{
    if (!m_abridorConfiguracion)
        return false;
    m_abridorConfiguracion(pestana);
    return true;
}

void GestorVentanas::avisarRegistroGuardado()
{
    emit registroGuardado();
}

QMdiSubWindow* GestorVentanas::subventana(const QString& nombre) const
{
    const auto lista = m_area.subWindowList();
    for (QMdiSubWindow* sub : lista) {
        // A closed window waits hidden for its deferred deletion: it is no longer open.
        const QWidget* ventana = ventanaDe(sub);
        if (!sub->isHidden() && ventana && ventana->objectName() == nombre)
            return sub;
    }
    return nullptr;
}
