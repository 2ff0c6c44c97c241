#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;
class QLineEdit;

// The keys and the tidying of the boxes that take numbers with a decimal comma. An amount box (fee
// lines, withholding certificates) takes modFunciones::admitirImporte instead.
// - A positive decimal (module M, the coefficients Ct and Cc; instalar): a full stop types a
//   decimal comma; a second comma is dropped unless it replaces the whole text; digits, the comma
//   and Backspace pass and every other key is dropped. When the box loses the focus a leading comma
//   gets a 0 in front (",5" becomes "0,5") and, where asked, a trailing comma is removed ("12,"
//   becomes "12").
// - A figure (the figure boxes of form A3; instalarCifra): a full stop types a decimal comma; a
//   second comma, and with negativos a second minus sign (typed anywhere), is dropped unless it
//   replaces the whole text; digits and Backspace pass and every other key is dropped. A paste or a
//   drop that leaves a number in the box keeps its digits, commas and full stops ("1.234,50"
//   arrives whole) and, with negativos, one minus sign; one that leaves no number ("120 m2",
//   "1e308"), or without negativos a negative one ("-5"), stays as it came, for the window's check
//   to refuse. Nothing is tidied on leaving: the window formats its figures itself.
class FiltroDecimal : public QObject
{
    Q_OBJECT

public:
    // Installs a filter owned by caja.
    static FiltroDecimal* instalar(QLineEdit* caja, bool quitarComaFinal);
    // Installs the figure rules, owned by caja.
    static FiltroDecimal* instalarCifra(QLineEdit* caja, bool negativos);

    // The key a figure box receives: the code itself, a comma for a full stop, or 0 when the key
    // is dropped, given the box's text and how many of its characters are selected.
    static int filtrarTeclaCifra(int codigo, const QString& texto, int seleccionados, bool negativos);
    // What a figure box keeps of a pasted or dropped text.
    static QString filtrarCifra(const QString& texto, bool negativos);

    // The text a box takes when it loses the focus; an empty or blank text is left as it is.
    static QString ordenar(const QString& texto, bool quitarComaFinal);

protected:
    bool eventFilter(QObject* vigilado, QEvent* evento) override;

private:
    enum class Modo { Decimal, Cifra };

    FiltroDecimal(QLineEdit* caja, bool quitarComaFinal, Modo modo, bool negativos = false);
    void filtrarEdicion(const QString& texto);
    // True when a typed key is dropped by the figure rules (a full stop writes the comma itself).
    bool teclaDeCifra(const QKeyEvent& tecla);

    QLineEdit* m_caja;
    bool m_quitarComaFinal;
    Modo m_modo;
    bool m_negativos;
    bool m_filtrando = false;
};
