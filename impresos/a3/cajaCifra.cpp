#include "impresos/a3/cajaCifra.h"

#include "impresos/a3/calculoA3.h"

#include <QFocusEvent>
#include <QValidator>

namespace {

// Refuses an edit of the user that makes the text longer than the limit; the box then undoes it.
// The program's own writes are not validated, so they arrive whole and are cut by the box.
class ValidadorLongitud : public QValidator
{
public:
    ValidadorLongitud(int limite, QObject* parent)
        : QValidator(parent)
        , m_limite(limite)
    { }

    State validate(QString& texto, int&) const override { return texto.size() > m_limite ? Invalid : Acceptable; }

private:
    int m_limite;
};

} // namespace

CajaCifra::CajaCifra(int limite, QWidget* parent)
    : QLineEdit(parent)
    , m_limite(limite)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new ValidadorLongitud(limite, this));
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
