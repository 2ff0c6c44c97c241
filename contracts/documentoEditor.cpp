#include "contracts/documentoEditor.h"

#include <QDropEvent>
#include <QMimeData>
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
