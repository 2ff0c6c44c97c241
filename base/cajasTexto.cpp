#include "base/cajasTexto.h"

#include "base/procedimiento.h"
#include "platform/ui/textlimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace cajasTexto {

QLineEdit* caja(QWidget* padre, const QString& nombre, int limite)
{
    auto* caja = procedimiento::nuevo<QLineEdit>(padre, nombre);
    if (limite > 0)
        platform::ui::limitLength(caja, limite);
    else
        platform::ui::keepSingleLine(caja);
    return caja;
}

QPlainTextEdit* cajaVariasLineas(QWidget* padre, const QString& nombre, int limite)
{
    auto* caja = procedimiento::nuevo<QPlainTextEdit>(padre, nombre);
    caja->setTabChangesFocus(true);
    caja->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    platform::ui::limitLength(caja, limite);
    return caja;
}

} // namespace cajasTexto
