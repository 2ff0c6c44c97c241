#include "contracts/documentoEditor.h"

#include "platform/files/names.h"
#include "platform/rtf/floatingpictures.h"
#include "platform/rtf/listlabels.h"
#include "platform/rtf/typing.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace {

QStringList ficherosLocales(const QMimeData* datos)
{
    QStringList rutas;
    if (!datos || !datos->hasUrls())
        return rutas;
    const QList<QUrl> direcciones = datos->urls();
    for (const QUrl& direccion : direcciones) {
        // The path's bytes as the URL carries them: a name that is not UTF-8 stays the file it names.
        if (direccion.isLocalFile())
            rutas.append(platform::files::fileNameFromBytes(
                QByteArray::fromPercentEncoding(direccion.path(QUrl::FullyEncoded).toLatin1())));
    }
    return rutas;
}

// Whether tecla presses the shortcut of one of items that is enabled.
bool reclamada(const QList<QPointer<QAction>>& items, const QKeyEvent* tecla)
{
    const QKeySequence pulsada(tecla->keyCombination());
    return std::any_of(items.begin(), items.end(), [&](const QPointer<QAction>& item) {
        return item && item->isEnabled() && !item->shortcut().isEmpty() && item->shortcut() == pulsada;
    });
}

} // namespace

DocumentoEditor::DocumentoEditor(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptDrops(true);
    platform::rtf::placeFloatingPictures(*document());
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int quitados, int puestos) {
        if (std::max(quitados, puestos) > CambioSinProgreso)
            mantenerBarraHastaDisponer();
    });
    // What is typed next takes the text's format where the letter before the cursor is a note's mark,
    // ends a field's result or is another author's tracked insertion.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        const QTextCursor cursor = textCursor();
        if (cursor.hasSelection())
            return; // a format set now would apply to the selection: typing over it sees to it
        QTextCharFormat anterior = cursor.charFormat();
        anterior.clearProperty(QTextFormat::ObjectType);
        if (const QTextCharFormat tecleado = platform::rtf::formatForTyping(cursor); tecleado != anterior)
            setCurrentCharFormat(tecleado);
    });
}

void DocumentoEditor::cederAtajos(const QList<QAction*>& items)
{
    m_atajos.clear();
    for (QAction* item : items)
        m_atajos.append(item);
}

void DocumentoEditor::mantenerBarraHastaDisponer()
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    disconnect(m_esperaDisposicion);
    // The layout reports the size once it is done; the bar is kept once the document needs it.
    m_esperaDisposicion = connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                                  [this](const QSizeF& tamano) {
                                      if (tamano.height() <= viewport()->height())
                                          return;
                                      disconnect(m_esperaDisposicion);
                                      setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
                                  });
}

bool DocumentoEditor::event(QEvent* evento)
{
    // The menu's shortcuts act anywhere in the window, the document included: the document keeps
    // only the keys no enabled item claims.
    if (evento->type() == QEvent::ShortcutOverride && reclamada(m_atajos, static_cast<QKeyEvent*>(evento))) {
        evento->ignore();
        return true;
    }
    return QTextEdit::event(evento);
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

// A letter typed over a selection takes the format of the first letter it replaces (in a form's field,
// the field's), whichever way the selection was made; none of another author's tracked insertion.
void DocumentoEditor::keyPressEvent(QKeyEvent* evento)
{
    QTextCursor cursor = textCursor();
    const QString texto = evento->text();
    const bool letra = !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isPrint(); })
        && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (isReadOnly() || !cursor.hasSelection() || !letra) {
        QTextEdit::keyPressEvent(evento);
        return;
    }
    cursor.insertText(texto, platform::rtf::formatForTyping(cursor));
    setTextCursor(cursor);
    ensureCursorVisible();
    evento->accept();
}

void DocumentoEditor::paintEvent(QPaintEvent* evento)
{
    const QPointF desplazamiento(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRectF expuesto = QRectF(evento->rect()).translated(desplazamiento);
    {
        QPainter detras(viewport());
        detras.translate(-desplazamiento);
        platform::rtf::drawFloatingPictures(detras, *document(), expuesto, true);
    }
    QTextEdit::paintEvent(evento);
    QPainter pintor(viewport());
    pintor.setPen(palette().color(QPalette::Text));
    pintor.translate(-desplazamiento);
    platform::rtf::drawOwnLabels(pintor, *document(), expuesto);
    platform::rtf::drawFloatingPictures(pintor, *document(), expuesto, false);
}
