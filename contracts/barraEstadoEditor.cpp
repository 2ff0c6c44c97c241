/*
 * Infers the capitals lock from typed letters and shows which of the document's lines the
 * selection starts on. The line counter belongs to one text control and is replaced when
 * actualizarLinea() gets another. That call refreshes the panel at once, while the counter's own
 * change signals reach mostrarLinea() through a short timer.
 */
#include "contracts/barraEstadoEditor.h"

#include "contracts/lineasDocumento.h"

#include <QFrame>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>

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
    m_seguirDisposicion = new QTimer(this);
    m_seguirDisposicion->setSingleShot(true);
    // Each start() on a running timer begins the 50 ms again, so the panel is redrawn once the
    // signals pause.
    m_seguirDisposicion->setInterval(50);
    connect(m_seguirDisposicion, &QTimer::timeout, this, &BarraEstadoEditor::mostrarLinea);
}

void BarraEstadoEditor::actualizarLinea(QTextEdit& documento)
{
    if (!m_lineas || !m_lineas->cuenta(documento)) {
        // Deleting the old counter also drops its connection to the timer.
        delete m_lineas;
        m_lineas = new LineasDocumento(documento, this);
        connect(m_lineas, &LineasDocumento::cambiadas, m_seguirDisposicion, qOverload<>(&QTimer::start));
        m_documento = &documento;
    }
    mostrarLinea();
}

void BarraEstadoEditor::mostrarLinea()
{
    // The timer can fire after the control is gone; the QPointer is null by then.
    if (!m_documento || !m_lineas)
        return;
    // Lines count from 0 here: 0 of 12 reads "1 / 12".
    const int actual = m_lineas->linea(m_documento->textCursor().selectionStart());
    m_panelLinea->setText(QStringLiteral(" Línea: %1 / %2").arg(actual + 1).arg(m_lineas->total()));
}

void BarraEstadoEditor::actualizarMayusculas(const QString& texto, Qt::KeyboardModifiers modificadores)
{
    // The desktop does not tell the state of the capitals key: a typed letter shows it.
    if (texto.size() != 1 || texto.at(0).toUpper() == texto.at(0).toLower())
        return;
    const bool mayuscula = texto.at(0).isUpper();
    // "A" without Shift or "a" with Shift means on; "A" with Shift means off.
    m_panelMayusculas->setEnabled(mayuscula != modificadores.testFlag(Qt::ShiftModifier));
}
