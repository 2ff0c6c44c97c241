/*
 * Sets up VentanaProfesional for architects and adds two things to it. It remembers the collegiate
 * number as loaded or last stored, and it carries an edit into the tables that hold copies of the
 * architect, all on the connection it is handed.
 */
#include "people/frmArquitecto.h"

#include "base/gestorVentanas.h"
#include "people/datosProfesionales.h"

#include <QLineEdit>

// The two copies are kept as references, so the objects passed in must outlive the window.
frmArquitecto::frmArquitecto(const copiasEnProyectos::Copias& copiasProyectos,
                             const copiasEnImpresos::Copias& copiasImpresos, QWidget* parent)
    : VentanaProfesional(
        {
            QStringLiteral("frmArquitecto"),
            QStringLiteral("Arquitecto dado de alta correctamente"),
            QStringLiteral("Datos del arquitecto modificados correctamente"),
            QStringLiteral("No se han podido cargar los datos del arquitecto seleccionado"),
            QStringLiteral("No se ha podido hallar el arquitecto seleccionado para su modificación"),
            &listasMenu::arquitectos(),
        },
        {
            datosProfesionales::CategoriaArquitecto,
            true,
            QStringLiteral("El nombre del arquitecto es obligatorio."),
            QStringLiteral("Ya existe un arquitecto con ese número de colegiado."),
        },
        parent)
    , m_copiasProyectos(copiasProyectos)
    , m_copiasImpresos(copiasImpresos)
{ }

frmArquitecto::~frmArquitecto() = default;

bool frmArquitecto::cargarRegistro(platform::db::Connection& conexion)
{
    // The base has to load first, because recordarNumero reads the number from what the window
    // then holds. After a failed load the remembered number stays as it was.
    const bool hallado = VentanaProfesional::cargarRegistro(conexion);
    if (hallado)
        recordarNumero();
    return hallado;
}

void frmArquitecto::recordarNumero()
{
    const QString numero = numeroColegiado();
    // -1 tells a blank number from the 0 a new record starts with.
    m_numeroOriginal = numero.isEmpty() ? -1 : numero.toInt();
}

void frmArquitecto::registroGuardado()
{
    recordarNumero();
}

// The data are taken once, before the first step, so the four steps write the same values. The
// architect is found by Codigo in each of them, which still works when the edit changed the
// number. The projects' step is given just the number, the two for impresos just the personal
// data.
void frmArquitecto::propagarCambios(platform::db::Connection& conexion)
{
    const auto p = profesional();
    const bool sociedad = esSociedad();
    paso(QStringLiteral("ActualizarDatosArquitecto_Configuracion"), [&] {
        datosProfesionales::ActualizarDatosArquitecto_Configuracion(conexion, Codigo, sociedad, p.numColegiado,
                                                                    p.datos);
    });
    paso(QStringLiteral("ActualizarDatosArquitecto_Proyecto"), [&] {
        copiasEnProyectos::ActualizarDatosArquitecto_Proyecto(m_copiasProyectos, conexion, Codigo, p.numColegiado);
    });
    paso(QStringLiteral("ActualizarDatosArquitecto_DatosB1B3B4"),
         [&] { copiasEnImpresos::ActualizarDatosArquitecto_DatosB1B3B4(m_copiasImpresos, conexion, Codigo, p.datos); });
    paso(QStringLiteral("ActualizarDatosArquitecto_DatosB4"),
         [&] { copiasEnImpresos::ActualizarDatosArquitecto_DatosB4(m_copiasImpresos, conexion, Codigo, p.datos); });
}

void frmArquitecto::devolverRegistro()
{
    receptor().entregar(personaDevuelta(TipoPersona::Arquitecto, numeroColegiado()));
}
