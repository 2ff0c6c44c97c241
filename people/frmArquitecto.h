#pragma once

#include "people/copiasEnImpresos.h"
#include "people/copiasEnProyectos.h"
#include "people/ventanaProfesional.h"

// The record window of one architect or architects' company (OTROS, category 'ARQUITECTO'). An
// edit carries the new data into the settings, the projects and the stored fee invoices and
// withholding certificates that copy them, through the copies the window is given.
class frmArquitecto : public VentanaProfesional
{
    Q_OBJECT

public:
    frmArquitecto(const copiasEnProyectos::Copias& copiasProyectos, const copiasEnImpresos::Copias& copiasImpresos,
                  QWidget* parent = nullptr);
    ~frmArquitecto() override;

    // The number as loaded (-1 when it was blank; 0 for a new record), and after each save the
    // number stored.
    qint32 numeroOriginal() const { return m_numeroOriginal; }

protected:
    bool cargarRegistro(platform::db::Connection& conexion) override;
    void propagarCambios(platform::db::Connection& conexion) override;
    void devolverRegistro() override;
    void registroGuardado() override;

private:
    void recordarNumero();

    const copiasEnProyectos::Copias& m_copiasProyectos;
    const copiasEnImpresos::Copias& m_copiasImpresos;
    qint32 m_numeroOriginal = 0;
};
