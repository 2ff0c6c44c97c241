#pragma once

#include "people/ventanaProfesional.h"

// The record window of one technical architect, a person or a company (OTROS, category
// 'ARQUITECTO TECNICO'). Nothing else copies its data, so an edit rewrites its row only.
class frmAparejador : public VentanaProfesional
{
    Q_OBJECT

public:
    // The person/company choice can change in both modes, so it counts as an unsaved change.
    explicit frmAparejador(QWidget* parent = nullptr);
    ~frmAparejador() override;

protected:
    void devolverRegistro() override;
};
