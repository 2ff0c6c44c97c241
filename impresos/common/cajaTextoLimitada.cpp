/*
 * Enforces a character limit at the two points where the user's text comes in: key presses and
 * pasted or dropped data. Both ask largoTras() for the resulting length before the base class
 * changes anything. A limit of zero, the initial value, means no limit.
 */
#include "impresos/common/cajaTextoLimitada.h"

#include "base/procedimiento.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

CajaTextoLimitada::CajaTextoLimitada(QWidget* parent)
    : QPlainTextEdit(parent)
{ }

void CajaTextoLimitada::establecerLimite(int limite, const QString& aviso)
{
    m_limite = limite;
    m_aviso = aviso;
}

bool CajaTextoLimitada::superaLimite() const
{
    return m_limite > 0 && toPlainText().size() > m_limite;
}

// Selected characters are about to be replaced, so they don't count: with 8 characters, 3 of them
// selected, a paste of 5 gives 10.
qsizetype CajaTextoLimitada::largoTras(const QString& entrante) const
{
    const QTextCursor cursor = textCursor();
    return toPlainText().size() - (cursor.selectionEnd() - cursor.selectionStart()) + entrante.size();
}

void CajaTextoLimitada::keyPressEvent(QKeyEvent* evento)
{
    // A key that writes text (Enter writes a line break) is dropped once the box is full; keys that
    // move, select or delete always work.
    const bool salto = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    const QString texto = salto ? QStringLiteral("\n") : evento->text();
    const bool escribe = salto || (!texto.isEmpty() && texto.at(0).isPrint());
    // The paste shortcut is let through so that insertFromMimeData() judges the whole text and can
    // warn; typing past the limit is dropped silently.
    if (m_limite > 0 && escribe && !evento->matches(QKeySequence::Paste) && largoTras(texto) > m_limite) {
        evento->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(evento);
}

void CajaTextoLimitada::insertFromMimeData(const QMimeData* origen)
{
    if (m_limite > 0 && origen && origen->hasText() && largoTras(origen->text()) > m_limite) {
        procedimiento::aviso(m_aviso, this);
        return;
    }
    QPlainTextEdit::insertFromMimeData(origen);
}
