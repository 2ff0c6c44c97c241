#include "base/guardadoConcurrente.h"

#include "platform/db/connection.h"
#include "platform/ui/dialogservice.h"

namespace guardadoConcurrente {

bool guardar(platform::db::Connection& conexion, platform::db::RecordSnapshot& instantanea, QWidget* ventana,
             const std::function<bool()>& escribir)
{
    return guardar(
        conexion, instantanea, [ventana] { return sobrescribirCambiosAjenos(ventana); }, escribir);
}

bool guardar(platform::db::Connection& conexion, platform::db::RecordSnapshot& instantanea,
             const std::function<bool()>& sobrescribir, const std::function<bool()>& escribir)
{
    for (;;) {
        platform::db::Transaction transaccion(conexion);
        if (instantanea.changedSince(conexion)) {
            // No question waits on an open transaction: the other workstations keep working meanwhile.
            transaccion.rollback();
            if (!sobrescribir())
                return false;
            instantanea = instantanea.retaken(conexion);
            continue;
        }
        if (!escribir())
            return false;
        platform::db::RecordSnapshot guardada = instantanea.retaken(conexion);
        transaccion.commit();
        instantanea = std::move(guardada);
        return true;
    }
}

bool sobrescribirCambiosAjenos(QWidget* ventana)
{
    using platform::ui::Button;
    const Button respuesta = platform::ui::message(
        QStringLiteral("Otro usuario ha modificado este registro desde que usted lo abrió.\n\n"
                       "¿Desea guardar los datos de esta ventana en su lugar? Los cambios del otro usuario se "
                       "perderán."),
        platform::ui::Buttons::YesNo, platform::ui::Icon::Question, QStringLiteral("Aviso"), Button::No, ventana);
    return respuesta == Button::Yes;
}

} // namespace guardadoConcurrente
