#pragma once

#include "people/copiasEnProyectos.h"
#include "people/ventanaProfesional.h"

// The record window of one contractor, a person or a company (OTROS, category 'CONSTRUCTOR'). An
// edit carries the contractor's name into the projects that name it, through the copies the window
// is given.
class frmContratista : public VentanaProfesional
{
    Q_OBJECT

public:
    explicit frmContratista(const copiasEnProyectos::Copias& copiasProyectos, QWidget* parent = nullptr);
    ~frmContratista() override;

protected:
    void propagarCambios(platform::db::Connection& conexion) override;
    void devolverRegistro() override;

private:
    const copiasEnProyectos::Copias& m_copiasProyectos;
};
