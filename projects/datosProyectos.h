#pragma once

#include "base/valoresGuardados.h"
#include "platform/db/row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace platform::db {
class Connection;
}

// The project tables (Proyectos_A and its four link tables) and what the project window reads of
// the people they name. All statements bind their values; every function runs on the connection
// given, which the caller opens and, for a save, holds inside its transaction.
namespace datosProyectos {

// The columns of Proyectos_A that the project window shows and stores. Texts are stored trimmed,
// an empty one as Null; dates are ISO text in the table; no date and no code are Null.
struct Proyecto
{
    QString trabajo;
    QString emplazamiento;
    QString municipio;
    QString provincia;
    QString numExpediente;
    std::optional<QDate> fechaVisado;
    std::optional<QDate> fechaFinDeObra;
    // A stored date that reads as no date ('31/02/2008', 'pronto', an empty text), as an earlier
    // program or another tool left it, kept under its column (ColumnaFechaVisado,
    // ColumnaFechaFinDeObra): its date is none, and the value is written back as it was.
    ValoresGuardados guardados;
    std::array<bool, 4> fases {};
    QString notas;
    std::optional<qint32> codigoCliente;
    QString cliente;
    std::optional<qint32> codigoRepresentante;
    // The representative's name as the project row copies it (REPNOM): read to name a
    // representative gone, never written by the project's save.
    QString representante;
    std::optional<qint32> codigoSeguridadSalud;
    // The practice's own company when it takes part.
    std::optional<qint32> codigoPropiaSociedad;
    // The stored values of the columns that name people (ColumnasPersonas), as read: a reference
    // the window cannot show, its record gone, is kept in guardados from these and written back as
    // it was.
    platform::db::Params leidas;
};

// The columns of Proyectos_A that name people or copy a person's name.
inline const QString ColumnaCliente = QStringLiteral("Codigo_Cliente");
inline const QString ColumnaNombreCliente = QStringLiteral("CLINOM");
inline const QString ColumnaRepresentante = QStringLiteral("Codigo_Representante");
inline const QString ColumnaCoordinador = QStringLiteral("Codigo_SeguridadSalud");
// The stored value of one of those columns as leerProyecto read it.
QVariant leida(const Proyecto& proyecto, const QString& columna);

inline const QString ColumnaFechaVisado = QStringLiteral("EXPFV");
inline const QString ColumnaFechaFinDeObra = QStringLiteral("EXPFFO");

// A participation share as PorPar_Arq holds it: hundredths of a unit ("33,50" is 3350), or none.
// A stored value that is no number is kept as it was stored (guardada): shown so, and refused by
// the share check before it could be written again.
struct Participacion
{
    std::optional<qint64> centesimas;
    std::optional<ValorGuardado> guardada;

    bool vacia() const { return !centesimas && !guardada; }
    friend bool operator==(const Participacion&, const Participacion&) = default;
};

// A stored share: "50", "33.5" or "33,50"; blanks around it allowed; none when Null or blank.
Participacion participacionGuardada(const QVariant& guardada);
// A share from a number (a typed one, a split): rounded to hundredths as every figure is.
Participacion participacionDe(double valor);
// "###0.00" with the decimal comma (3300 gives "33,00"); the stored text of an unreadable share;
// empty for none. The list shows this text, and PorPar_Arq stores it (an unreadable share as it
// was read).
QString textoParticipacion(const Participacion& participacion);

// A person as the project window shows one: code, display name and the extras of its kind.
struct Persona
{
    qint32 codigo = 0;
    QString nombre;
    QString nif;
    QString numColegiado;
    QString representacion;
    // Professionals only: Null when unknown, else whether it is a company.
    QVariant esSociedad;
};

// One row of Arquitectos_Proyecto, as stored.
struct ArquitectoProyecto
{
    qint32 codigo = 0;
    QString numCol;
    Participacion porcentaje;
    bool esAutor = false;
    bool perteneceSociedad = false;
    bool esPropiaSociedad = false;
    // Every column of the row but its key, as stored, read with the row.
    platform::db::Params leidas = {};
    // Written back exactly as leidas holds it (the row of an architect the window could not load),
    // not from the fields above.
    bool comoSeGuardo = false;

    // The same link, the stored columns aside.
    bool mismoEnlace(const ArquitectoProyecto& otro) const;
    friend bool operator==(const ArquitectoProyecto&, const ArquitectoProyecto&) = default;
};

// A person a link table names: its code and, while it is registered under its category, the person.
struct Enlazado
{
    qint32 codigo = 0;
    std::optional<Persona> persona;
};

// The link rows of a project, each list in the order the window shows it.
struct Enlaces
{
    QList<ArquitectoProyecto> arquitectos;
    QList<qint32> autores;
    QList<qint32> aparejadores;
    QList<qint32> constructores;
};

// First name, one blank and surnames, trimmed as a whole.
QString nombreMostrado(const QString& nombre, const QString& apellidos);
// A date box's "dd/mm/yyyy": its date, none for an empty, incomplete or impossible one. And back:
// the text a date box shows, empty for none.
std::optional<QDate> fechaDeCaja(const QString& mostrada);
QString textoDeFecha(const std::optional<QDate>& fecha);
// A code as a window shows it: none when empty or blank; throws platform::Error (TypeMismatch) for
// a text that is no 32-bit whole number.
std::optional<qint32> leerCodigo(const QString& texto);

std::optional<Proyecto> leerProyecto(platform::db::Connection& conexion, qint32 codigo);
std::optional<Persona> leerCliente(platform::db::Connection& conexion, qint32 codigo);
std::optional<Persona> leerRepresentante(platform::db::Connection& conexion, qint32 codigo);
// A professional of the architect category (persons and companies).
std::optional<Persona> leerArquitecto(platform::db::Connection& conexion, qint32 codigo);
// Every person the link rows name, in saving order; one no longer registered under its category
// comes without its person.
QList<Enlazado> aparejadores(platform::db::Connection& conexion, qint32 proyecto);
QList<Enlazado> constructores(platform::db::Connection& conexion, qint32 proyecto);
QList<ArquitectoProyecto> arquitectos(platform::db::Connection& conexion, qint32 proyecto);
QList<qint32> autores(platform::db::Connection& conexion, qint32 proyecto);

// The practice's company and architects as the settings name them, for a new project: the company
// when the settings name one still registered as an architect, and each named architect still
// registered, in the settings' order. None when the settings have no row.
struct ArquitectosConfigurados
{
    std::optional<Persona> sociedad;
    QList<Persona> arquitectos;
};
std::optional<ArquitectosConfigurados> arquitectosConfigurados(platform::db::Connection& conexion);

// What the checks before a save read of the settings: the code of the practice's company, when
// the settings name one, and which of the codes given are not among the practice's four architects.
struct SociedadConfigurada
{
    std::optional<qint32> codigo;
    QList<qint32> ajenos;
};
SociedadConfigurada leerSociedadConfigurada(platform::db::Connection& conexion, const QList<qint32>& codigos);

// Inserts a new project (its key into codigo) or rewrites the row of codigo; false when that row
// no longer exists. Throws platform::Error when a new key cannot be read back.
bool guardarProyecto(platform::db::Connection& conexion, const Proyecto& proyecto, bool nuevo, qint32& codigo);
// Replaces every link row of the project by those given, in their order.
void reescribirEnlaces(platform::db::Connection& conexion, qint32 proyecto, const Enlaces& enlaces);

} // namespace datosProyectos
