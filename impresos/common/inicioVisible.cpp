#include "impresos/common/inicioVisible.h"

#include <QLineEdit>
#include <QWidget>

namespace inicioVisible {

namespace {

// The user cannot type in a read-only box: its text is always the program's, set with
// QLineEdit::setText(), which leaves the box unmodified and its caret at the end. A box the user
// may type in keeps its caret where the typing leaves it.
bool puestoPorElPrograma(const QLineEdit* caja)
{
    return caja->isReadOnly() && !caja->isModified();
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

void mostrarInicio(QWidget& ventana)
{
    for (QLineEdit* caja : ventana.findChildren<QLineEdit*>()) {
        if (!caja->hasFocus() && !caja->isModified())
            caja->setCursorPosition(0);
    }
}

} // namespace inicioVisible
