#include "contracts/frmEditor_Buscar.h"

#include "contracts/frmEditorRTF.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

frmEditor_Buscar::frmEditor_Buscar(frmEditorRTF* editor)
    : DialogoBusqueda(editor, QStringLiteral("frmEditor_Buscar"), QStringLiteral("Buscar"), QStringLiteral("Busca"),
                      QStringLiteral("&Buscar"))
    , Busca(m_primero)
{
    copiarDocumento();
    colocar();
}

frmEditor_Buscar::~frmEditor_Buscar() = default;

void frmEditor_Buscar::copiarDocumento() const
{
    if (m_editor)
        m_editor->textoOculto()->setPlainText(m_editor->documento()->toPlainText());
}

QString frmEditor_Buscar::textoDondeBuscar() const
{
    // The copy is taken again for every search, so that matches always point at the text as it
    // stands, also after the user edited the document.
    copiarDocumento();
    return m_editor ? m_editor->textoOculto()->toPlainText() : QString();
}

void frmEditor_Buscar::intro_Text1()
{
    pulsar(Busca);
}
