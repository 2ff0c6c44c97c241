/*
 * Words what the user reads about a record that is gone or has changed kind, and keeps the
 * session's registrations of who names records and who owns each kind of list. A save's references
 * are gathered as RegistroCitado values by citado and citados; when one proves missing, it travels
 * inside RegistroDesaparecido, whose mensaje builds the sentence from the record's part, kind and
 * name. The two registries are filled by registrar first and asked afterwards: one joins the
 * answers of its registered functions, the other finds one owner by kind of list.
 */
#include "base/propietariosRegistros.h"

#include <QList>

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
    // The part played wins over the kind: a contratista cited as Sociedad reads "La sociedad",
    // which is also the one feminine result. Only SuTipo goes on to the kind below.
    switch (citado.papel) {
    case RegistroCitado::Papel::Sociedad:
        return {u"La sociedad"_s, true};
    case RegistroCitado::Papel::Coordinador:
        // As the project window labels its box.
        return {u"El redactor del estudio de seguridad y salud"_s};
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

// The kind a person of that record is, as a sentence says it: "ya no es arquitecto técnico".
QString clase(RegistroNombrado::Tipo tipo)
{
    // Aparejador and contratista are worded here differently from nombreDe, so a change of wording
    // in one does not reach the other. Proyecto leaves the switch for the last return.
    switch (tipo) {
    case RegistroNombrado::Tipo::Arquitecto:
        return u"arquitecto"_s;
    case RegistroNombrado::Tipo::Aparejador:
        return u"arquitecto técnico"_s;
    case RegistroNombrado::Tipo::Contratista:
        return u"constructor"_s;
    case RegistroNombrado::Tipo::Cliente:
        return u"cliente"_s;
    case RegistroNombrado::Tipo::Representante:
        return u"representante"_s;
    case RegistroNombrado::Tipo::Proyecto:
        break;
    }
    return u"proyecto"_s;
}

} // namespace

RegistroNombrado::Tipo RegistroNombrado::de(TipoPersona persona)
{
    // Arquitecto shares the last return with a value outside the enumeration, so a new TipoPersona
    // without a case of its own would pass for an architect.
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
    // Anything other than OtroTipo is worded as a record that is gone.
    const bool otroTipo = m_estado == EstadoRegistro::OtroTipo;
    const QString queLePasa = otroTipo ? u" ya no es "_s + clase(m_citado.registro.tipo) : u" ya no existe"_s;
    // A kept reference is named by its place alone: its name is not used, and only the gender of
    // the closing words comes from nombreDe.
    if (!m_citado.guardadoEn.isEmpty())
        return m_citado.guardadoEn + queLePasa
            + (nombre.femenino ? u". Elija otra o deje la casilla vacía."_s
                               : u". Elija otro o deje la casilla vacía."_s);
    // A name of blanks counts as none. A Sociedad without one gives "La sociedad elegida ya no
    // existe: la ha eliminado otro usuario. Elija otra."
    const QString quien = m_citado.nombre.trimmed();
    const QString sujeto = quien.isEmpty() ? nombre.sustantivo + (nombre.femenino ? u" elegida"_s : u" elegido"_s)
                                           : nombre.sustantivo + u' ' + quien;
    const QString quienLoHizo = otroTipo ? u"cambiado"_s : u"eliminado"_s;
    // arg works on the closing text alone, before it is joined, so a "%1" inside a person's name
    // stays as typed.
    return sujeto + queLePasa
        + (nombre.femenino ? u": la ha %1 otro usuario. Elija otra."_s : u": lo ha %1 otro usuario. Elija otro."_s)
              .arg(quienLoHizo);
}

namespace registrosNombrados {

QList<RegistroCitado> nombradosComo(const QList<RegistroNombrado>& registros, const QList<RegistroCitado>& nombres)
{
    QList<RegistroCitado> lista;
    for (const RegistroNombrado& registro : registros) {
        // Kind and code must both match: cliente 5 does not take the name of arquitecto 5. The
        // result keeps the order and the repeats of registros.
        const auto nombrado = std::find_if(nombres.cbegin(), nombres.cend(),
                                           [&registro](const RegistroCitado& c) { return c.registro == registro; });
        lista.append(nombrado == nombres.cend() ? RegistroCitado {registro, {}} : *nombrado);
    }
    return lista;
}

QString ausente(const RegistroNombrado& registro, EstadoRegistro estado, const QString& nombre)
{
    const QString marca
        = estado == EstadoRegistro::OtroTipo ? u"(ya no es %1)"_s.arg(clase(registro.tipo)) : u"(eliminado)"_s;
    const QString quien = nombre.trimmed();
    return marca + u' ' + (quien.isEmpty() ? u"código %1"_s.arg(registro.codigo) : quien);
}

QList<RegistroCitado> citado(RegistroNombrado::Tipo tipo, const std::optional<qint32>& codigo, const QString& nombre)
{
    if (!codigo)
        return {};
    return {{{tipo, *codigo}, nombre}};
}

QList<RegistroCitado> citados(RegistroNombrado::Tipo tipo, const QList<qint32>& codigos, const QString& nombres)
{
    // Names are paired with codes by position, so one name holding ", " upsets the count and all
    // are dropped: codes 3 and 7 with "Ana Ruiz, Obras, S.L." give three parts for two codes, and
    // both records go without a name.
    const QStringList partes = nombres.split(u", "_s);
    const bool unoPorCodigo = partes.size() == codigos.size();
    QList<RegistroCitado> lista;
    for (qsizetype i = 0; i < codigos.size(); ++i)
        lista.append({{tipo, codigos.at(i)}, unoPorCodigo ? partes.at(i) : QString()});
    return lista;
}

} // namespace registrosNombrados

void RegistrosNombrados::registrar(const QString& nombre, Usos usos)
{
    // A replaced entry keeps its place, and with it its turn in the lines usos returns.
    for (Registrado& registrado : m_registrados) {
        if (registrado.nombre == nombre) {
            registrado.usos = std::move(usos);
            return;
        }
    }
    m_registrados.append({nombre, std::move(usos)});
}

QStringList RegistrosNombrados::usos(platform::db::Connection& conexion, const RegistroNombrado& registro) const
{
    QStringList todos;
    // Lines are joined as they come, with repeats kept. Each entry must hold a function, since
    // calling an empty std::function throws.
    for (const Registrado& registrado : m_registrados)
        todos += registrado.usos(conexion, registro);
    return todos;
}

void PropietariosListas::registrar(TipoLista tipo, Propietario propietario)
{
    // A second registration for the same kind replaces the first.
    m_propietarios.insert(tipo, std::move(propietario));
}

const PropietariosListas::Propietario* PropietariosListas::de(TipoLista tipo) const
{
    const auto hallado = m_propietarios.constFind(tipo);
    // The pointer leads into the map itself, so it must not be kept across a later registrar or
    // beyond the registry's life.
    return hallado == m_propietarios.cend() ? nullptr : &*hallado;
}
