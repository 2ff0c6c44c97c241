/*
 * Registers, for each list of people, how a row is deleted: the question to ask, the search for
 * uses of the person and the deletion itself. The lists call these functions later, with the row's
 * text or its code.
 */
#include "people/propietarioPersonas.h"

#include "base/registros.h"
#include "base/sesion.h"
#include "people/datosClientes.h"
#include "people/datosProfesionales.h"

using namespace Qt::StringLiterals;

namespace propietarioPersonas {

void registrar(Sesion& sesion)
{
    RegistrosNombrados& nombrados = sesion.registros().nombrados;
    for (const TipoLista tipo : {TipoLista::Arquitectos, TipoLista::ArquitectosSimple, TipoLista::ArquitectosSociedad,
                                 TipoLista::ArquitectosAutores, TipoLista::CoordinadorSS, TipoLista::Aparejadores,
                                 TipoLista::Contratistas, TipoLista::Clientes}) {
        // Dereferenced unchecked, so a list type added to this loop must have a persona in
        // tipoLista::datos.
        const TipoPersona persona = *tipoLista::datos(tipo).persona;
        propietariosListas::Propietario propietario;
        propietario.pregunta
            = [singular = tipoLista::datos(tipo).singular](const propietariosListas::TextoDeFila& texto) {
                  // Both values go in one arg call, so a percent sign inside a name is not taken
                  // for a placeholder.
                  return u"¿Está seguro de eliminar el %1 %2?"_s.arg(
                      singular, texto(u"Nombre_Cli"_s) + u' ' + texto(u"Ape_Cli"_s));
              };
        // nombrados is held by reference, so the session's registries must outlive the registered
        // functions.
        propietario.usos = [persona, &nombrados](platform::db::Connection& conexion, qint32 codigo) {
            return nombrados.usos(conexion, {RegistroNombrado::de(persona), codigo});
        };
        if (persona == TipoPersona::Cliente)
            propietario.borrar = [&nombrados](platform::db::Connection& conexion, qint32 codigo) {
                // Deleting a client also needs the registry of named records; the other types use
                // a plain function.
                return datosClientes::eliminar(nombrados, conexion, codigo);
            };
        else
            propietario.borrar = &datosProfesionales::eliminar;
        sesion.registros().propietarios.registrar(tipo, std::move(propietario));
    }
}

} // namespace propietarioPersonas
