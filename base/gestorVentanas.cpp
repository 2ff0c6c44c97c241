#include "base/gestorVentanas.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>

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
                                       {QStringLiteral("PROYECTOS_A"), {}, QStringLiteral("Gestión de proyectos")}};
    return entrada;
}

const EntradaLista& arquitectos()
{
    static const EntradaLista entrada {QStringLiteral("mnu_Arquitectos_Click"),
                                       {QStringLiteral("ARQUITECTOS"), {}, QStringLiteral("Gestión de arquitectos")}};
    return entrada;
}

const EntradaLista& aparejadores()
{
    static const EntradaLista entrada {
        QStringLiteral("mnu_Aparejadores_Click"),
        {QStringLiteral("APAREJADORES"), {}, QStringLiteral("Gestión de arquitectos técnicos")}};
    return entrada;
}

const EntradaLista& contratistas()
{
    static const EntradaLista entrada {QStringLiteral("mnu_Contratistas_Click"),
                                       {QStringLiteral("CONTRATISTAS"), {}, QStringLiteral("Gestión de contratistas")}};
    return entrada;
}

const EntradaLista& clientes()
{
    static const EntradaLista entrada {QStringLiteral("mnu_Clientes_Click"),
                                       {QStringLiteral("CLIENTES"), {}, QStringLiteral("Gestión de clientes")}};
    return entrada;
}

} // namespace listasMenu

GestorVentanas::GestorVentanas(QMdiArea& area)
    : QObject(&area)
    , m_area(area)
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

QWidget* GestorVentanas::buscar(const QString& nombre) const
{
    QMdiSubWindow* sub = subventana(nombre);
    return sub ? sub->widget() : nullptr;
}

QMdiSubWindow* GestorVentanas::mostrar(std::unique_ptr<QWidget> ventana)
{
    // A window built at a size of its own keeps it inside the frame, which otherwise would take
    // the window's size hint.
    const bool conTamano = ventana->testAttribute(Qt::WA_Resized);
    const QSize propia = ventana->size();
    QMdiSubWindow* sub = m_area.addSubWindow(ventana.release());
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (conTamano)
        sub->resize(propia.grownBy(sub->contentsMargins()));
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
        return abierta->widget();
    }
    std::unique_ptr<QWidget> ventana = crear();
    ventana->setObjectName(nombre);
    QWidget* nueva = ventana.get();
    mostrar(std::move(ventana));
    return nueva;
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

void GestorVentanas::centrar(QWidget* ventana) const
{
    QWidget* marco = ventana;
    // A child's own widget sits inside the sub-window frame that the client area moves.
    while (marco && !qobject_cast<QMdiSubWindow*>(marco))
        marco = marco->parentWidget();
    if (!marco)
        return;
    const QPoint posicion = posicionCentrada(m_area.viewport()->size(), marco->size());
    marco->move(posicion);
    auto* sub = qobject_cast<QMdiSubWindow*>(marco);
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
    return {(cliente.width() - propia.width()) / 2, (cliente.height() - propia.height()) / 2};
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

void GestorVentanas::avisarRegistroGuardado()
{
    emit registroGuardado();
}

QMdiSubWindow* GestorVentanas::subventana(const QString& nombre) const
{
    const auto lista = m_area.subWindowList();
    for (QMdiSubWindow* sub : lista) {
        // A closed window waits hidden for its deferred deletion: it is no longer open.
        if (!sub->isHidden() && sub->widget() && sub->widget()->objectName() == nombre)
            return sub;
    }
    return nullptr;
}
