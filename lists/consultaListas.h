#pragma once

#include "base/importe.h"
#include "base/partesSesion.h"
#include "base/receptorSeleccion.h"
#include "base/tipoImpreso.h"
#include "base/tipoLista.h"
#include "lists/modeloLista.h"
#include "platform/db/row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform::db {
class Connection;
}

// The search of both list windows. The owner of each list type's records (people, projects,
// settings, the impresos) registers in the session at start-up what its list reads and shows: its table, search
// fields, columns and row layout; this page builds the statement of a search by field and value from
// it and reads the rows it finds, ready for a ModeloLista. Every value typed by the user reaches the
// database as a bound parameter.
namespace consultaListas {

// How a search field compares the typed value.
enum class TipoCampo {
    // The column contains the value: case and accents ignored, "%" and "_" taken literally.
    Texto,
    // The column equals the value read as a whole number; a value that is not one finds nothing.
    Numero,
    // A date column (held as yyyy-mm-dd) contains the value in its dd/mm/yyyy form; a "_" left
    // unfilled by the date mask stands for any one character.
    Fecha,
};

// The keys the value box takes while a field is chosen.
enum class TeclasCampo {
    Todas,
    // Digits (a registration number).
    Digitos,
    // Digits and "-" (a file number).
    DigitosYGuion,
    // Letters a to z and A to Z, digits and "-" (a NIF).
    LetrasDigitosYGuion,
};

struct CampoBusqueda
{
    // As the field list shows it.
    QString texto;
    QString columna;
    TipoCampo tipo = TipoCampo::Texto;
    // Sort columns of a search by this field (none: the table's own order).
    QStringList orden;
    TeclasCampo teclas = TeclasCampo::Todas;
};

// A row of a list read by the names of its columns (compared without regard to case), typed as the
// search read it.
class CamposFila
{
public:
    CamposFila(const QStringList& columnas, const FilaLista& fila)
        : m_columnas(columnas)
        , m_fila(fila)
    { }

    // The code of the record the row shows.
    qint32 codigo() const;
    ValorLista valor(const QString& columna) const;
    QString texto(const QString& columna) const { return textoDe(valor(columna)); }
    std::optional<QDate> fecha(const QString& columna) const;
    std::optional<qint64> entero(const QString& columna) const;
    // A figure in cents: a stored number, or a text that reads as one.
    std::optional<Importe> importe(const QString& columna) const;

private:
    const QStringList& m_columnas;
    const FilaLista& m_fila;
};

// What a picked row of a list hands back, as the owner of its records reads it from the row's
// columns; each is empty for a list that hands back no value of that kind. columnaDePersona is the
// other way round: the value a list's column shows for a person a record window hands back.
struct DevolucionFila
{
    std::function<seleccion::Proyecto(const CamposFila& campos)> proyecto;
    std::function<seleccion::Persona(const CamposFila& campos)> persona;
    std::function<seleccion::Coste(const CamposFila& campos)> coste;
    std::function<ValorLista(const QString& columna, const seleccion::Persona& persona)> columnaDePersona;
};

// What one list type reads and shows.
struct DefinicionLista
{
    QString tabla;
    QString columnaClave;
    // The columns of a row, left to right: the row's text and then its sub-items.
    QStringList columnas;
    QList<Columna> encabezados;
    // Position 1, 2, … of the field list (position 0 is its blank entry).
    QList<CampoBusqueda> campos;
    // The rows of the list type within its table, whatever the search (may be empty).
    QString condicionFija;
    platform::db::Params parametrosFijos;
    // Sort columns when no field is chosen.
    QStringList ordenSinCampo;
    // Columns held as yyyy-mm-dd and shown as dd/mm/yyyy.
    QStringList columnasFecha;
    // Sort columns that hold numbers, keys or yyyy-mm-dd dates: sorted by value, not by the
    // Spanish text order.
    QStringList columnasPorValor;
    // What a picked row hands back, read by the owner of the records from the row's columns.
    DevolucionFila devolucion;
};

// Column names written as one text, "Ape_Cli, Nombre_Cli" (for the owners' definitions).
QStringList nombresColumnas(QStringView lista);

// A search field whose sort columns are written as one text.
CampoBusqueda campo(const QString& texto, const QString& columna, QStringView orden, TipoCampo tipo = TipoCampo::Texto,
                    TeclasCampo teclas = TeclasCampo::Todas);

// A list type and, where the stored impresos of one table differ by it, the impreso sub-type.
struct TipoConSubtipo
{
    TipoLista tipoLista;
    TipoImpreso tipoImpreso;
};

// What the owners registered for the lists of one session. The lists' wiring makes it once per
// session (proveerDefiniciones); the owners of records register theirs into it as they are wired,
// and the list windows receive it in their constructors.
class Definiciones
{
public:
    // Registers (or replaces) what the list of a list type reads and shows. A list type whose
    // stored impresos differ by sub-type registers each sub-type; any other registers none, which
    // serves whatever sub-type it is asked for.
    void registrar(TipoLista tipoLista, TipoImpreso tipoImpreso, DefinicionLista lista);

    // The list types of the maintenance list and of the pick list. The sub-type matters only for
    // the stored impresos; nullopt for an impreso sub-type that has no list. A list type that no
    // owner registered throws a platform::Error.
    std::optional<DefinicionLista> definicion(TipoLista tipoLista,
                                              TipoImpreso tipoImpreso = TipoImpreso::Ninguno) const;

    // Every list type (and impreso sub-type) registered, in a fixed order.
    QList<TipoConSubtipo> tipos() const;

private:
    std::map<std::pair<TipoLista, TipoImpreso>, DefinicionLista> m_definiciones;
};

// The wiring of one session's definitions: the lists' wiring provides them (once), before the owners
// of records are wired; definiciones() is what an owner's wiring registers into, and throws
// ErrorCableado, naming them, when nobody provided them.
void proveerDefiniciones(PartesSesion& partes, std::shared_ptr<Definiciones> definiciones);
Definiciones& definiciones(PartesSesion& partes);

struct Consulta
{
    QString sql;
    platform::db::Params parametros;
};

// The statement of a search: campo is the position in the field list (0 or -1: no field, every
// row of the list type), valor the value box's text exactly as shown.
Consulta construirConsulta(const DefinicionLista& lista, int campo, const QString& valor);

// Runs the search on an open connection and returns its rows in the statement's order, read
// straight into compact storage; a value too complex for the database to search finds nothing.
FilasLista leer(platform::db::Connection& conexion, const DefinicionLista& lista, int campo, const QString& valor);

// The same search, its rows one by one.
std::vector<FilaLista> buscar(platform::db::Connection& conexion, const DefinicionLista& lista, int campo,
                              const QString& valor);

// The list row of one record read with every column of the list type (for instance a record
// just saved, to be shown in an open list), typed as a search reads it.
FilaLista filaDeRegistro(const DefinicionLista& lista, const platform::db::Row& registro);

// The position of a column among a list's columns (names compared without regard to case); -1
// when the list does not show it.
int posicionDe(const QStringList& columnas, QStringView columna);

} // namespace consultaListas
