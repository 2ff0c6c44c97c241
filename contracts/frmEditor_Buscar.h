#pragma once

#include "contracts/dialogoBusqueda.h"

// The editor's find dialog ("Buscar"): finds the search text in the document from where the last
// match began, without wrapping to the start. It searches a plain-text copy of the document, taken
// again for every search so that matches always point at the text as it stands, also after the user
// edited the document; each copy is reported by copiaTomada.
class frmEditor_Buscar : public DialogoBusqueda
{
    Q_OBJECT

public:
    explicit frmEditor_Buscar(QTextEdit* documento);
    ~frmEditor_Buscar() override;

signals:
    void copiaTomada(const QString& texto);

protected:
    QString textoDondeBuscar() override;
    void intro_Text1() override;

private:
    QPushButton* Busca = nullptr;
};
