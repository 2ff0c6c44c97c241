#include "shell/CMdiBackground.h"

#include <QEvent>
#include <QMdiArea>
#include <QPainter>
#include <QWindowStateChangeEvent>

namespace {

// The palette role that plays each Windows system colour, by its index.
QColor colorDeSistema(quint32 indice, const QPalette& paleta)
{
    switch (indice) {
    case 0: // scroll bar
    case 10: // active border
    case 11: // inactive border
    case 15: // button face
        return paleta.color(QPalette::Button);
    case 1: // desktop
    case 12: // application workspace, the default of a multiple-document client
    case 16: // button shadow
        return paleta.color(QPalette::Dark);
    case 2: // active caption
    case 13: // highlight
    case 27: // gradient of the active caption
    case 29: // highlighted menu entry
        return paleta.color(QPalette::Highlight);
    case 3: // inactive caption
    case 28: // gradient of the inactive caption
        return paleta.color(QPalette::Inactive, QPalette::Highlight);
    case 4: // menu
    case 30: // menu bar
        return paleta.color(QPalette::Window);
    case 5: // window
        return paleta.color(QPalette::Base);
    case 6: // window frame
    case 21: // dark 3D shadow
        return paleta.color(QPalette::Shadow);
    case 7: // menu text
        return paleta.color(QPalette::WindowText);
    case 8: // window text
        return paleta.color(QPalette::Text);
    case 9: // caption text
    case 14: // highlighted text
        return paleta.color(QPalette::HighlightedText);
    case 17: // grey text
        return paleta.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return paleta.color(QPalette::ButtonText);
    case 19: // inactive caption text
        return paleta.color(QPalette::Disabled, QPalette::WindowText);
    case 20: // button highlight
        return paleta.color(QPalette::Light);
    case 22: // light 3D edge
        return paleta.color(QPalette::Midlight);
    case 23: // tool tip text
        return paleta.color(QPalette::ToolTipText);
    case 24: // tool tip background
        return paleta.color(QPalette::ToolTipBase);
    case 26: // hot-tracked item
        return paleta.color(QPalette::Link);
    default: // an index the system does not know reads as black
        return QColor(0, 0, 0);
    }
}

} // namespace

CMdiBackground::CMdiBackground() = default;

CMdiBackground::~CMdiBackground()
{
    m_graphic = QPixmap();
    separar();
}

void CMdiBackground::AutoRefresh(bool valor)
{
    m_autoRefresh = valor;
    if (m_autoRefresh)
        pintar();
}

void CMdiBackground::BackStyle(qint32 valor)
{
    m_backStyle = valor;
    if (m_autoRefresh)
        pintar();
}

void CMdiBackground::Client(QMdiArea* cliente)
{
    separar();
    m_client = cliente;
    if (m_client)
        adjuntar();
}

void CMdiBackground::Color(qint32 indice, ColorRef color)
{
    if (indice == 0 || indice == 1)
        m_colores[static_cast<std::size_t>(indice)] = color;
    if (m_autoRefresh)
        pintar();
}

CMdiBackground::ColorRef CMdiBackground::Color(qint32 indice) const
{
    return indice == 0 || indice == 1 ? m_colores[static_cast<std::size_t>(indice)] : 0;
}

void CMdiBackground::Graphic(const QPixmap& imagen)
{
    m_graphic = imagen;
    if (m_autoRefresh)
        pintar();
}

void CMdiBackground::GraphicPosition(qint32 valor)
{
    m_graphicPosition = valor;
    if (m_autoRefresh)
        pintar();
}

void CMdiBackground::Refresh()
{
    pintar();
}

QColor CMdiBackground::resolverColor(ColorRef color, const QPalette& paleta)
{
    if (color & ColorSistema)
        return colorDeSistema(color & ~ColorSistema, paleta);
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

std::array<QColor, CMdiBackground::Bandas> CMdiBackground::tablaDegradado(ColorRef desde, ColorRef hasta,
                                                                          const QPalette& paleta)
{
    const QColor primero = resolverColor(desde, paleta);
    const QColor segundo = resolverColor(hasta, paleta);
    // Integer steps truncated toward zero: the last band falls short of the second colour, and a
    // component that differs by less than 64 stays unchanged.
    const int pasoRojo = (primero.red() - segundo.red()) / Bandas;
    const int pasoVerde = (primero.green() - segundo.green()) / Bandas;
    const int pasoAzul = (primero.blue() - segundo.blue()) / Bandas;
    std::array<QColor, Bandas> tabla;
    for (int i = 0; i < Bandas; ++i)
        tabla[static_cast<std::size_t>(i)]
            = QColor(primero.red() - i * pasoRojo, primero.green() - i * pasoVerde, primero.blue() - i * pasoAzul);
    return tabla;
}

bool CMdiBackground::eventFilter(QObject* objeto, QEvent* evento)
{
    if (m_client && objeto == m_client->viewport() && evento->type() == QEvent::Resize && !clienteMinimizado())
        pintar();
    else if (objeto == m_ventanaCliente && evento->type() == QEvent::WindowStateChange) {
        const auto* cambio = static_cast<QWindowStateChangeEvent*>(evento);
        // Resizes are skipped while minimised, so restoring must recompose.
        if ((cambio->oldState() & Qt::WindowMinimized) && !clienteMinimizado())
            pintar();
    }
    return QObject::eventFilter(objeto, evento);
}

void CMdiBackground::pintar()
{
    if (!m_client)
        return;
    const QSize tamano = m_client->viewport()->size();
    if (tamano.isEmpty())
        return;
    QPixmap imagen(tamano);
    {
        QPainter pintor(&imagen);
        if (m_backStyle == 0)
            pintor.fillRect(imagen.rect(), resolverColor(m_colores[0], m_client->palette()));
        else
            rellenarDegradado(pintor, tamano);
        if (!m_graphic.isNull())
            dibujarGrafico(pintor, tamano);
    }
    m_imagen = imagen;
    m_client->setBackground(QBrush(m_imagen));
}

void CMdiBackground::rellenarDegradado(QPainter& pintor, const QSize& tamano) const
{
    const auto tabla = tablaDegradado(m_colores[0], m_colores[1], m_client->palette());
    for (int banda = 0; banda < Bandas; ++banda) {
        const int arriba = qRound(static_cast<double>(banda) * tamano.height() / Bandas);
        const int abajo = qRound(static_cast<double>(banda + 1) * tamano.height() / Bandas);
        pintor.fillRect(0, arriba, tamano.width(), abajo - arriba, tabla[static_cast<std::size_t>(banda)]);
    }
}

void CMdiBackground::dibujarGrafico(QPainter& pintor, const QSize& tamano) const
{
    const QSize propio = m_graphic.deviceIndependentSize().toSize();
    const int ancho = propio.width();
    const int alto = propio.height();
    switch (m_graphicPosition) {
    case 1:
        // Integer division truncates toward zero, so a picture larger than the client is cut
        // equally on both sides.
        pintor.drawPixmap((tamano.width() - ancho) / 2, (tamano.height() - alto) / 2, m_graphic);
        break;
    case 2:
        if (ancho <= 0 || alto <= 0)
            break;
        for (int columna = 0; columna <= tamano.width() / ancho; ++columna)
            for (int fila = 0; fila <= tamano.height() / alto; ++fila)
                pintor.drawPixmap(columna * ancho, fila * alto, m_graphic);
        break;
    case 3:
        pintor.drawPixmap(QRect(QPoint(0, 0), tamano), m_graphic);
        break;
    default:
        break;
    }
}

void CMdiBackground::adjuntar()
{
    m_client->viewport()->installEventFilter(this);
    m_ventanaCliente = m_client->window();
    m_ventanaCliente->installEventFilter(this);
    pintar();
}

void CMdiBackground::separar()
{
    if (!m_client)
        return;
    m_client->viewport()->removeEventFilter(this);
    if (m_ventanaCliente)
        m_ventanaCliente->removeEventFilter(this);
    m_ventanaCliente = nullptr;
    m_client = nullptr;
}

bool CMdiBackground::clienteMinimizado() const
{
    return m_client && m_client->window()->isMinimized();
}
