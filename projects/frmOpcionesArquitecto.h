#pragma once

#include "projects/datosProyectos.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class Sesion;

// The options of one row of the project's architects list: its participation share, or its mark
// as the practice's own company. The caller applies what the dialog returns.
struct OpcionesArquitecto
{
    // The practice's own company (then without share), or an ordinary architect with its share.
    bool propiaSociedad = false;
    datosProyectos::Participacion porcentaje;

    friend bool operator==(const OpcionesArquitecto&, const OpcionesArquitecto&) = default;
};

class frmOpcionesArquitecto : public QDialog
{
    Q_OBJECT

public:
    // The options of the architect of that code as the row holds them; otraPropiaSociedad when
    // another row is the own company already. The architect is read through sesion.
    frmOpcionesArquitecto(Sesion& sesion, const OpcionesArquitecto& actuales, qint32 codigo, bool otraPropiaSociedad,
                          QWidget* parent);
    ~frmOpcionesArquitecto() override;

    // Shows the dialog until Aceptar takes its options; nullopt when it is closed without them.
    // A mark as own company that cannot be checked, or of a person, keeps the options as they were.
    static std::optional<OpcionesArquitecto> editar(Sesion& sesion, const OpcionesArquitecto& actuales, qint32 codigo,
                                                    bool otraPropiaSociedad, QWidget* parent);

    void cmd_Aceptar_Click();

    QLineEdit* txt_Porcentaje = nullptr;
    QCheckBox* chk_Sociedad = nullptr;
    QPushButton* cmd_Aceptar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    void chk_Sociedad_Click();
    // The options the dialog takes; nullopt when the own-company mark was refused and the dialog
    // stays open.
    std::optional<OpcionesArquitecto> leer();

    Sesion& m_sesion;
    const OpcionesArquitecto m_actuales;
    const qint32 m_codigo;
    const bool m_otraPropiaSociedad;
    std::optional<OpcionesArquitecto> m_resultado;
};
