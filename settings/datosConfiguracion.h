#pragma once

#include "base/propietariosRegistros.h"
#include "base/valoresGuardados.h"
#include "platform/db/recordsnapshot.h"
#include "platform/db/row.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

class RegistrosNombrados;
class Sesion;

namespace platform::db {
class Connection;
}

// The practice's settings: the row of table Config. Codes are numbers or none; texts are stored
// trimmed (an empty one as empty text); module M and the two rates are numbers or none.
struct Configuracion
{
    std::optional<qint32> codigoArquitecto1;
    std::optional<qint32> codigoArquitecto2;
    std::optional<qint32> codigoArquitecto3;
    std::optional<qint32> codigoArquitecto4;
    QString nombreArquitecto1;
    QString nombreArquitecto2;
    QString nombreArquitecto3;
    QString nombreArquitecto4;
    QString colegiadoArquitecto1;
    QString colegiadoArquitecto2;
    QString colegiadoArquitecto3;
    QString colegiadoArquitecto4;
    std::optional<qint32> codigoSociedad;
    QString sociedad;
    QString numRegistro;
    QString nif;
    QString domicilio;
    QString codigoPostal;
    QString municipio;
    QString provincia;
    QString telefono;
    QString fax;
    QString movil;
    QString correoElectronico;
    QString paginaWeb;
    std::optional<double> modulo;
    std::optional<double> iva;
    std::optional<double> irpf;
    QString agenciaTributaria;
    // A code or number column whose stored value its member cannot read, kept under the column's
    // name: shown and written back as it was stored until the user changes it.
    ValoresGuardados guardados;

    friend bool operator==(const Configuracion&, const Configuracion&) = default;
};

// The settings row of table Config and what the settings window reads of the architects it names.
// Each function runs on the connection given, which the caller opens; they throw platform::Error.
namespace datosConfiguracion {

// One column of the settings row and the member of the record it holds.
struct ColumnaConfiguracion
{
    using Miembro = std::variant<std::optional<qint32> Configuracion::*, QString Configuracion::*,
                                 std::optional<double> Configuracion::*>;
    QString nombre;
    Miembro miembro;
};

// The columns of the settings row in the table's order, each with its member.
const std::vector<ColumnaConfiguracion>& tabla();
// The name of the column a member holds, the key of its stored value in guardados. Every member
// of Configuracion but guardados has its column.
const QString& nombreColumna(const ColumnaConfiguracion::Miembro& miembro);

// The first row of Config, or nullopt when the table has none. A code or number column holding a
// value that is no code or number reads as none, the value kept in guardados.
std::optional<Configuracion> leer(platform::db::Connection& conexion);

// Table Config as it stands, for the save to tell whether another workstation changed it since.
platform::db::RecordSnapshot instantanea(platform::db::Connection& conexion);

// A column of the settings row that names an architect or the company: the member of its code
// and of the name its box shows, the part it plays, how a message names it as stored ("El
// arquitecto 1 guardado en la configuración") and how the in-use check does ("Configuración:
// arquitecto 1"). The one list both read.
struct ArquitectoConfigurado
{
    QString columna;
    std::optional<qint32> Configuracion::*codigo;
    QString Configuracion::*nombre;
    RegistroCitado::Papel papel;
    QString guardadoEn;
    QString uso;
};
const std::vector<ArquitectoConfigurado>& arquitectos();

// The architects and the company the settings name, with the names their boxes show; one still
// in the box the window read it in (cargada) marked as kept from the stored settings.
QList<RegistroCitado> citados(const Configuracion& configuracion, const Configuracion& cargada);

// Replaces the settings row: deletes every row and stores the settings in one transaction. When
// the table no longer matches leida, sobrescribir is asked whether to overwrite the other
// workstation's changes: false when it answers no and nothing was stored. leida then holds the
// table as stored. Each architect and the company named that the row as stored does not name
// already must still exist: else nothing is stored and RegistroDesaparecido names the one gone
// (one picked in the window, or one kept from cargada, the settings as the window read them,
// that the row no longer holds). An architect the row holds already is written back as it is,
// whatever became of its record. Whether one exists is asked of the people's owner.
bool guardar(platform::db::Connection& conexion, const Configuracion& configuracion, const Configuracion& cargada,
             platform::db::RecordSnapshot& leida, const std::function<bool()>& sobrescribir);

// The row of the architect who is a person with this collegiate number, or nullopt (also
// when the text is not a whole number).
std::optional<platform::db::Row> leerArquitectoPorColegiado(platform::db::Connection& conexion,
                                                            const QString& numColegiado);

// Where the settings name an architect or a company of architects, one line each
// ("Configuración: arquitecto 3", "Configuración: sociedad").
QStringList usosDeArquitecto(platform::db::Connection& conexion, qint32 codigo);

// Registers those uses in sesion, for the owners that delete people; the program does it at
// start-up.
void registrarUsos(Sesion& sesion);

} // namespace datosConfiguracion
