#pragma once

#include "informes/modInformes.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class RegistroImpresos;
class Sesion;

namespace platform::db {
class Connection;
}

// How an impreso reaches the report preview: the print order of the report routines, and the blank
// impreso that the maintenance list prints.
namespace informeImpreso {

// Closes the open preview (which releases the report before it), makes a new report of the layout
// informe the current one, opens the report connection, binds the print data of the report code
// and shows the preview captioned titulo, modeless and without an owner. False, with the error
// logged and shown, when the report could not be made, or when the database could not be read
// (said plainly, with "Reintentar") and the user gave up: no preview then opens. The report
// connection opens on the database of sesion; what the code reads is what impresos, the session's
// registry, says. preparar, when given, runs first inside the order (and again with "Reintentar");
// a fault of the database it meets is said the same way.
bool mostrar(Sesion& sesion, const RegistroImpresos& impresos, const QString& informe, const QString& codigo,
             const QString& titulo, const std::function<void(Sesion&)>& preparar = {});
// The same over rows already read (those a print wrote, read inside its transaction).
bool mostrar(Sesion& sesion, const QString& informe, const modInformes::DatosImpreso& datos, const QString& titulo);

// What tells one impreso from the others of its kind, in the order its document's name says it.
struct Identidad
{
    // The number the practice knows it by: the project's file number ("2024-0502"), the invoice's.
    QString numero;
    // The project's title.
    QString titulo;
    // Whose it is besides the project: a withholding certificate's perceptor or payer.
    QString persona;
    // The year it is for.
    QString ejercicio;
    // The footer's date.
    QString fecha;

    friend bool operator==(const Identidad&, const Identidad&) = default;
};

// The name a PDF export or a print to a file of one impreso proposes: its kind (the preview's
// caption) and its identity, joined by one blank each, blank parts left out, each part on one
// line; at most LongitudNombreDocumento characters. What passes that length is taken off the
// title, then off the person, each cut after a whole word; the kind, the number, the year and the
// date stay whole. The characters no file name holds are replaced where the name becomes a file's
// (platform::ui::proposedPdfFile).
inline constexpr int LongitudNombreDocumento = 150;
QString nombreDocumento(const QString& clase, const Identidad& identidad);
// Names the document of the open preview of sesion (nothing when none is open).
void nombrarVista(Sesion& sesion, const QString& nombre);

// A blank impreso: empties the print tables in one transaction on the shared connection (rellenar,
// when given, then writes what the blank form prints, such as empty person lines), reads back
// what they hold, commits, and prints the layout over those rows. A failure inside the
// transaction rolls it back and, once it has ended, shows the logged error and the failure
// message; it is logged under "frmBuscar" and "generarImpresoEnBlanco". False when the preview
// was not reached.
bool imprimirEnBlanco(Sesion& sesion, const RegistroImpresos& impresos, QWidget* desde, const QStringList& tablas,
                      const QString& informe, const QString& codigo, const QString& titulo,
                      const std::function<void(platform::db::Connection&)>& rellenar = {});

} // namespace informeImpreso
