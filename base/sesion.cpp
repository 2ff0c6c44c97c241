#include "base/sesion.h"

#include "base/registros.h"
#include "versionEsquema.h"

Sesion::Sesion(const QString& carpetaPrograma)
    : m_ini(carpetaPrograma)
    , m_registros(std::make_unique<Registros>())
{
    // Every save, deletion and print of the run checks, inside its transaction, that the database is
    // still of the version this program writes: an update run from another workstation meanwhile
    // refuses this one's writes instead of mixing old rows into the new schema.
    m_conexion.requireSchemaVersion(versionEsquema);
}

Sesion::~Sesion() = default;

void Sesion::cerrarConexionLibre()
{
    if (m_conexion.isOpen() && m_conexion.transactionDepth() == 0)
        m_conexion.close();
}
