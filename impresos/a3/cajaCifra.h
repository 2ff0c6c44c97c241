#pragma once

#include <QLineEdit>

// A figure box of form A3. What the user types or pastes stops at the box's length; a longer text
// the program writes (a format, a computation, a hand-back, a load) loses only decimals or its
// comma, never a digit of its integer part (calculoA3::ajustar). The box tells when the focus
// leaves it for another control of the window, not for a message box, a menu or another program.
class CajaCifra : public QLineEdit
{
    Q_OBJECT

public:
    CajaCifra(int limite, QWidget* parent);

    int limite() const { return m_limite; }

signals:
    void focoPerdido();

protected:
    void focusOutEvent(QFocusEvent* evento) override;

private:
    void ajustarTexto();

    int m_limite;
};
