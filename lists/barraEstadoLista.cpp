#include "lists/barraEstadoLista.h"

#include <QLabel>

BarraEstadoLista::BarraEstadoLista(QWidget* parent)
    : QStatusBar(parent)
    , m_panel(new QLabel(this))
{
    m_panel->setObjectName(QStringLiteral("sta_1_panel_1"));
    // A panel rather than a status message: messages vanish when a tool tip or a menu speaks.
    addWidget(m_panel, 1);
}

void BarraEstadoLista::establecerTexto(const QString& texto)
{
    m_panel->setText(texto);
    // The panel is repainted at once: the long work that follows keeps the event loop busy.
    m_panel->repaint();
}

QString BarraEstadoLista::texto() const
{
    return m_panel->text();
}

QString BarraEstadoLista::textoCuenta(int filas)
{
    return QStringLiteral("Número de registros hallados: ") + QString::number(filas);
}

QString BarraEstadoLista::textoFilas(int filas) const
{
    if (m_busquedaRealizada)
        return textoCuenta(filas);
    if (filas == 0)
        return QStringLiteral("Búsqueda no realizada: no se han podido leer los datos");
    if (filas == 1)
        return QStringLiteral("Búsqueda no realizada: se muestra el registro de la búsqueda anterior");
    return QStringLiteral("Búsqueda no realizada: se muestran los %1 registros de la búsqueda anterior").arg(filas);
}
