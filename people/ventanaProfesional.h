#pragma once

#include "base/preparacionVentanas.h"
#include "people/datosProfesionales.h"
#include "people/devolucion.h"
#include "people/ventanaPersona.h"

class BloqueDatosPersona;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// A record window of one row of OTROS: an architect, a technical architect or a contractor, each a
// person or a company. It adds to the person-window frame the person/company choice, the person's
// boxes and, where the category has them, the collegiate (registration) number and the association;
// it loads, checks and stores the row. A window of one category gives its texts and its
// hand-back and, for an edit, its propagation. An opener may fix a new record to a person or a
// company (fijarForma): the choice is then made and locked.
class VentanaProfesional : public VentanaPersona, public VentanaFormaFijable
{
    Q_OBJECT

public:
    ~VentanaProfesional() override;

    QGroupBox* Frame2 = nullptr;
    QRadioButton* opt_Tipo_0 = nullptr;
    QRadioButton* opt_Tipo_1 = nullptr;
    // Only in the categories that keep them.
    QLabel* lbl_Titulo_0 = nullptr;
    QLineEdit* txt_NumColegiado = nullptr;
    QLineEdit* txt_Colegio = nullptr;

    // The person/company choice, also run when the load or an opener selects an option.
    void opt_Tipo_Click(FormaPersona forma);

    // Selects the option of forma (running opt_Tipo_Click) and locks the choice.
    void fijarForma(FormaPersona forma) override;

protected:
    struct Categoria
    {
        QString categoria;
        // The stored choice of person or company cannot be changed when editing.
        bool tipoFijoAlModificar = false;
        // Validation: the name is missing (person), a new person's number is taken.
        QString nombreObligatorio;
        QString numeroRepetido;
        // The choice of person or company is compared by the unsaved-changes check.
        bool tipoComparado = false;
    };

    VentanaProfesional(Descripcion descripcion, Categoria categoria, QWidget* parent);

    BloqueDatosPersona& datos() const { return *m_datos; }
    // What the window holds now, as a save stores it and a hand-back passes it on.
    datosProfesionales::Profesional profesional() const;
    // The registration number as typed, trimmed (a stored one that is no whole number, untouched,
    // as stored); empty in the categories without one.
    QString numeroColegiado() const;
    // The stored record as handed back to the window that asked for it, with its number as given.
    seleccion::Persona personaDevuelta(TipoPersona tipo, const QString& numero) const;
    bool esSociedad() const;

    void cargarListas(platform::db::Connection& conexion) override;
    void prepararAlta() override;
    bool cargarRegistro(platform::db::Connection& conexion) override;
    platform::db::RecordSnapshot instantaneaRegistro(platform::db::Connection& conexion) const override;
    bool validarDatos() override;
    bool guardarRegistro(platform::db::Connection& conexion) override;

private:
    void construir();
    bool validarNumero();
    // Selects the option of forma; none left chosen without one.
    void seleccionarTipo(std::optional<FormaPersona> forma);

    Categoria m_categoria;
    BloqueDatosPersona* m_datos = nullptr;
    // The number and the association as their boxes show them; the choice and the person are
    // sociedadElegida and the block's.
    datosProfesionales::Profesional m_profesional;
};
