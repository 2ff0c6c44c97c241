#pragma once

#include <QPointer>

class QPlainTextEdit;
class QTextEdit;
class frmEditor_Buscar;
class frmEditor_Reemplazar;

// The editor's find and replace dialogs: each made when first asked for and brought forward after,
// both closed with the editor, as windows of their own that work on its document.
class BusquedaEditor
{
public:
    // muestra: the box that shows the plain-text copy of the document the find dialog searched last.
    BusquedaEditor(QTextEdit* documento, QPlainTextEdit* muestra);
    ~BusquedaEditor();
    BusquedaEditor(const BusquedaEditor&) = delete;
    BusquedaEditor& operator=(const BusquedaEditor&) = delete;

    void buscar();
    void reemplazar();
    void cerrar();

private:
    QTextEdit* m_documento;
    QPointer<QPlainTextEdit> m_muestra;
    QPointer<frmEditor_Buscar> m_buscar;
    QPointer<frmEditor_Reemplazar> m_reemplazar;
};
