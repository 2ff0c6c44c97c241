/*
 * Opens the find and replace dialogs over one document and keeps each for reuse. The pointers
 * clear themselves if a dialog is destroyed, so the next request builds a new one. The document
 * must outlive this object's use of it, as it is held by a plain pointer.
 */
#include "contracts/busquedaEditor.h"

#include "contracts/frmEditor_Buscar.h"
#include "contracts/frmEditor_Reemplazar.h"

#include <QPlainTextEdit>

namespace {

void traerAlFrente(QWidget* dialogo)
{
    // raise() and activateWindow() matter when the dialog is already open behind another window.
    dialogo->show();
    dialogo->raise();
    dialogo->activateWindow();
}

} // namespace

BusquedaEditor::BusquedaEditor(QTextEdit* documento, QPlainTextEdit* muestra)
    : m_documento(documento)
    , m_muestra(muestra)
{ }

BusquedaEditor::~BusquedaEditor()
{
    cerrar();
}

void BusquedaEditor::buscar()
{
    if (!m_buscar) {
        m_buscar = new frmEditor_Buscar(m_documento);
        if (m_muestra)
            QObject::connect(m_buscar, &frmEditor_Buscar::copiaTomada, m_muestra, &QPlainTextEdit::setPlainText);
    }
    traerAlFrente(m_buscar);
}

void BusquedaEditor::reemplazar()
{
    if (!m_reemplazar)
        m_reemplazar = new frmEditor_Reemplazar(m_documento);
    traerAlFrente(m_reemplazar);
}

void BusquedaEditor::cerrar()
{
    if (m_buscar)
        m_buscar->close();
    if (m_reemplazar)
        m_reemplazar->close();
}
