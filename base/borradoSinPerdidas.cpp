#include "base/borradoSinPerdidas.h"

#include "base/fallosBaseDatos.h"
#include "base/procedimiento.h"
#include "platform/core/error.h"

#include <optional>

namespace fallosBaseDatos {

bool sinBorrarNada(QWidget* ventana, const QString& formulario, const QString& nombreProcedimiento,
                   const std::function<void()>& borrar)
{
    std::optional<QString> aviso;
    try {
        borrar();
        return true;
    } catch (const platform::Error& error) {
        aviso = avisoBorrado(error);
        if (!aviso)
            throw;
        // Rolled back and closed by now: the log keeps SQLite's text, the user reads what to do.
        procedimiento::registrar(error, formulario, nombreProcedimiento, false);
    }
    procedimiento::aviso(*aviso, ventana);
    return false;
}

} // namespace fallosBaseDatos
