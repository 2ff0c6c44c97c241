#include "people/propietarioPersonas.h"

#include "base/propietariosRegistros.h"
#include "people/datosClientes.h"
#include "people/datosProfesionales.h"

namespace propietarioPersonas {

namespace {

RegistroNombrado::Tipo tipoNombrado(TipoPersona persona)
{
    switch (persona) {
    case TipoPersona::Aparejador:
        return RegistroNombrado::Tipo::Aparejador;
    case TipoPersona::Contratista:
        return RegistroNombrado::Tipo::Contratista;
    case TipoPersona::Cliente:
        return RegistroNombrado::Tipo::Cliente;
    case TipoPersona::Arquitecto:
        break;
    }
    return RegistroNombrado::Tipo::Arquitecto;
}

} // namespace

void registrar()
{
    for (const TipoLista tipo : {TipoLista::Arquitectos, TipoLista::ArquitectosSimple, TipoLista::ArquitectosSociedad,
                                 TipoLista::ArquitectosAutores, TipoLista::CoordinadorSS, TipoLista::Aparejadores,
                                 TipoLista::Contratistas, TipoLista::Clientes}) {
        const TipoPersona persona = *tipoLista::datos(tipo).persona;
        propietariosListas::Propietario propietario;
        propietario.usos = [persona](platform::db::Connection& conexion, qint32 codigo) {
            return registrosNombrados::usos(conexion, {tipoNombrado(persona), codigo});
        };
        if (persona == TipoPersona::Cliente)
            propietario.borrar = &datosClientes::eliminar;
        else
            propietario.borrar = &datosProfesionales::eliminar;
        propietariosListas::registrar(tipo, std::move(propietario));
    }
}

} // namespace propietarioPersonas
