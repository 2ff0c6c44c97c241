#include "base/sesion.h"

Sesion::Sesion(const QString& carpetaPrograma)
    : m_ini(carpetaPrograma)
{ }

void Sesion::cerrarConexionLibre()
{
    if (m_conexion.isOpen() && m_conexion.transactionDepth() == 0)
        m_conexion.close();
}
