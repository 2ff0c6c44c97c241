/*
 * Keeps a box's text and its figure in step from both sides: mostrar sets the figure and then the
 * text, while typing changes the text and textoCambiado derives the figure from it.
 */
#include "impresos/a3/cajaCifra.h"

#include "base/comprobaciones.h"
#include "impresos/a3/calculoA3.h"
#include "platform/ui/textlimit.h"

#include <QFocusEvent>

CajaCifra::CajaCifra(int limite, QWidget* parent)
    : QLineEdit(parent)
    , m_limite(limite)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The program's own writes are cut to the box (mostrar) before they arrive.
    modFunciones::limitarLargo(this, limite, [this] { emit pegadoRechazado(); });
    platform::ui::keepSingleLine(this);
    connect(this, &QLineEdit::textChanged, this, &CajaCifra::textoCambiado);
}

void CajaCifra::mostrar(const calculoA3::Cifra& cifra)
{
    // Stored before setText, so that textoCambiado finds equal texts and keeps this figure instead
    // of reading it again from the text.
    m_cifra = calculoA3::ajustar(cifra, m_limite);
    setText(m_cifra.texto());
}

void CajaCifra::textoCambiado()
{
    if (text() == m_cifra.texto())
        return;
    m_cifra = calculoA3::ajustar(calculoA3::Cifra(text()), m_limite);
    // setText runs this slot again, and the comparison at the top ends that second call.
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
