#include "impresos/a3/cajaCifra.h"

#include "impresos/a3/calculoA3.h"
#include "platform/ui/textlimit.h"

#include <QFocusEvent>
#include <QValidator>

namespace {

// Refuses an edit of the user that makes the text longer than the limit; the box then undoes it. A
// key pressed in a full box is dropped without a word; a paste or a drop that does not fit is
// told, once the box has undone it. The program's own writes are cut to the box before they arrive.
class ValidadorLongitud : public QValidator
{
public:
    ValidadorLongitud(int limite, CajaCifra* caja)
        : QValidator(caja)
        , m_limite(limite)
        , m_caja(caja)
    { }

    State validate(QString& texto, int&) const override
    {
        if (texto.size() <= m_limite)
            return Acceptable;
        // The box's text has already changed by now: its figure still is the text before the edit.
        if (texto.size() - m_caja->cifra().texto().size() > 1)
            QMetaObject::invokeMethod(m_caja, &CajaCifra::pegadoRechazado, Qt::QueuedConnection);
        return Invalid;
    }

private:
    int m_limite;
    CajaCifra* m_caja;
};

} // namespace

CajaCifra::CajaCifra(int limite, QWidget* parent)
    : QLineEdit(parent)
    , m_limite(limite)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new ValidadorLongitud(limite, this));
    platform::ui::keepSingleLine(this);
    connect(this, &QLineEdit::textChanged, this, &CajaCifra::textoCambiado);
}

void CajaCifra::mostrar(const calculoA3::Cifra& cifra)
{
    m_cifra = calculoA3::ajustar(cifra, m_limite);
    setText(m_cifra.texto());
}

void CajaCifra::textoCambiado()
{
    if (text() == m_cifra.texto())
        return;
    m_cifra = calculoA3::ajustar(calculoA3::Cifra(text()), m_limite);
    if (m_cifra.texto() != text())
        setText(m_cifra.texto());
}

void CajaCifra::focusOutEvent(QFocusEvent* evento)
{
    QLineEdit::focusOutEvent(evento);
    const Qt::FocusReason razon = evento->reason();
    if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
        emit focoPerdido();
}
