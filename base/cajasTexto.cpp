/*
 * Builds the windows' text boxes with their input limits, and looks through a window for text that
 * holds half a surrogate pair. The search covers the line edits and then the multi-line boxes,
 * remembers the first one at fault, and warns and moves the focus once both passes are over.
 */
#include "base/cajasTexto.h"

#include "base/procedimiento.h"
#include "platform/ui/textlimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace cajasTexto {

QLineEdit* caja(QWidget* padre, const QString& nombre, int limite)
{
    auto* caja = procedimiento::nuevo<QLineEdit>(padre, nombre);
    // A limit of 0 or less must not reach limitLength, so such a box only gets the single-line
    // rule.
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

namespace {

bool tieneMedioCaracter(const QString& texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // A high half followed by its low half is one whole character, and both units are stepped
        // over: D83D DE00 passes. D83D alone, or as the last unit, falls to the next test and is
        // reported, as is a DE00 with no high half before it.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

// The name the user knows a box by: its accessible name, or its name without the kind ("txt_").
QString nombreDeCaja(const QWidget* caja)
{
    if (!caja->accessibleName().isEmpty())
        return caja->accessibleName();
    const QString nombre = caja->objectName();
    const qsizetype guion = nombre.indexOf(u'_');
    // Only the first underscore cuts: "txt_a_b" gives "a_b", and a name without one is used whole.
    return guion < 0 ? nombre : nombre.mid(guion + 1);
}

} // namespace

bool sinCaracteresIncompletos(QWidget* ventana)
{
    QWidget* conFallo = nullptr;
    for (QLineEdit* caja : ventana->findChildren<QLineEdit*>()) {
        // The line edits inside combo boxes and spin boxes carry their owner's name.
        if (!conFallo && tieneMedioCaracter(caja->text()))
            conFallo = caja->objectName().isEmpty() && caja->parentWidget() ? caja->parentWidget() : caja;
    }
    for (QPlainTextEdit* caja : ventana->findChildren<QPlainTextEdit*>()) {
        if (!conFallo && tieneMedioCaracter(caja->toPlainText()))
            conFallo = caja;
    }
    if (!conFallo)
        return true;
    procedimiento::aviso(QStringLiteral("El campo '%1' contiene un carácter incompleto (la mitad de un símbolo "
                                        "pegado) que no se puede guardar.\n\nBórrelo y vuelva a escribirlo.")
                             .arg(nombreDeCaja(conFallo)),
                         ventana);
    conFallo->setFocus();
    return false;
}

} // namespace cajasTexto
