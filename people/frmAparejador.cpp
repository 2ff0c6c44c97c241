/*
 * Sets up VentanaProfesional for technical architects: the constructor hands over the window's
 * name, messages and menu list, then the category with its validation texts. The one step it adds
 * is handing a stored record back to the window that asked for it.
 */
#include "people/frmAparejador.h"

#include "base/gestorVentanas.h"
#include "people/datosProfesionales.h"

// Both groups are filled by position, so a text moved within its group would compile and appear in
// the wrong situation.
frmAparejador::frmAparejador(QWidget* parent)
    : VentanaProfesional(
        {
            QStringLiteral("frmAparejador"),
            QStringLiteral("Arquitecto técnico dado de alta correctamente"),
            QStringLiteral("Datos del arquitecto técnico modificados correctamente"),
            QStringLiteral("No se han podido cargar los datos del arquitecto técnico seleccionado"),
            QStringLiteral("No se ha podido hallar el arquitecto técnico seleccionado para su modificación"),
            &listasMenu::aparejadores(),
        },
        {
            datosProfesionales::CategoriaAparejador,
            false,
            QStringLiteral("El nombre del arquitecto técnico es obligatorio."),
            QStringLiteral("Ya existe un arquitecto técnico con ese número de colegiado."),
            true,
        },
        parent)
{ }

frmAparejador::~frmAparejador() = default;

void frmAparejador::devolverRegistro()
{
    // The number as stored: a whole number, without the leading zeros it may have been typed with.
    receptor().entregar(personaDevuelta(TipoPersona::Aparejador, QString::number(numeroColegiado().toInt())));
}
