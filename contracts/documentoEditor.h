#pragma once

#include <QAction>
#include <QList>
#include <QPointer>
#include <QTextEdit>

#include <limits>

// The editor's document control: a QTextEdit that reports files dropped on it instead of inserting
// them (any other drop, text dragged within the document or from another program, is its own), leaves
// to the window's menu items the keys an enabled one of them claims, and draws the list labels the text
// layout leaves to it and floating pictures at their place. While a change of more than
// CambioSinProgreso characters is laid out (a long document read), its vertical scroll bar stays
// shown: the text layout does not report the growing size of such a change (its share of the
// document, in hundredths, overflows an int), and a bar that appeared only at the end would narrow
// the view and have the whole document laid out again.
class DocumentoEditor : public QTextEdit
{
    Q_OBJECT

public:
    static constexpr int CambioSinProgreso = std::numeric_limits<int>::max() / 100;

    explicit DocumentoEditor(QWidget* parent = nullptr);

    // The menu items whose enabled shortcuts win over the document's own keys (Del, Ctrl+A, ...).
    void cederAtajos(const QList<QAction*>& items);

signals:
    // The local files of a drop, in the order the other program gave them.
    void archivosSoltados(const QStringList& rutas);

protected:
    bool event(QEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void mantenerBarraHastaDisponer();

    QMetaObject::Connection m_esperaDisposicion;
    QList<QPointer<QAction>> m_atajos;
};
