/*
 * Runs a window's load and turns a platform::Error into a log entry, a message and a window given
 * up.
 */
#include "base/cargaVentana.h"

#include "base/abandonoVentana.h"
#include "base/fallosBaseDatos.h"
#include "base/procedimiento.h"

namespace cargaVentana {

bool cargar(QWidget& ventana, const QString& formulario, const std::function<void()>& carga,
            const QString& nombreProcedimiento)
{
    try {
        carga();
        return true;
    } catch (const platform::Error& error) {
        if (const std::optional<QString> aviso = fallosBaseDatos::avisoCarga(error)) {
            procedimiento::registrar(error, formulario, nombreProcedimiento, false);
            procedimiento::aviso(*aviso, &ventana);
        } else {
            procedimiento::registrar(error, formulario, nombreProcedimiento);
        }
    }
    // Both kinds of failure end here, after the error has been handled, so a false result always
    // comes with a window already marked as abandoned.
    abandonoVentana::abandonar(ventana);
    return false;
}

} // namespace cargaVentana
