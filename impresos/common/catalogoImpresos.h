#pragma once

#include "base/gestorVentanas.h"
#include "base/tipoImpreso.h"
#include "informes/registroImpresos.h"

#include <QList>
#include <QString>
#include <QStringList>

// The one table of the program's impresos: for each impreso its window, its history table and the
// tables owned by its history rows, its print tables, and each of its prints (layout, report code,
// preview caption, the maintenance list it belongs to, the blank form the list prints and the
// sub-reports its layout binds). The windows' frame, the lists and the data aids of the impresos
// read it; the main window's menu and the print order get what they need of it through
// registration (integrarImpresos, registrarInformes), so a fact about an impreso stands in one place.
namespace catalogoImpresos {

// The maintenance list of stored impresos of one kind: its list type, impreso sub-type and caption,
// and the main window's procedure that opens it (the name its failures are logged under).
struct Lista
{
    TipoLista tipoLista;
    TipoImpreso tipoImpreso;
    QString titulo;
    QString procedimiento;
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
    QList<registroImpresos::Subinforme> subinformes = {};
};

struct Impreso
{
    QString codigo;
    QString ventana;
    QString tablaHistorico;
    // Child tables whose rows belong to one history row (fee lines, the notice's person lists).
    QStringList tablasPropias;
    // Emptied, in this order, by every print; the first one feeds the report itself.
    QStringList tablasImpresion;
    QList<Impresion> impresiones;
    // The column of the owned tables that holds the Clave of their history row; empty when the
    // impreso owns no tables.
    QString claveTablasPropias = {};
};

// Every impreso of the program, in the order of the blank-impreso codes.
const QList<Impreso>& impresos();

// The impreso of a code ("A1", "A2", "A3", "A4", "A5", "B1B3", "B2", "B4_A", "B4_P", "CERTIFICADO",
// "CSS", "CFO", "CDC"), or nullptr.
const Impreso* porCodigo(const QString& codigo);

// The print a maintenance list of type tipoLista and sub-type tipoImpreso opens, with its impreso.
// A list type whose impresos differ by sub-type matches its sub-type exactly; any other list type
// matches whatever sub-type it is given.
struct ImpresionDeLista
{
    const Impreso* impreso = nullptr;
    const Impresion* impresion = nullptr;
};
ImpresionDeLista porLista(TipoLista tipoLista, TipoImpreso tipoImpreso);

// Registers in the print order what each report code of the catalogue reads: the first print table
// of its impreso and the sub-reports of its print. The program does it once at start-up.
void registrarInformes();

// The fixed lists of tables that the impreso data aids write.
bool esTablaHistorico(const QString& tabla);
bool esTablaPropia(const QString& tabla);
bool esTablaImpresion(const QString& tabla);

} // namespace catalogoImpresos
