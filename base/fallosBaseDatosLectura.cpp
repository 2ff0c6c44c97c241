/*
 * Runs a database read again for as long as it meets a recognised fault and the user chooses to
 * retry. leerConReintento() asks avisoLectura() for the message of a caught error: with one, the
 * error is logged and the user is asked; without one, the error goes on to the caller.
 */
#include "base/fallosBaseDatosLectura.h"

#include "base/fallosBaseDatos.h"
#include "base/procedimiento.h"
#include "platform/core/error.h"
#include "platform/ui/dialogservice.h"

#include <QCursor>
#include <QGuiApplication>

namespace fallosBaseDatos {

std::optional<QString> avisoLectura(const platform::Error& error)
{
    const QString inicio = QStringLiteral("No se han podido leer los datos: %1.\n\nNo se ha modificado nada. %2");
    if (const std::optional<Fallo> fallo = falloDe(error)) {
        // A busy database is the usual case: another workstation's long save lets go within seconds.
        const QString hacer
            = *fallo == Fallo::Ocupada ? QStringLiteral("Inténtelo de nuevo en unos segundos.") : queHacer(*fallo);
        return inicio.arg(queOcurre(*fallo), hacer);
    }
    if (error.number() == platform::errors::DatabaseDamaged) {
        return inicio.arg(queOcurreDanada(), queHacerDanada());
    }
    return std::nullopt;
}

// leer may run several times, so it must cope with whatever an attempt that threw partway left
// behind.
bool leerConReintento(QWidget* ventana, const QString& formulario, const QString& nombreProcedimiento,
                      const std::function<void()>& leer)
{
    for (;;) {
        std::optional<QString> aviso;
        try {
            leer();
            return true;
        } catch (const platform::Error& error) {
            aviso = avisoLectura(error);
            if (!aviso)
                throw;
            procedimiento::registrar(error, formulario, nombreProcedimiento, false);
        }
        // The user answers with the normal pointer, whatever the read had set.
        int esperas = 0;
        // Override cursors form a stack, so each is taken off and counted: with two set, esperas
        // ends at 2 and two wait cursors go back on after the answer, which keeps the caller's own
        // restore calls matched.
        while (QGuiApplication::overrideCursor()) {
            QGuiApplication::restoreOverrideCursor();
            ++esperas;
        }
        const platform::ui::Button respuesta
            = platform::ui::message(*aviso, platform::ui::Buttons::RetryCancel, platform::ui::Icon::Exclamation,
                                    QStringLiteral("Aviso"), platform::ui::Button::Retry, ventana);
        for (int i = 0; i < esperas; ++i)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        if (respuesta != platform::ui::Button::Retry)
            return false;
    }
}

} // namespace fallosBaseDatos
