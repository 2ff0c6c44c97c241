#pragma once

#include "base/gestorVentanas.h"
#include "base/tipoImpreso.h"
#include "informes/registroImpresos.h"
#include "lists/consultaListas.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The rows of the impreso catalogue as a form folder declares them (its tablas* file): for each
// history table the tables its rows own, the columns that name people and projects and what a user
// calls one of its rows, and for each impreso its window, print tables and prints (layout, report
// code, preview caption, the maintenance list it belongs to, the blank form the list prints and
// the sub-reports its layout binds), with the aids that spell the usual ones. The catalogue itself
// (catalogoImpresos) is these rows, read from the form folders' declarations; it sits above them,
// and they above these types, so the two are apart.
namespace declaracionImpresos {

// The maintenance list of stored impresos of one kind: its list type, impreso sub-type and caption,
// the main window's procedure that opens it (the name its failures are logged under), and what it
// reads and shows of the rows of the impreso's history table (its columns, captions, search fields
// and the rows of its kind; the table itself is the impreso's, filled in when it is registered).
struct Lista
{
    TipoLista tipoLista;
    TipoImpreso tipoImpreso;
    QString titulo;
    QString procedimiento;
    consultaListas::DefinicionLista definicion = {};
};

// How the main window's menu, and an impreso window after its first print, open that list.
EntradaLista entradaDeLista(const Lista& lista);

// One print of an impreso.
struct Impresion
{
    // The TipoImpreso that chooses this print (B1, B3); none when the impreso has a single print
    // or, as the end-of-works certificate, prints its variants through a chooser of its own.
    TipoImpreso tipoImpreso = TipoImpreso::Ninguno;
    QString informe;
    QString codigoInforme;
    QString tituloVista;
    Lista lista;
    // The window's captions when the list opens it for a new or a stored impreso.
    QString tituloAlta;
    QString tituloModificar;
    // The list's blank-impreso code (1 to 13) and the caption of that blank print.
    qint16 codigoEnBlanco = 0;
    QString tituloEnBlanco;
    // The sub-reports the layout binds besides the rows of the impreso's first print table.
    QList<RegistroImpresos::Subinforme> subinformes = {};
};

// A print table and its column that a blank print of the impreso fills with two empty lines (the
// notice's person lists, to be written by hand).
struct LineaEnBlanco
{
    QString tabla;
    QString columna;
};

struct Impreso
{
    QString codigo;
    QString ventana;
    // Filled from the impreso's history table (Historico) when its folder registers it.
    QString tablaHistorico = {};
    // Child tables whose rows belong to one history row (fee lines, the notice's person lists).
    QStringList tablasPropias = {};
    // Emptied, in this order, by every print; the first one feeds the report itself.
    QStringList tablasImpresion = {};
    QList<Impresion> impresiones = {};
    // The column of the owned tables that holds the Clave of their history row; empty when the
    // impreso owns no tables.
    QString claveTablasPropias = {};
    QList<LineaEnBlanco> lineasEnBlanco = {};
};

// A column of a history table, or of a table its rows own, that names a person or a project by its
// code.
struct Mencion
{
    // The owned table; empty for the history table itself.
    QString tabla = {};
    QString codigo;
    // Which rows name a person of the kind :Siglas ("AR", "AT", "CO", "CL"), written over the row's
    // columns and :Siglas; empty when every row names one whatever the kind asked. The one rule
    // for both the in-use check and the copies below.
    QString condicion = {};
    // The prefix of the columns that copy the person named (ARQ: ARQNOM, ARQNIF…), rewritten when a
    // person of the kind siglasCopia is edited; empty when the table keeps no copy.
    QString copia = {};
    QString siglasCopia = {};
    // The column of the same row that keeps the name the window showed for the person; empty when
    // the row keeps none. The message about a person gone names it from there.
    QString nombre = {};
};

// A history table of stored impresos as its form folder declares it, once: the tables its rows own,
// the columns that name people and projects (read alike by the in-use check, the copies of an
// edited person and the check of every store that the records it names exist), what a user calls
// one of its rows, and the impresos stored in it.
struct Historico
{
    QString tabla;
    QStringList tablasPropias = {};
    QString claveTablasPropias = {};
    // The column that tells the kinds of impreso of a shared table apart; empty for none.
    QString columnaSubtipo = {};
    // The kind of a stored row as a user knows it, told from its columnaSubtipo's stored value.
    std::function<QString(const QString& subtipo)> clase = {};
    QList<Mencion> personas = {};
    // The column that names the project the impreso was made for, and the one that keeps its
    // title; empty for none.
    QString columnaProyecto = {};
    QString nombreProyecto = {};
    QList<Impreso> impresos = {};
};

// The usual print: the list, the window's captions and the blank form share the category's name
// with the preview.
Impresion impresion(const QString& informe, const QString& codigoInforme, const QString& titulo, TipoLista tipoLista,
                    TipoImpreso subtipo, const QString& procedimiento, qint16 enBlanco);
// The captions of a category: "Nuevo impreso '…'", "Modificar impreso '…'", "Impresos encontrados
// de la categoría '…'".
QString nuevo(const QString& categoria);
QString modificar(const QString& categoria);
QString encontrados(const QString& categoria);
// The kind of a row of a table shared by two impresos that TIPODOC tells apart: "Impreso " and its
// TIPODOC, or general when the row has none.
std::function<QString(const QString&)> porTipoDoc(const QString& general);
// The kind of every row of a table of one impreso.
std::function<QString(const QString&)> siempre(const QString& clase);

} // namespace declaracionImpresos
