#pragma once

#include "base/tipoImpreso.h"
#include "base/tipoLista.h"
#include "base/ventanaEditor.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// How a list opens the record and impreso windows of other parts of the program without linking
// them: by the window's registered name, through the editor-window contract, one window of a kind
// at a time.
class ImpresosDeListas;

namespace aperturaVentanas {

// The window behind a list of the maintenance list and its two captions.
struct VentanaDeLista
{
    QString nombre;
    // Impreso windows take the record's code as Clave, record windows as Codigo.
    bool esImpreso = false;
    QString tituloAlta;
    QString tituloModificar;
    // The fee window prints as B1 or B3 by the list it was opened from.
    bool recibeTipoImpreso = false;
};

// The window of a list type and impreso sub-type: the record window of a list of records, the
// impreso window of the lists of the main window's menu; nullopt for any other pair.
std::optional<VentanaDeLista> ventanaDeLista(const ImpresosDeListas& impresos, TipoLista tipoLista,
                                             TipoImpreso tipoImpreso);

// Opens the window registered as nombre in the main window holding desde: the open window of that
// kind is closed first, and when its closing check keeps it open nothing else happens, so that it
// never receives another record. The new window gets the contract (and loads), then preparar sets
// whatever else it needs, then the caption; it is shown in the client area. nullptr when nothing
// was opened (no main window, no window registered under that name, the old one stayed, or the new
// one could not load and has said why).
QWidget* abrir(const QWidget* desde, const QString& nombre, const ContratoEditor& contrato, const QString& titulo,
               const std::function<void(QWidget&)>& preparar = {});

} // namespace aperturaVentanas
