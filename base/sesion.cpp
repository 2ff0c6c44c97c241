#include "base/sesion.h"

#include "base/registros.h"

Sesion::Sesion(const QString& carpetaPrograma)
    : m_ini(carpetaPrograma)
    , m_registros(std::make_unique<Registros>())
{ }

Sesion::~Sesion() = default;

void Sesion::cerrarConexionLibre()
{
    if (m_conexion.isOpen() && m_conexion.transactionDepth() == 0)
        m_conexion.close();
}
