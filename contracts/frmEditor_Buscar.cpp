#include "contracts/frmEditor_Buscar.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

frmEditor_Buscar::frmEditor_Buscar(QTextEdit* documento, QPlainTextEdit* copia)
    : DialogoBusqueda(documento, QStringLiteral("frmEditor_Buscar"), QStringLiteral("Buscar"), QStringLiteral("Busca"),
                      QStringLiteral("&Buscar"))
    , Busca(m_primero)
    , m_copia(copia)
{
    copiarDocumento();
    colocar();
}

frmEditor_Buscar::~frmEditor_Buscar() = default;

void frmEditor_Buscar::copiarDocumento() const
{
    if (m_documento && m_copia)
        m_copia->setPlainText(m_documento->toPlainText());
}

QString frmEditor_Buscar::textoDondeBuscar() const
{
    // The copy is taken again for every search, so that matches always point at the text as it
    // stands, also after the user edited the document.
    copiarDocumento();
    return m_copia ? m_copia->toPlainText() : QString();
}

void frmEditor_Buscar::intro_Text1()
{
    pulsar(Busca);
}
