#pragma once

#include <QPointer>
#include <QStatusBar>

class LineasDocumento;
class QLabel;
class QTextEdit;
class QTimer;

// The editor's status bar "sb1": the state of the capitals key ("MAYÚS", sb1_Panel1) as the last typed
// letter shows it, and the caret's line among the document's lines (sb1_Panel2).
class BarraEstadoEditor : public QStatusBar
{
    Q_OBJECT

public:
    explicit BarraEstadoEditor(QWidget* parent = nullptr);

    // Lines as the document shows them: a wrapped paragraph counts as several. Counted as far as
    // the control has laid the document out; the panel follows as the layout goes on.
    void actualizarLinea(QTextEdit& documento);
    // A typed letter tells whether the capitals key is on; anything else changes nothing.
    void actualizarMayusculas(const QString& texto, Qt::KeyboardModifiers modificadores);

private:
    void mostrarLinea();

    QLabel* m_panelMayusculas = nullptr;
    QLabel* m_panelLinea = nullptr;
    QPointer<QTextEdit> m_documento;
    LineasDocumento* m_lineas = nullptr;
    // Gathers the layout's progress into one update of the panel.
    QTimer* m_seguirDisposicion = nullptr;
};
