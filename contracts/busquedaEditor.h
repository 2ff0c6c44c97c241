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
    // copia: the hidden text box the find dialog searches a plain-text copy of the document in.
    BusquedaEditor(QTextEdit* documento, QPlainTextEdit* copia);
    ~BusquedaEditor();
    BusquedaEditor(const BusquedaEditor&) = delete;
    BusquedaEditor& operator=(const BusquedaEditor&) = delete;

    void buscar();
    void reemplazar();
    void cerrar();

private:
    QTextEdit* m_documento;
    QPlainTextEdit* m_copia;
    QPointer<frmEditor_Buscar> m_buscar;
    QPointer<frmEditor_Reemplazar> m_reemplazar;
};
