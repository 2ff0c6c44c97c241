#pragma once

#include "base/tipoImpreso.h"
#include "base/tipoLista.h"
#include "impresos/common/catalogoImpresos.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;
class RegistroImpresos;
class Sesion;

// The blank impresos of the maintenance list: an empty copy of a list's impreso, printed over
// emptied print tables, to be filled in by hand. Each impreso prints once its layout is part of
// the program (the end-of-works certificate once its variant chooser is); until then its code
// starts nothing.
namespace impresosEnBlanco {

// What one blank-impreso code prints.
struct ImpresoEnBlanco
{
    qint16 codigo = 0;
    // The print tables emptied, in order.
    QStringList tablas;
    // Layout, report code and preview caption; the end-of-works certificate has none of them here:
    // its variant chooser prints it.
    QString informe;
    QString codigoInforme;
    QString titulo;
    // The lists the blank print fills with empty lines to write names on.
    QList<declaracionImpresos::LineaEnBlanco> lineasEnBlanco = {};
};

// The code (1 to 13) of a list type and sub-type; nullopt for the record lists and for a shared
// list with another sub-type.
std::optional<qint16> codigoDe(TipoLista tipoLista, TipoImpreso tipoImpreso);
std::optional<ImpresoEnBlanco> impreso(qint16 codigo);

// True when the program of sesion holds what the code prints with.
bool disponible(Sesion& sesion, const ImpresoEnBlanco& impreso);

// Empties the code's print tables in one transaction (the site-direction notice's three person
// lists then get two empty lines each) and shows the preview; the end-of-works certificate hands
// over to its variant chooser instead. Logs and shows its failures under "frmBuscar" and
// "generarImpresoEnBlanco"; a failure inside the transaction leaves every print table as it was.
// Nothing happens when the impreso is not available. What the report reads is what impresos, the
// session's registry, says.
void imprimir(Sesion& sesion, const RegistroImpresos& impresos, QWidget* desde, const ImpresoEnBlanco& impreso);

} // namespace impresosEnBlanco
