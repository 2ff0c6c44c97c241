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
    explicit RegistroDesaparecido(RegistroCitado citado)
        : m_citado(std::move(citado))
    { }

    const RegistroCitado& citado() const { return m_citado; }
    // "El arquitecto Libre Zeta ya no existe: lo ha eliminado otro usuario. Elija otro."; for a
    // reference kept from the stored record, "El arquitecto 1 guardado en la configuración ya no
    // existe. Elija otro o deje la casilla vacía."
    QString mensaje() const;

private:
    RegistroCitado m_citado;
};

namespace registrosNombrados {

// Whether the record exists, read on the connection given inside the caller's transaction.
using Existe = std::function<bool(platform::db::Connection& conexion, const RegistroNombrado& registro)>;

// The places that name a record, one line each ("Proyecto 2004/001: Vivienda unifamiliar"), read on
// the connection given inside the caller's transaction.
using Usos = std::function<QStringList(platform::db::Connection& conexion, const RegistroNombrado& registro)>;

// The records a save stored, each named as the window names it (the first of nombres that cites
// it, with its name and part), else by its kind alone.
QList<RegistroCitado> nombradosComo(const QList<RegistroNombrado>& registros, const QList<RegistroCitado>& nombres);

// The record a field names, when it names one: nothing for no code.
QList<RegistroCitado> citado(RegistroNombrado::Tipo tipo, const std::optional<qint32>& codigo, const QString& nombre);
// The records of one kind that a box names by their codes, showing their names joined by ", ": each
// with its name when the box shows one name per code, else with none.
QList<RegistroCitado> citados(RegistroNombrado::Tipo tipo, const QList<qint32>& codigos, const QString& nombres);

} // namespace registrosNombrados

// What the owners of named records registered for one session: whether a record exists, and every
// place that names one.
class RegistrosNombrados
{
public:
    using Existe = registrosNombrados::Existe;
    using Usos = registrosNombrados::Usos;

    // Registers (or replaces) how the owner of a kind of record tells whether one exists.
    void registrarExistencia(RegistroNombrado::Tipo tipo, Existe existe);

    // Whether the record exists, asked of its owner on the connection given; throws platform::Error
    // when no owner answers for its kind.
    bool existe(platform::db::Connection& conexion, const RegistroNombrado& registro) const;

    // The check every save runs inside its write transaction: each record the save names (citados)
    // that the record as stored names nowhere (guardados, read in that same transaction) must still
    // exist, asked of its owner. A reference the stored record holds already is written back as it
    // is, whatever became of the record it names: the save brings in nothing new there. Throws
    // RegistroDesaparecido for the first new one gone, and platform::Error when no owner answers for
    // a kind.
    void comprobarNuevos(platform::db::Connection& conexion, const QList<RegistroCitado>& citados,
                         const QList<RegistroNombrado>& guardados) const;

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

    QMap<RegistroNombrado::Tipo, Existe> m_existencias;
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
