#include "contracts/documentoEditor.h"

#include "platform/rtf/listlabels.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

namespace {

QStringList ficherosLocales(const QMimeData* datos)
{
    QStringList rutas;
    if (!datos || !datos->hasUrls())
        return rutas;
    const QList<QUrl> direcciones = datos->urls();
    for (const QUrl& direccion : direcciones) {
        if (direccion.isLocalFile())
            rutas.append(direccion.toLocalFile());
    }
    return rutas;
}

} // namespace

DocumentoEditor::DocumentoEditor(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptDrops(true);
}

void DocumentoEditor::dragEnterEvent(QDragEnterEvent* evento)
{
    if (!ficherosLocales(evento->mimeData()).isEmpty())
        evento->acceptProposedAction();
    else
        QTextEdit::dragEnterEvent(evento);
}

void DocumentoEditor::dragMoveEvent(QDragMoveEvent* evento)
{
    if (!ficherosLocales(evento->mimeData()).isEmpty())
        evento->acceptProposedAction();
    else
        QTextEdit::dragMoveEvent(evento);
}

void DocumentoEditor::dropEvent(QDropEvent* evento)
{
    const QStringList rutas = ficherosLocales(evento->mimeData());
    if (rutas.isEmpty()) {
        QTextEdit::dropEvent(evento);
        return;
    }
    evento->acceptProposedAction();
    emit archivosSoltados(rutas);
}

void DocumentoEditor::paintEvent(QPaintEvent* evento)
{
    QTextEdit::paintEvent(evento);
    QPainter pintor(viewport());
    pintor.setPen(palette().color(QPalette::Text));
    const QPointF desplazamiento(horizontalScrollBar()->value(), verticalScrollBar()->value());
    pintor.translate(-desplazamiento);
    platform::rtf::drawOwnLabels(pintor, *document(), QRectF(evento->rect()).translated(desplazamiento));
}
