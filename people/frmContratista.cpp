/*
 * Supplies the shared professional window with what is particular to a contractor: its name,
 * messages, list, category and required-name text. The base class does the rest, and the two
 * overrides below add what follows an edit and what is handed back to the receiver.
 */
#include "people/frmContratista.h"

#include "base/gestorVentanas.h"
#include "people/datosProfesionales.h"

// Only a reference to copiasProyectos is kept, so the object must outlive the window.
frmContratista::frmContratista(const copiasEnProyectos::Copias& copiasProyectos, QWidget* parent)
    : VentanaProfesional(
        {
            QStringLiteral("frmContratista"),
            QStringLiteral("Contratista dado de alta correctamente"),
            QStringLiteral("Datos del contratista modificados correctamente"),
            QStringLiteral("No se han podido cargar los datos del contratista seleccionado"),
            QStringLiteral("No se ha podido hallar el contratista seleccionado para su modificación"),
            &listasMenu::contratistas(),
        },
        {
            datosProfesionales::CategoriaConstructor,
            false,
            QStringLiteral("El nombre del contratista es obligatorio."),
            QString(),
        },
        parent)
    , m_copiasProyectos(copiasProyectos)
{ }

frmContratista::~frmContratista() = default;

void frmContratista::propagarCambios(platform::db::Connection& conexion)
{
    // Copies receive the displayed name, built from the window's current data, and find their
    // projects through Codigo.
    const QString nombre = profesional().datos.nombreMostrado();
    paso(QStringLiteral("ActualizarDatosConstructor_Proyecto"),
         [&] { copiasEnProyectos::ActualizarDatosConstructor_Proyecto(m_copiasProyectos, conexion, Codigo, nombre); });
}

void frmContratista::devolverRegistro()
{
    receptor().entregar(personaDevuelta(TipoPersona::Contratista, QString()));
}
