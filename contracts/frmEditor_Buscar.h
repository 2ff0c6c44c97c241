#pragma once

#include "contracts/dialogoBusqueda.h"

#include <QPointer>

class QPlainTextEdit;

// The editor's find dialog ("Buscar"): finds the search text in the document from where the last
// match began, without wrapping to the start. It searches a plain-text copy of the document
// written into the editor's hidden text box.
class frmEditor_Buscar : public DialogoBusqueda
{
    Q_OBJECT

public:
    frmEditor_Buscar(QTextEdit* documento, QPlainTextEdit* copia);
    ~frmEditor_Buscar() override;

protected:
    QString textoDondeBuscar() const override;
    void intro_Text1() override;

private:
    // Writes the document's text into the editor's hidden Text1, which the search reads.
    void copiarDocumento() const;

    QPushButton* Busca = nullptr;
    QPointer<QPlainTextEdit> m_copia;
};
