/*
 * Answers whether a named record is still there by sending each kind to the module that owns its
 * table, and folds the answer into an EstadoRegistro. comprobarNuevos applies that answer to the
 * references a save adds and stops it with an exception.
 */
#include "people/existenciaRegistros.h"

#include "datos/proyectos/tablasProyecto.h"
#include "people/datosClientes.h"
#include "people/datosProfesionales.h"

namespace existenciaRegistros {

namespace {

// Asks twice at most: first for the code under the expected category, then for the code alone. A
// contractor's code asked for as an architect fails the first and passes the second, which gives
// OtroTipo; failing both gives Eliminado.
EstadoRegistro profesional(platform::db::Connection& conexion, const QString& categoria, qint32 codigo)
{
    if (datosProfesionales::fila(conexion, categoria, codigo))
        return EstadoRegistro::Existe;
    return datosProfesionales::leer(conexion, codigo) ? EstadoRegistro::OtroTipo : EstadoRegistro::Eliminado;
}

EstadoRegistro siExiste(bool existe)
{
    return existe ? EstadoRegistro::Existe : EstadoRegistro::Eliminado;
}

} // namespace

EstadoRegistro estado(platform::db::Connection& conexion, const RegistroNombrado& registro)
{
    switch (registro.tipo) {
    case RegistroNombrado::Tipo::Arquitecto:
        return profesional(conexion, datosProfesionales::CategoriaArquitecto, registro.codigo);
    case RegistroNombrado::Tipo::Aparejador:
        return profesional(conexion, datosProfesionales::CategoriaAparejador, registro.codigo);
    case RegistroNombrado::Tipo::Contratista:
        return profesional(conexion, datosProfesionales::CategoriaConstructor, registro.codigo);
    case RegistroNombrado::Tipo::Cliente:
        return siExiste(datosClientes::existe(conexion, registro.codigo));
    case RegistroNombrado::Tipo::Representante:
        return siExiste(datosClientes::filaRepresentante(conexion, registro.codigo).has_value());
    case RegistroNombrado::Tipo::Proyecto:
        return siExiste(tablasProyecto::proyecto(conexion, registro.codigo).has_value());
    }
    // A kind no case above names: the switch's warning (an error here) says so at build time.
    return EstadoRegistro::Eliminado;
}

void comprobarNuevos(platform::db::Connection& conexion, const QList<RegistroCitado>& citados,
                     const QList<RegistroNombrado>& guardados)
{
    for (const RegistroCitado& citado : citados) {
        // With 4 and 9 cited and 4 already stored, only 9 is looked up.
        if (guardados.contains(citado.registro))
            continue;
        // The exception leaves the loop at once, so later citations go unchecked and the caller's
        // transaction must not be committed.
        if (const EstadoRegistro hallado = estado(conexion, citado.registro); hallado != EstadoRegistro::Existe)
            throw RegistroDesaparecido(citado, hallado);
    }
}

} // namespace existenciaRegistros
