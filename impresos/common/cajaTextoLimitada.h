#pragma once

#include <QPlainTextEdit>
#include <QString>

// A plain multi-line box that takes no more than a number of characters from the user: typing
// stops at the limit, and a paste or a drop that would pass it is refused whole, with a warning,
// leaving the text as it was. Text the program sets (a stored impreso) is shown as it is, uncut,
// so that the window's validation can refuse it rather than lose its end.
class CajaTextoLimitada : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CajaTextoLimitada(QWidget* parent = nullptr);

    // The limit in characters and the warning shown when a paste or drop would pass it.
    void establecerLimite(int limite, const QString& aviso);
    int limite() const { return m_limite; }
    // True when the text holds more characters than the limit (a longer text set by the program).
    bool superaLimite() const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void insertFromMimeData(const QMimeData* origen) override;

private:
    // The characters the text would hold once entrante replaces the selection.
    qsizetype largoTras(const QString& entrante) const;

    int m_limite = 0;
    QString m_aviso;
};
