/*
 * Finds which registered window belongs to a list and opens windows by name. The list's own record
 * window takes precedence over the impreso catalogue. Opening goes through the window manager
 * found from the calling widget, and each step that fails ends it with nullptr.
 */
#include "lists/aperturaVentanas.h"

#include "base/gestorVentanas.h"
#include "base/procedimiento.h"
#include "base/registros.h"
#include "base/sesion.h"

#include <QWidget>

namespace aperturaVentanas {

std::optional<VentanaDeLista> ventanaDeLista(const ImpresosDeListas& impresos, TipoLista tipoLista,
                                             TipoImpreso tipoImpreso)
{
    // The record lists open their record window; the impreso lists are the catalogue's.
    if (const tipoLista::Datos& datos = tipoLista::datos(tipoLista); !datos.ventana.isEmpty())
        return VentanaDeLista {datos.ventana, false, QStringLiteral("Nuevo ") + datos.singular,
                               QStringLiteral("Modificar ") + datos.singular};
    const std::optional<impresosDeListas::VentanaImpreso> impreso = impresos.ventana(tipoLista, tipoImpreso);
    if (!impreso)
        return std::nullopt;
    return VentanaDeLista {impreso->nombre, true, impreso->tituloAlta, impreso->tituloModificar,
                           impreso->recibeTipoImpreso};
}

QWidget* abrir(const QWidget* desde, const QString& nombre, const ContratoEditor& contrato, const QString& titulo,
               const std::function<void(QWidget&)>& preparar)
{
    GestorVentanas* gestor = GestorVentanas::de(desde);
    // Checked before anything is closed, so an unregistered name leaves the open windows alone.
    if (!gestor || !gestor->sesion().registros().ventanas.existe(nombre))
        return nullptr;
    if (!procedimiento::cerrarVentana(gestor->buscar(nombre)))
        return nullptr;
    std::unique_ptr<QWidget> ventana = gestor->sesion().registros().ventanas.crear(nombre, gestor->sesion());
    if (!ventana)
        return nullptr;
    ventana->setObjectName(nombre);
    // A window that is not a VentanaEditor is still opened, but the contract does not reach it.
    if (auto* editor = dynamic_cast<VentanaEditor*>(ventana.get()))
        editor->iniciar(gestor->sesion(), contrato);
    if (preparar)
        preparar(*ventana);
    ventana->setWindowTitle(titulo);
    // Taken before the move, which leaves ventana empty; it is returned only if mostrar succeeds.
    QWidget* abierta = ventana.get();
    return gestor->mostrar(std::move(ventana)) ? abierta : nullptr;
}

} // namespace aperturaVentanas
