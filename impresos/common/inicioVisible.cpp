#include "impresos/common/inicioVisible.h"

#include <QLineEdit>
#include <QWidget>

namespace inicioVisible {

namespace {

// The program sets a text with QLineEdit::setText(), which leaves the box unmodified and its caret
// at the end; an edit (typing, a paste, a drop, clear()) marks the box modified. A box being typed
// in has the focus, unless it is read-only.
bool puestoPorElPrograma(const QLineEdit* caja)
{
    return !caja->isModified() && (caja->isReadOnly() || !caja->hasFocus());
}

void alInicio(QLineEdit* caja)
{
    if (puestoPorElPrograma(caja))
        caja->setCursorPosition(0);
}

} // namespace

void vigilar(QLineEdit* caja)
{
    alInicio(caja);
    QObject::connect(caja, &QLineEdit::textChanged, caja, [caja] { alInicio(caja); });
    // Setting the text the box already holds changes nothing but the caret, which goes to the end.
    QObject::connect(caja, &QLineEdit::cursorPositionChanged, caja, [caja](int, int posicion) {
        if (posicion == caja->displayText().size())
            alInicio(caja);
    });
}

void vigilarCajas(QWidget& ventana)
{
    for (QLineEdit* caja : ventana.findChildren<QLineEdit*>())
        vigilar(caja);
}

} // namespace inicioVisible
