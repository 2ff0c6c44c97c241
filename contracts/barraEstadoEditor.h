#pragma once

#include <QStatusBar>

class QLabel;
class QTextEdit;

// The editor's status bar "sb1": the state of the capitals key ("MAYÚS", sb1_Panel1) as the last typed
// letter shows it, and the caret's line among the document's lines (sb1_Panel2).
class BarraEstadoEditor : public QStatusBar
{
    Q_OBJECT

public:
    explicit BarraEstadoEditor(QWidget* parent = nullptr);

    // Lines as the document shows them: a wrapped paragraph counts as several.
    void actualizarLinea(const QTextEdit& documento);
    // A typed letter tells whether the capitals key is on; anything else changes nothing.
    void actualizarMayusculas(const QString& texto, Qt::KeyboardModifiers modificadores);

private:
    QLabel* m_panelMayusculas = nullptr;
    QLabel* m_panelLinea = nullptr;
};
