#pragma once

#include <QTextEdit>

// The editor's document control: a QTextEdit that reports files dropped on it instead of inserting
// them (any other drop, text dragged within the document or from another program, is its own), leaves
// to its window's menu the keys an enabled item of it claims, and draws the list labels the text
// layout leaves to it and floating pictures at their place.
class DocumentoEditor : public QTextEdit
{
    Q_OBJECT

public:
    explicit DocumentoEditor(QWidget* parent = nullptr);

signals:
    // The local files of a drop, in the order the other program gave them.
    void archivosSoltados(const QStringList& rutas);

protected:
    bool event(QEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
};
