#pragma once

#include <QObject>
#include <QPointer>
#include <QTextEdit>

class QTextDocument;

// The lines of a document as its text control shows them (a wrapped paragraph counts as several),
// taken from the control's own layout as far as it has gone: neither the reading of a long document
// nor a key waits for the whole document to be laid out. Each paragraph's count is kept in the
// document's line field (QTextBlock::setLineCount), so that the total and the first line of a
// paragraph are found without walking the document; a paragraph the layout has not reached yet
// counts as one line until it does, and `cambiadas` tells when the layout has gone further.
class LineasDocumento : public QObject
{
    Q_OBJECT

public:
    explicit LineasDocumento(QTextEdit& control, QObject* parent = nullptr);

    // Whether these are the lines of that control's present document.
    bool cuenta(const QTextEdit& control) const;
    // The line (from 0) that holds a position of the document.
    int linea(int posicion);
    int total();

signals:
    void cambiadas();

private:
    bool eventFilter(QObject* vigilado, QEvent* evento) override;
    // Copies the counts of the paragraphs laid out since the last time into the document.
    void sincronizar();

    QPointer<QTextEdit> m_control;
    QPointer<QTextDocument> m_documento;
    // From this position on, the paragraphs' counts may not be the layout's: what changed, and
    // what the layout had not reached.
    int m_pendiente = 0;
    QTextEdit::LineWrapMode m_ajuste;
    int m_ancho = 0;
};
