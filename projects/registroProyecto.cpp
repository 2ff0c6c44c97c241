/*
 * Converts a project between its stored columns and the form its window edits. Dates turn into box
 * text in de() and back into dates in proyecto(), so both must cover the same columns; people are
 * handled by code, and citados() turns those codes into the list a save checks.
 */
#include "projects/registroProyecto.h"

// Sets no people: until the caller fills them in, proyecto() carries no client code.
RegistroProyecto RegistroProyecto::de(const datosProyectos::Proyecto& proyecto)
{
    RegistroProyecto registro;
    registro.trabajo = proyecto.trabajo;
    registro.emplazamiento = proyecto.emplazamiento;
    registro.municipio = proyecto.municipio;
    registro.provincia = proyecto.provincia;
    registro.numExpediente = proyecto.numExpediente;
    registro.fechaVisado = datosProyectos::textoDeFecha(proyecto.fechaVisado);
    registro.fechaFinDeObra = datosProyectos::textoDeFecha(proyecto.fechaFinDeObra);
    registro.guardados = proyecto.guardados;
    registro.fases = proyecto.fases;
    registro.notas = proyecto.notas;
    return registro;
}

// aparejadores and constructores are not copied into the result, so they have to be taken from the
// record itself.
datosProyectos::Proyecto RegistroProyecto::proyecto() const
{
    datosProyectos::Proyecto p;
    p.trabajo = trabajo;
    p.emplazamiento = emplazamiento;
    p.municipio = municipio;
    p.provincia = provincia;
    p.numExpediente = numExpediente;
    p.fechaVisado = datosProyectos::fechaDeCaja(fechaVisado);
    p.fechaFinDeObra = datosProyectos::fechaDeCaja(fechaFinDeObra);
    p.guardados = guardados;
    p.fases = fases;
    p.notas = notas;
    p.codigoCliente = codigoCliente;
    p.cliente = cliente;
    p.codigoRepresentante = codigoRepresentante;
    p.codigoSeguridadSalud = codigoCoordinadorSyS;
    return p;
}

QList<RegistroCitado> RegistroProyecto::citados() const
{
    using Tipo = RegistroNombrado::Tipo;
    QList<RegistroCitado> lista;
    if (codigoCliente)
        lista.append({{Tipo::Cliente, *codigoCliente}, cliente});
    if (codigoRepresentante)
        lista.append({{Tipo::Representante, *codigoRepresentante}, representante});
    // The type Arquitecto alone would not tell this role from others, so Papel::Coordinador goes
    // with it.
    if (codigoCoordinadorSyS)
        lista.append({{Tipo::Arquitecto, *codigoCoordinadorSyS}, coordinadorSyS, RegistroCitado::Papel::Coordinador});
    lista += registrosNombrados::citados(Tipo::Aparejador, aparejadores, nombresAparejadores);
    lista += registrosNombrados::citados(Tipo::Contratista, constructores, nombresConstructores);
    return lista;
}
