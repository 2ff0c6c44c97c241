#include "people/propietarioPersonas.h"

#include "base/registros.h"
#include "base/sesion.h"
#include "people/datosClientes.h"
#include "people/datosProfesionales.h"

using namespace Qt::StringLiterals;

namespace propietarioPersonas {

namespace {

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
        break;
    }
    return EstadoRegistro::Eliminado;
}

void comprobarNuevos(platform::db::Connection& conexion, const QList<RegistroCitado>& citados,
                     const QList<RegistroNombrado>& guardados)
{
    for (const RegistroCitado& citado : citados) {
        if (guardados.contains(citado.registro))
            continue;
        if (const EstadoRegistro hallado = estado(conexion, citado.registro); hallado != EstadoRegistro::Existe)
            throw RegistroDesaparecido(citado, hallado);
    }
}

void registrar(Sesion& sesion)
{
    RegistrosNombrados& nombrados = sesion.registros().nombrados;
    for (const TipoLista tipo : {TipoLista::Arquitectos, TipoLista::ArquitectosSimple, TipoLista::ArquitectosSociedad,
                                 TipoLista::ArquitectosAutores, TipoLista::CoordinadorSS, TipoLista::Aparejadores,
                                 TipoLista::Contratistas, TipoLista::Clientes}) {
        const TipoPersona persona = *tipoLista::datos(tipo).persona;
        propietariosListas::Propietario propietario;
        propietario.pregunta
            = [singular = tipoLista::datos(tipo).singular](const propietariosListas::TextoDeFila& texto) {
                  return u"¿Está seguro de eliminar el %1 %2?"_s.arg(
                      singular, texto(u"Nombre_Cli"_s) + u' ' + texto(u"Ape_Cli"_s));
              };
        propietario.usos = [persona, &nombrados](platform::db::Connection& conexion, qint32 codigo) {
            return nombrados.usos(conexion, {RegistroNombrado::de(persona), codigo});
        };
        if (persona == TipoPersona::Cliente)
            propietario.borrar = [&nombrados](platform::db::Connection& conexion, qint32 codigo) {
                return datosClientes::eliminar(nombrados, conexion, codigo);
            };
        else
            propietario.borrar = &datosProfesionales::eliminar;
        sesion.registros().propietarios.registrar(tipo, std::move(propietario));
    }
}

} // namespace propietarioPersonas
