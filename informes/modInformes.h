#pragma once

#include "informes/consultasListados.h"
#include "informes/informeActual.h"
#include "platform/db/connection.h"
#include "platform/report/report.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class RegistroImpresos;
class Sesion;

// The printed documents of the program: the current report, the separate connection that feeds
// it (both held by the session, informeActual.h), the procedures that bind the rows of an impreso
// code or a listing to it, and the print order that every printing window follows. The rows are
// read into memory when they are bound, so an open preview holds no cursor on the database.
namespace modInformes {

// (Re)opens conexionInformes(sesion) on the database of the program's session.
void conectar(Sesion& sesion);
// Binds the print table of an impreso code ("A1", "A2", "A3", "A4", "A5", "B1", "B2", "B3", "B4",
// "CFO", "CSS", "CERTIFICADO", "CDC", compared exactly) and its sub-reports to
// informeActual(sesion), as the impreso catalogue registered them in the session's registry
// (impresos, handed down by the wiring): "B1" gets
// the fee lines of the invoice it prints as "Subreport1"; "CDC" its works directors, execution
// directors and coordinators as "Subreport1" to "Subreport3". A fault of the database (busy,
// damaged…: fallosBaseDatos::avisoLectura) goes on to the print order, as a listing's does; any
// other failure is logged and shown.
void iniciarInforme_Impreso(Sesion& sesion, const RegistroImpresos& impresos, const QString& codigo);

// The rows an impreso prints: those of its print table and those of each named sub-report.
struct DatosImpreso
{
    platform::db::Rows filas;
    QList<std::pair<QString, platform::db::Rows>> subinformes;
};
// Reads on conexion what iniciarInforme_Impreso(codigo) binds. The impreso windows read it inside
// their print transaction, so that the preview shows the rows this print wrote and never those
// another workstation wrote after it; what each code reads is what the session registered
// (impresos). Throws platform::Error (an unknown code included).
DatosImpreso leerImpreso(const RegistroImpresos& impresos, platform::db::Connection& conexion, const QString& codigo);
// Binds rows already read to informeActual(sesion).
void iniciarInforme_Impreso(Sesion& sesion, const DatosImpreso& datos);
// The listings of people and reference costs read the statements their owners registered in the
// session's listados.
void iniciarInforme_CostesReferencia(Sesion& sesion, const consultasListados::Listados& listados);
void iniciarInforme_ListadoProyectos(Sesion& sesion, const consultasListados::FiltroProyectos& filtro = {});
void iniciarInforme_ListadoArquitectos(Sesion& sesion, const consultasListados::Listados& listados,
                                       consultasListados::TipoArquitecto tipo
                                       = consultasListados::TipoArquitecto::Todos);
void iniciarInforme_ListadoAparejadores(Sesion& sesion, const consultasListados::Listados& listados);
void iniciarInforme_ListadoContratistas(Sesion& sesion, const consultasListados::Listados& listados);
void iniciarInforme_ListadoClientes(Sesion& sesion, const consultasListados::Listados& listados);
// A listing binds its rows with only the columns the current report reads (every column when one
// of its formatters may read any). Each procedure above handles its own errors: it logs and shows
// them, and its caller goes on; a listing's fault of the database (busy, damaged…:
// fallosBaseDatos::avisoLectura) goes on instead to mostrarInforme() or exportarInformePdf().

// Makes a new report of the layout informe (":/informes/<informe>.json") the current report of
// sesion. Throws platform::Error when the layout cannot be loaded.
void crearInforme(Sesion& sesion, const QString& informe);

// Registers, once, the value formats every layout may name ("#,##0.00", "#,##0.0000" and
// "dd/mm/yyyy", which also turns the yyyy-mm-dd project dates round) and what the listing layouts
// use: the formatters "listados.nombre" ("surnames, name"), "listados.contacto" (telephones, fax
// and e-mail) and "listados.provincia", and the conditions "listados.esSociedad" and
// "listados.noEsSociedad", in registro. crearInforme() adds them to the session's registry
// (Registros::formatos) the first time, beside those the subsystems registered at start-up, and
// gives that registry to the report.
void registrarFormatos(platform::report::FormatterRegistry& registro);

// The print order of every printed document: closes the preview still open (which releases its
// report and the report connection), makes a new report of layout informe the current one,
// connects, binds its rows through iniciar (one of the procedures above) and shows the preview
// titled titulo. False, with the error logged and shown, when the report could not be made. A
// database that cannot be read while connecting or binding is said plainly with "Reintentar",
// which runs the order again; given up, no preview opens and the result is false.
bool mostrarInforme(Sesion& sesion, const QString& informe, const QString& titulo,
                    const std::function<void(Sesion&)>& iniciar);
// mostrarInforme for an impreso: preparar, when given, runs first inside the order (and again with
// "Reintentar"), then iniciarInforme_Impreso(impresos, codigo) binds its rows.
bool mostrarImpreso(Sesion& sesion, const RegistroImpresos& impresos, const QString& informe, const QString& codigo,
                    const QString& titulo, const std::function<void(Sesion&)>& preparar = {});
// mostrarInforme for an impreso whose rows were read already.
bool mostrarImpreso(Sesion& sesion, const QString& informe, const DatosImpreso& datos, const QString& titulo);

// The PDF export of a listing: makes the report current, connects and binds it as
// mostrarInforme() does, but writes it into the file ruta instead of showing it; an open preview
// keeps showing its own report. Throws platform::Error when the report cannot be made or written,
// or when the database cannot be read (fallosBaseDatos::avisoLectura tells those); the file is then
// left as it was.
void exportarInformePdf(Sesion& sesion, const QString& informe, const QString& titulo,
                        const std::function<void(Sesion&)>& iniciar, const QString& ruta);

} // namespace modInformes
