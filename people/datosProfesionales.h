#pragma once

#include "base/valoresGuardados.h"
#include "platform/db/row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace platform::db {
class Connection;
}

// Table OTROS (architects, architects' companies, technical architects and contractors), the
// provinces the person windows propose, and the copies of a professional's data that other tables
// keep. Every function works on the connection it is given, inside whatever transaction is open on
// it, and throws platform::Error.
namespace datosProfesionales {

inline const QString CategoriaArquitecto = QStringLiteral("ARQUITECTO");
inline const QString CategoriaAparejador = QStringLiteral("ARQUITECTO TECNICO");
inline const QString CategoriaConstructor = QStringLiteral("CONSTRUCTOR");

// The data of a person that every person window edits, each text as stored: trimmed, an empty box
// as empty text.
struct DatosPersona
{
    QString nombre;
    QString apellidos;
    QString nif;
    QString domicilio;
    QString cp;
    QString municipio;
    QString provincia;
    QString telefono1;
    QString telefono2;
    QString movil;
    QString fax;
    QString correo;
    QString notas;

    // First name, one blank and surnames, trimmed as a whole.
    QString nombreMostrado() const;

    friend bool operator==(const DatosPersona&, const DatosPersona&) = default;
};

// How the folder's statements are written: each column with the parameter that carries its value
// (column names may hold accents, parameter names may not), and the INSERT and UPDATE texts made
// from that one list. Table names come from the folder's fixed texts only.
struct Asignacion
{
    QString columna;
    QString parametro;
    QVariant valor;
};
using Asignaciones = QList<Asignacion>;

// Adds one row and returns the code the table gave it.
qint64 insertarFila(platform::db::Connection& conexion, const QString& tabla, const Asignaciones& asignaciones);
// Rewrites the rows that meet condicion; the number of rows changed.
int actualizarDonde(platform::db::Connection& conexion, const QString& tabla, const Asignaciones& asignaciones,
                    const QString& condicion, const platform::db::Params& parametrosCondicion);

// The thirteen person columns, as OTROS, CLIENTES and REPRESENTANTES name them but for the second
// telephone, whose column each table names itself.
Asignaciones columnasPersona(const DatosPersona& datos, const QString& columnaTelefono2);
DatosPersona leerPersona(const platform::db::Row& fila, const QString& columnaTelefono2);
// The copy of a person that projects, fee invoices and withholding certificates keep: the columns
// prefijo + NOM (the display name), NIF, DOM, MUN, PRO, TEL (first telephone) and CP.
Asignaciones copiaEnImpreso(const QString& prefijo, const DatosPersona& datos);

// One row of OTROS. What a window does not handle stays as stored: NumColegiado and Colegio are
// written only where the category has them, esS only when it is known.
struct Profesional
{
    qint32 codigo = 0;
    QString categoria;
    // esS: nullopt for a Null column, which the windows show as a person; when writing, nullopt
    // keeps the stored value.
    std::optional<bool> esSociedad;
    // Empty when the row has no number.
    QString numColegiado;
    // The stored number when it reads as no whole number ('12A', 12.5, as an earlier program or
    // another tool left it): written back as it was stored while numColegiado is its text.
    std::optional<ValorGuardado> numeroGuardado;
    QString colegio;
    DatosPersona datos;

    // True while numColegiado is the stored number's text, which then goes back as it was.
    bool conservaNumeroGuardado() const { return numeroGuardado && numeroGuardado->mostradoEn(numColegiado); }
};

// Whether a category keeps a collegiate (or registration) number and the association.
bool tieneNumero(const QString& categoria);
bool tieneColegio(const QString& categoria);

// The two province lists shipped with the database: the person windows offer Spain's
// (PROVINCIAS), the project window the association's (PROVINCIAS_BRENIX).
enum class ListaProvincias { Personas, Proyectos };
// The province names of a list in stored order, Null names skipped.
QStringList provincias(platform::db::Connection& conexion, ListaProvincias lista = ListaProvincias::Personas);

std::optional<Profesional> leer(platform::db::Connection& conexion, qint32 codigo);

// The row of OTROS with that code when its category is categoria (compared in capitals), as stored,
// for the projects and impresos that copy its columns; nullopt when there is none.
std::optional<platform::db::Row> fila(platform::db::Connection& conexion, const QString& categoria, qint32 codigo);
// The rows of those codes that are of the category, in the order of the codes; a code with no such
// row is left out.
platform::db::Rows filas(platform::db::Connection& conexion, const QString& categoria, const QList<qint32>& codigos);
// The row of the architect who is a person (not a company) with this collegiate number, or nullopt.
std::optional<platform::db::Row> filaArquitectoPorColegiado(platform::db::Connection& conexion, qlonglong numero);

// True when a row of the category and kind (person or company) carries the number.
bool existeNumero(platform::db::Connection& conexion, const QString& categoria, qint32 numero, bool esSociedad);

// Stores a new row under a code never given before and returns that code. NumColegiado is written
// as a whole number (Null when empty); text that is not one throws.
qint32 insertar(platform::db::Connection& conexion, const Profesional& profesional);
// Rewrites the row profesional.codigo; false when it no longer exists.
bool actualizar(platform::db::Connection& conexion, const Profesional& profesional);

// Deletes the row of that code and of no other; false when it no longer exists.
bool eliminar(platform::db::Connection& conexion, qint32 codigo);

// The copy of an edited professional that the settings keep, found by its code (a collegiate
// number is shared by a person and a company): the practice's first architect (CodArq1), with the
// contact block while the practice has no company name; or, for a company, the practice's company
// (CodSoc) and always the contact block. numero is the number as typed, trimmed.
void ActualizarDatosArquitecto_Configuracion(platform::db::Connection& conexion, qint32 codigo, bool esSociedad,
                                             const QString& numero, const DatosPersona& datos);

} // namespace datosProfesionales
