/*
 * Shared helpers of the impreso windows: running a procedure with its errors logged, showing
 * notices, the wait cursor, closing a window, flagging the open list for a refresh and writing a
 * date out in Spanish. ejecutar hands what it catches to registrar, and avisoOperacionFallida
 * shows its fixed text through aviso.
 */
#include "impresos/common/procedimiento.h"

#include "platform/ui/dialogservice.h"
#include "shell/frmMenu.h"
#include "shell/modFunciones.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMdiSubWindow>
#include <QWidget>

namespace impresos {

void registrar(const platform::Error& error, const QString& formulario, const QString& procedimiento)
{
    modFunciones::registrarError(error, modFunciones::nombrePrograma, formulario, procedimiento,
                                 static_cast<int>(error.where().line()), true);
}

bool ejecutar(const QString& formulario, const QString& procedimiento, const std::function<void()>& trabajo)
{
    // Only platform::Error stops here; any other exception passes on to the caller.
    try {
        trabajo();
        return true;
    } catch (const platform::Error& error) {
        registrar(error, formulario, procedimiento);
        return false;
    }
}

void aviso(const QString& texto, QWidget* ventana)
{
    platform::ui::message(texto, platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation, QStringLiteral("Aviso"),
                          platform::ui::Button::None, ventana);
}

void avisoOperacionFallida(QWidget* ventana)
{
    aviso(QStringLiteral("La operación no se ha podido realizar correctamente.\nPor favor, inténtelo de nuevo"),
          ventana);
}

CursorEspera::CursorEspera()
{
    // Qt keeps override cursors on a stack, so nested instances work as long as each push is
    // matched by one restore. That is why the class cannot be copied.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorEspera::~CursorEspera()
{
    QGuiApplication::restoreOverrideCursor();
}

bool cerrarVentana(QWidget* ventana)
{
    // No window counts as closed, so a caller can go on without checking the pointer first.
    if (!ventana)
        return true;
    // Inside the client area the window's parent is its frame, and that is what gets closed; a
    // window with another parent, or none, closes directly.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget()))
        return marco->close();
    return ventana->close();
}

void marcarListaParaActualizar(const QWidget* desde)
{
    const frmMenu* menu = frmMenu::de(desde);
    if (QWidget* lista = menu ? menu->gestorVentanas().buscar(QStringLiteral("frmBuscar")) : nullptr)
        lista->setProperty("Actualizar", true);
}

QString fechaLarga(const QDate& fecha)
{
    // A fixed Spanish locale, so the month's name does not depend on the system's language. The
    // day has no leading zero: 1 May 2026 gives "1 de mayo de 2026".
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    return QStringLiteral("%1 de %2 de %3")
        .arg(fecha.day())
        .arg(espanol.monthName(fecha.month(), QLocale::LongFormat))
        .arg(fecha.year());
}

} // namespace impresos
