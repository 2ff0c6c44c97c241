#include "contracts/lineasDocumento.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

LineasDocumento::LineasDocumento(QTextEdit& control, QObject* parent)
    : QObject(parent)
    , m_control(&control)
    , m_documento(control.document())
    , m_ajuste(control.lineWrapMode())
    , m_ancho(control.viewport()->width())
{
    connect(m_documento, &QTextDocument::contentsChange, this,
            [this](int posicion, int, int) { m_pendiente = std::min(m_pendiente, posicion); });
    connect(m_documento->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &LineasDocumento::cambiadas);
    control.viewport()->installEventFilter(this);
}

bool LineasDocumento::cuenta(const QTextEdit& control) const
{
    return m_control == &control && m_documento == control.document();
}

int LineasDocumento::linea(int posicion)
{
    sincronizar();
    const QTextBlock bloque = m_documento->findBlock(posicion);
    if (!bloque.isValid())
        return 0;
    int linea = bloque.firstLineNumber();
    const QTextLayout* disposicion = bloque.layout();
    if (disposicion->lineCount() > 0) {
        const QTextLine enBloque = disposicion->lineForTextPosition(posicion - bloque.position());
        linea += enBloque.isValid() ? enBloque.lineNumber() : 0;
    }
    return linea;
}

int LineasDocumento::total()
{
    sincronizar();
    return m_documento->lineCount();
}

bool LineasDocumento::eventFilter(QObject* vigilado, QEvent* evento)
{
    // A new width lays the whole document out again.
    if (evento->type() == QEvent::Resize && m_control && vigilado == m_control->viewport()
        && m_control->viewport()->width() != m_ancho) {
        m_ancho = m_control->viewport()->width();
        m_pendiente = 0;
    }
    return QObject::eventFilter(vigilado, evento);
}

void LineasDocumento::sincronizar()
{
    if (!m_control || !m_documento)
        return;
    if (m_control->lineWrapMode() != m_ajuste) {
        m_ajuste = m_control->lineWrapMode();
        m_pendiente = 0;
    }
    // The layout goes from the start of the document on, and lays out again at once what an edit
    // changed within what it had reached: the paragraphs to copy run from the first pending one to
    // the first it has not laid out.
    QTextBlock bloque = m_documento->findBlock(m_pendiente);
    for (; bloque.isValid(); bloque = bloque.next()) {
        int lineas = 1;
        if (bloque.isVisible()) {
            const int dispuestas = bloque.layout()->lineCount();
            if (dispuestas == 0)
                break;
            lineas = dispuestas;
        }
        if (bloque.lineCount() != lineas)
            bloque.setLineCount(lineas);
    }
    m_pendiente = bloque.isValid() ? bloque.position() : m_documento->characterCount();
}
