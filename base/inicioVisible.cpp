#include "base/inicioVisible.h"

#include <QEvent>
#include <QFocusEvent>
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

// An editable box whose caret the program put at the start for reading. Until the caret is placed
// again, typing continues the text as it would had the caret stayed where QLineEdit::setText()
// left it: the focus from the keyboard, or the first key typed, puts the caret back at the end.
// The focus a window gives as it opens leaves the box reading from its start. A click places the
// caret where it lands, as always.
class CursorParaLeer final : public QObject
{
public:
    // The box's own, made the first time.
    static CursorParaLeer& de(QLineEdit* caja)
    {
        for (QObject* hijo : caja->children()) {
            if (auto* cursor = dynamic_cast<CursorParaLeer*>(hijo))
                return *cursor;
        }
        return *new CursorParaLeer(caja);
    }

    // Puts the caret at the start of the box's text, to be read from there.
    void alInicio()
    {
        m_caja->setCursorPosition(0);
        m_paraLeer = true;
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
            m_paraLeer = false;
            break;
        case QEvent::FocusIn:
            switch (static_cast<QFocusEvent*>(evento)->reason()) {
            case Qt::MouseFocusReason:
                m_paraLeer = false;
                break;
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                alFinal();
                break;
            default:
                // The focus a window gives its first box as it opens or comes to the front: the
                // box still reads from its start, and the first key continues the text.
                break;
            }
            break;
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            alFinal();
            break;
        default:
            break;
        }
        return false;
    }

private:
    explicit CursorParaLeer(QLineEdit* caja)
        : QObject(caja)
        , m_caja(caja)
    {
        caja->installEventFilter(this);
        // A caret or selection placed since, by the user or the program, is where typing goes.
        connect(caja, &QLineEdit::cursorPositionChanged, this, [this] { m_paraLeer = false; });
        connect(caja, &QLineEdit::selectionChanged, this, [this] { m_paraLeer = false; });
    }

    void alFinal()
    {
        if (m_paraLeer && !m_caja->isModified())
            m_caja->end(false);
        m_paraLeer = false;
    }

    QLineEdit* m_caja;
    bool m_paraLeer = false;
};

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
        // A box with an input mask (a date) is as wide as its mask, and its caret is the mask's.
        if (caja->hasFocus() || caja->isModified() || !caja->inputMask().isEmpty())
            continue;
        if (caja->isReadOnly()) {
            caja->setCursorPosition(0);
            continue;
        }
        CursorParaLeer::de(caja).alInicio();
    }
}

} // namespace inicioVisible
