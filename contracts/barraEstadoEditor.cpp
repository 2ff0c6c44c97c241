#include "contracts/barraEstadoEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

BarraEstadoEditor::BarraEstadoEditor(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("sb1"));
    m_panelMayusculas = new QLabel(QStringLiteral("MAYÚS"), this);
    m_panelMayusculas->setObjectName(QStringLiteral("sb1_Panel1"));
    m_panelLinea = new QLabel(this);
    m_panelLinea->setObjectName(QStringLiteral("sb1_Panel2"));
    for (QLabel* panel : {m_panelMayusculas, m_panelLinea}) {
        panel->setFixedWidth(169);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        addWidget(panel);
    }
    // Until a letter is typed the state of the key is not known: shown as off.
    m_panelMayusculas->setEnabled(false);
}

void BarraEstadoEditor::actualizarLinea(const QTextEdit& documento)
{
    QTextDocument* doc = documento.document();
    doc->documentLayout()->documentSize();
    const int posicion = documento.textCursor().selectionStart();
    int total = 0;
    int actual = 0;
    for (QTextBlock bloque = doc->begin(); bloque.isValid(); bloque = bloque.next()) {
        const QTextLayout* disposicion = bloque.layout();
        const int lineas = disposicion && disposicion->lineCount() > 0 ? disposicion->lineCount() : 1;
        if (bloque.contains(posicion) && disposicion && disposicion->lineCount() > 0) {
            const QTextLine linea = disposicion->lineForTextPosition(posicion - bloque.position());
            actual = total + (linea.isValid() ? linea.lineNumber() : 0);
        } else if (bloque.contains(posicion)) {
            actual = total;
        }
        total += lineas;
    }
    m_panelLinea->setText(QStringLiteral(" Línea: %1 / %2").arg(actual + 1).arg(total));
}

void BarraEstadoEditor::actualizarMayusculas(const QString& texto, Qt::KeyboardModifiers modificadores)
{
    // The desktop does not tell the state of the capitals key: a typed letter shows it.
    if (texto.size() != 1 || texto.at(0).toUpper() == texto.at(0).toLower())
        return;
    const bool mayuscula = texto.at(0).isUpper();
    m_panelMayusculas->setEnabled(mayuscula != modificadores.testFlag(Qt::ShiftModifier));
}
