#pragma once

#include "impresos/a3/cifra.h"

#include <QLineEdit>

// A figure box of form A3: it shows and edits one figure (calculoA3::Cifra). What the user types
// stops at the box's length, a paste or a drop that would pass it is refused whole
// (pegadoRechazado), and no control character comes in; a longer text the program writes (a format, a computation, a
// hand-back, a load) loses only decimals or its comma, never a digit of its integer part
// (calculoA3::ajustar). The figure is read from the text once, when the text changes; a figure the
// window shows is taken as it is. The box tells when the focus leaves it for another control of the
// window, not for a message box, a menu or another program.
class CajaCifra : public QLineEdit
{
    Q_OBJECT

public:
    // The length of a box without a limit of its own (the totals): QLineEdit's own maximum.
    static constexpr int SinLimite = 32767;

    CajaCifra(int limite, QWidget* parent);

    int limite() const { return m_limite; }

    // The figure the box shows.
    const calculoA3::Cifra& cifra() const { return m_cifra; }
    // Shows cifra, cut to the box.
    void mostrar(const calculoA3::Cifra& cifra);

signals:
    void focoPerdido();
    // A paste or a drop longer than the box was refused, leaving the box as it was.
    void pegadoRechazado();

protected:
    void focusOutEvent(QFocusEvent* evento) override;

private:
    void textoCambiado();

    int m_limite;
    calculoA3::Cifra m_cifra;
};
