#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// The keys and the tidying of a box that takes a positive decimal number (module M, the
// coefficients Ct and Cc): a full stop types a decimal comma; a second comma is dropped unless it
// replaces the whole text; digits, the comma and Backspace pass and every other key is dropped.
// When the box loses the focus a leading comma gets a 0 in front (",5" becomes "0,5") and, where
// asked, a trailing comma is removed ("12," becomes "12").
class FiltroDecimal : public QObject
{
    Q_OBJECT

public:
    // Installs a filter owned by caja.
    static FiltroDecimal* instalar(QLineEdit* caja, bool quitarComaFinal);

    // The text a box takes when it loses the focus; an empty or blank text is left as it is.
    static QString ordenar(const QString& texto, bool quitarComaFinal);

protected:
    bool eventFilter(QObject* vigilado, QEvent* evento) override;

private:
    FiltroDecimal(QLineEdit* caja, bool quitarComaFinal);

    QLineEdit* m_caja;
    bool m_quitarComaFinal;
};
