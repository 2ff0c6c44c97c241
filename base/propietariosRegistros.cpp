#include "base/propietariosRegistros.h"

#include "platform/core/error.h"

#include <QList>
#include <QMap>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The article and noun of a record in a sentence, and whether the noun is feminine.
struct Nombre
{
    QString sustantivo;
    bool femenino = false;
};

Nombre nombreDe(const RegistroCitado& citado)
{
    switch (citado.papel) {
    case RegistroCitado::Papel::Sociedad:
        return {u"La sociedad"_s, true};
    case RegistroCitado::Papel::Coordinador:
        return {u"El coordinador de seguridad y salud"_s};
    case RegistroCitado::Papel::SuTipo:
        break;
    }
    switch (citado.registro.tipo) {
    case RegistroNombrado::Tipo::Arquitecto:
        return {u"El arquitecto"_s};
    case RegistroNombrado::Tipo::Aparejador:
        return {u"El aparejador"_s};
    case RegistroNombrado::Tipo::Contratista:
        return {u"El contratista"_s};
    case RegistroNombrado::Tipo::Cliente:
        return {u"El cliente"_s};
    case RegistroNombrado::Tipo::Representante:
        return {u"El representante"_s};
    case RegistroNombrado::Tipo::Proyecto:
        return {u"El proyecto"_s};
    }
    return {u"El registro"_s};
}

} // namespace

RegistroNombrado::Tipo RegistroNombrado::de(TipoPersona persona)
{
    switch (persona) {
    case TipoPersona::Aparejador:
        return Tipo::Aparejador;
    case TipoPersona::Contratista:
        return Tipo::Contratista;
    case TipoPersona::Cliente:
        return Tipo::Cliente;
    case TipoPersona::Arquitecto:
        break;
    }
    return Tipo::Arquitecto;
}

QString RegistroDesaparecido::mensaje() const
{
    const Nombre nombre = nombreDe(m_citado);
    if (!m_citado.guardadoEn.isEmpty())
        return m_citado.guardadoEn
            + (nombre.femenino ? u" ya no existe. Elija otra o deje la casilla vacía."_s
                               : u" ya no existe. Elija otro o deje la casilla vacía."_s);
    const QString quien = m_citado.nombre.trimmed();
    const QString sujeto = quien.isEmpty() ? nombre.sustantivo + (nombre.femenino ? u" elegida"_s : u" elegido"_s)
                                           : nombre.sustantivo + u' ' + quien;
    return nombre.femenino ? sujeto + u" ya no existe: la ha eliminado otro usuario. Elija otra."_s
                           : sujeto + u" ya no existe: lo ha eliminado otro usuario. Elija otro."_s;
}

namespace registrosNombrados {

namespace {

QMap<RegistroNombrado::Tipo, Existe>& existencias()
{
    static QMap<RegistroNombrado::Tipo, Existe> todas;
    return todas;
}

struct Registrado
{
    QString nombre;
    Usos usos;
};

QList<Registrado>& registrados()
{
    static QList<Registrado> todos;
    return todos;
}

} // namespace

void registrar(const QString& nombre, Usos usos)
{
    for (Registrado& registrado : registrados()) {
        if (registrado.nombre == nombre) {
            registrado.usos = std::move(usos);
            return;
        }
    }
    registrados().append({nombre, std::move(usos)});
}

void registrarExistencia(RegistroNombrado::Tipo tipo, Existe existe)
{
    existencias().insert(tipo, std::move(existe));
}

bool existe(platform::db::Connection& conexion, const RegistroNombrado& registro)
{
    const auto responde = existencias().constFind(registro.tipo);
    // A kind nobody answers for would let every save through unchecked.
    if (responde == existencias().cend())
        throw platform::Error(platform::errors::DatabaseCommand,
                              u"Nadie responde de la existencia de los registros de este tipo."_s);
    return (*responde)(conexion, registro);
}

void comprobarNuevos(platform::db::Connection& conexion, const QList<RegistroCitado>& citados,
                     const QList<RegistroNombrado>& guardados)
{
    for (const RegistroCitado& citado : citados) {
        if (!guardados.contains(citado.registro) && !existe(conexion, citado.registro))
            throw RegistroDesaparecido(citado);
    }
}

QList<RegistroCitado> nombradosComo(const QList<RegistroNombrado>& registros, const QList<RegistroCitado>& nombres)
{
    QList<RegistroCitado> lista;
    for (const RegistroNombrado& registro : registros) {
        const auto nombrado = std::find_if(nombres.cbegin(), nombres.cend(),
                                           [&registro](const RegistroCitado& c) { return c.registro == registro; });
        lista.append(nombrado == nombres.cend() ? RegistroCitado {registro, {}} : *nombrado);
    }
    return lista;
}

QList<RegistroCitado> citado(RegistroNombrado::Tipo tipo, const std::optional<qint32>& codigo, const QString& nombre)
{
    if (!codigo)
        return {};
    return {{{tipo, *codigo}, nombre}};
}

QList<RegistroCitado> citados(RegistroNombrado::Tipo tipo, const QList<qint32>& codigos, const QString& nombres)
{
    const QStringList partes = nombres.split(u", "_s);
    const bool unoPorCodigo = partes.size() == codigos.size();
    QList<RegistroCitado> lista;
    for (qsizetype i = 0; i < codigos.size(); ++i)
        lista.append({{tipo, codigos.at(i)}, unoPorCodigo ? partes.at(i) : QString()});
    return lista;
}

QStringList usos(platform::db::Connection& conexion, const RegistroNombrado& registro)
{
    QStringList todos;
    for (const Registrado& registrado : std::as_const(registrados()))
        todos += registrado.usos(conexion, registro);
    return todos;
}

} // namespace registrosNombrados

namespace propietariosListas {

namespace {

QMap<TipoLista, Propietario>& propietarios()
{
    static QMap<TipoLista, Propietario> todos;
    return todos;
}

} // namespace

void registrar(TipoLista tipo, Propietario propietario)
{
    propietarios().insert(tipo, std::move(propietario));
}

const Propietario* de(TipoLista tipo)
{
    const auto hallado = propietarios().constFind(tipo);
    return hallado == propietarios().cend() ? nullptr : &*hallado;
}

} // namespace propietariosListas
