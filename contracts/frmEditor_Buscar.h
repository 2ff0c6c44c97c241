#pragma once

#include "contracts/dialogoBusqueda.h"

// The editor's find dialog ("Buscar"): finds the search text in the document from where the last
// match began, without wrapping to the start.
class frmEditor_Buscar : public DialogoBusqueda
{
    Q_OBJECT

public:
    explicit frmEditor_Buscar(frmEditorRTF* editor);
    ~frmEditor_Buscar() override;

protected:
    QString textoDondeBuscar() const override;
    void intro_Text1() override;

private:
    // Writes the document's text into the editor's hidden Text1, which the search reads.
    void copiarDocumento() const;

    QPushButton* Busca = nullptr;
};
