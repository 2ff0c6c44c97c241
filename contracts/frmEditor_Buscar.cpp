/*
 * Gives each search a plain-text copy of the document, announcing it through copiaTomada before
 * returning it; without a document the copy is empty. Enter in the search box presses the search
 * button.
 */
#include "contracts/frmEditor_Buscar.h"

#include <QPushButton>
#include <QTextEdit>

frmEditor_Buscar::frmEditor_Buscar(QTextEdit* documento)
    : DialogoBusqueda(documento, QStringLiteral("frmEditor_Buscar"), QStringLiteral("Buscar"), QStringLiteral("Busca"),
                      QStringLiteral("&Buscar"))
    , Busca(m_primero)
{
    colocar();
}

frmEditor_Buscar::~frmEditor_Buscar() = default;

QString frmEditor_Buscar::textoDondeBuscar()
{
    const QString copia = m_documento ? m_documento->toPlainText() : QString();
    emit copiaTomada(copia);
    return copia;
}

void frmEditor_Buscar::intro_Text1()
{
    pulsar(Busca);
}
