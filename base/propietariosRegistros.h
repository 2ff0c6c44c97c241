#pragma once

#include "base/persona.h"
#include "base/tipoLista.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace platform::db {
class Connection;
}

// Who answers for the records of the lists: each subsystem registers, for the kinds of list whose
// table it owns, whether a record is in use and how it is deleted; and every subsystem whose rows
// name a record of another registers where it names it. The lists and the owners ask through this
// page and never name another's table. What they register belongs to the session (Registros), filled
// by the subsystems' wiring at start-up.

// A record that rows of other tables name by its code.
struct RegistroNombrado
{
    enum class Tipo { Arquitecto, Aparejador, Contratista, Cliente, Representante, Proyecto };

    Tipo tipo = Tipo::Arquitecto;
    qint32 codigo = 0;

    // The kind of record a person of that kind is.
    static Tipo de(TipoPersona persona);

    friend bool operator==(const RegistroNombrado&, const RegistroNombrado&) = default;
};

// What became of a record a reference names: it is there, it is gone, or the person is still there
// but no longer of the kind the reference wants (an architect now filed as a technical architect).
enum class EstadoRegistro { Existe, Eliminado, OtroTipo };

// A record a save names, with the name its window shows for it (the record itself may be gone).
struct RegistroCitado
{
    // How the message about a record gone names it: by its kind, or by the part it plays.
    enum class Papel { SuTipo, Sociedad, Coordinador };

    RegistroNombrado registro;
    QString nombre;
    Papel papel = Papel::SuTipo;
    // The place it was stored in when the window read it ("El arquitecto 1 guardado en la
    // configuración"), for a reference the user kept rather than picked: the message about it gone
    // names that place and says nobody deleted it here. Empty for a record picked in the window.
    QString guardadoEn = {};
};

// Thrown inside a save's write transaction when a record the save names no longer exists: the
// transaction rolls back as it unwinds and nothing is stored. guardadoConcurrente::sinPerderDatos,
// which every save runs under, shows mensaje() and keeps the window open with what was typed.
class RegistroDesaparecido
{
public:
    explicit RegistroDesaparecido(RegistroCitado citado, EstadoRegistro estado = EstadoRegistro::Eliminado)
        : m_citado(std::move(citado))
        , m_estado(estado)
    { }

    const RegistroCitado& citado() const { return m_citado; }
    EstadoRegistro estado() const { return m_estado; }
    // "El arquitecto Libre Zeta ya no existe: lo ha eliminado otro usuario. Elija otro."; for a
    // person filed under another kind since, "El arquitecto Libre Zeta ya no es arquitecto: lo ha
    // cambiado otro usuario. Elija otro."; for a reference kept from the stored record, "El
    // arquitecto 1 guardado en la configuración ya no existe. Elija otro o deje la casilla vacía."
    QString mensaje() const;

private:
    RegistroCitado m_citado;
    EstadoRegistro m_estado;
};

namespace registrosNombrados {

// The places that name a record, one line each ("Proyecto 2004/001: Vivienda unifamiliar"), read on
// the connection given inside the caller's transaction.
using Usos = std::function<QStringList(platform::db::Connection& conexion, const RegistroNombrado& registro)>;

// The records a save stored, each named as the window names it (the first of nombres that cites
// it, with its name and part), else by its kind alone.
QList<RegistroCitado> nombradosComo(const QList<RegistroNombrado>& registros, const QList<RegistroCitado>& nombres);

// How a window shows a reference whose record is not there (estado other than Existe): the marker,
// then the name kept for it or, without one, its code: "(eliminado) Cliente Antiguo", "(ya no es
// arquitecto) código 50".
QString ausente(const RegistroNombrado& registro, EstadoRegistro estado, const QString& nombre);

// The record a field names, when it names one: nothing for no code.
QList<RegistroCitado> citado(RegistroNombrado::Tipo tipo, const std::optional<qint32>& codigo, const QString& nombre);
// The records of one kind that a box names by their codes, showing their names joined by ", ": each
// with its name when the box shows one name per code, else with none.
QList<RegistroCitado> citados(RegistroNombrado::Tipo tipo, const QList<qint32>& codigos, const QString& nombres);

} // namespace registrosNombrados

// Every place that names a record, as the subsystems registered them for one session. Whether a
// record exists is asked of existenciaRegistros (people/), by the record's kind, never here.
class RegistrosNombrados
{
public:
    using Usos = registrosNombrados::Usos;

    // Registers (or, under the same name, replaces) where one subsystem names records.
    void registrar(const QString& nombre, Usos usos);

    // Every place that names the record, the subsystems in the order they registered.
    QStringList usos(platform::db::Connection& conexion, const RegistroNombrado& registro) const;

private:
    struct Registrado
    {
        QString nombre;
        Usos usos;
    };

    QList<Registrado> m_registrados;
};

namespace propietariosListas {

// A text of the row a list shows for a record, by the column it was read from ("Nombre_Cli").
using TextoDeFila = std::function<QString(const QString& columna)>;

// The owner of the records a kind of list shows.
struct Propietario
{
    // The question asked before deleting the record a list row shows, phrased from the row's texts:
    // "¿Está seguro de eliminar el cliente Ana Ruiz?".
    std::function<QString(const TextoDeFila& texto)> pregunta;
    // The places that name record codigo; empty when none does.
    std::function<QStringList(platform::db::Connection& conexion, qint32 codigo)> usos;
    // Deletes record codigo with the rows that exist only for it; false, with nothing changed, when
    // it no longer exists.
    std::function<bool(platform::db::Connection& conexion, qint32 codigo)> borrar;
};

} // namespace propietariosListas

// The owners of the kinds of list, as they registered for one session.
class PropietariosListas
{
public:
    using Propietario = propietariosListas::Propietario;

    void registrar(TipoLista tipo, Propietario propietario);

    // The owner of a kind, or nullptr when none registered it.
    const Propietario* de(TipoLista tipo) const;

private:
    QMap<TipoLista, Propietario> m_propietarios;
};
