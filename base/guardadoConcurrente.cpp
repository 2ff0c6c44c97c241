#include "base/guardadoConcurrente.h"

#include "base/fallosBaseDatos.h"
#include "base/procedimiento.h"
#include "base/propietariosRegistros.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogservice.h"

#include <QWidget>

namespace guardadoConcurrente {

namespace {

// Stores escribir's writes in one transaction unless the record changed meanwhile and sobrescribir
// says not to overwrite those changes.
bool guardarEnTransaccion(platform::db::Connection& conexion, platform::db::RecordSnapshot& instantanea,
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

} // namespace

bool guardar(platform::db::Connection& conexion, platform::db::RecordSnapshot& instantanea, QWidget* ventana,
             const std::function<bool()>& escribir, Accion accion)
{
    return sinPerderDatos(
        ventana, QStringLiteral("guardar"),
        [&] {
            return guardarEnTransaccion(
                conexion, instantanea, [ventana] { return sobrescribirCambiosAjenos(ventana); }, escribir);
        },
        accion);
}

bool sinPerderDatos(QWidget* ventana, const QString& nombreProcedimiento, const std::function<bool()>& guardarlo,
                    Accion accion)
{
    try {
        return guardarlo();
    } catch (const RegistroDesaparecido& desaparecido) {
        // Rolled back as it unwound: nothing stored, and the window keeps what was typed.
        procedimiento::aviso(desaparecido.mensaje(), ventana);
        return false;
    } catch (const platform::Error& error) {
        const std::optional<QString> aviso = accion == Accion::Imprimir ? fallosBaseDatos::avisoImpresion(error)
                                                                        : fallosBaseDatos::avisoGuardado(error);
        if (!aviso)
            throw;
        // The transaction has been rolled back: the log keeps the details, the user gets a plain word.
        procedimiento::registrar(error, ventana ? ventana->objectName() : QString(), nombreProcedimiento, false);
        procedimiento::aviso(*aviso, ventana);
        return false;
    }
}

bool guardar(platform::db::Connection& conexion, platform::db::RecordSnapshot& instantanea,
             const std::function<bool()>& sobrescribir, const std::function<bool()>& escribir)
{
    return guardarEnTransaccion(conexion, instantanea, sobrescribir, escribir);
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
