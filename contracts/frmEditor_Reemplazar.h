#pragma once

#include "contracts/dialogoBusqueda.h"

// The editor's replace dialog ("Reemplazar"): finds the search text as the find dialog does and,
// after each match, offers to replace it with the text of Text2.
class frmEditor_Reemplazar : public DialogoBusqueda
{
    Q_OBJECT

public:
    explicit frmEditor_Reemplazar(QTextEdit* documento);
    ~frmEditor_Reemplazar() override;

protected:
    QString textoDondeBuscar() override;
    void trasCoincidencia(qsizetype posicion, qsizetype longitud) override;
    void intro_Text1() override;
    bool eventFilter(QObject* vigilado, QEvent* evento) override;

private:
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Cambia = nullptr;
};
