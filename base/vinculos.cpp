#include "base/vinculos.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vinculos {

void texto(QLineEdit* caja, QString& campo)
{
    campo = caja->text();
    // The box's text, not the signal's: a change made while the signal is on its way (a filter that
    // drops a character) is told first, and the older text would follow it.
    QObject::connect(caja, &QLineEdit::textChanged, caja, [caja, &campo] { campo = caja->text(); });
}

void texto(QPlainTextEdit* caja, QString& campo)
{
    campo = caja->toPlainText();
    QObject::connect(caja, &QPlainTextEdit::textChanged, caja, [caja, &campo] { campo = caja->toPlainText(); });
}

void texto(QComboBox* caja, QString& campo)
{
    campo = caja->currentText();
    // A choice from the list changes the current text, typing in an editable box the edit text.
    const auto aplicar = [caja, &campo] {
        campo = caja->currentText();
    };
    QObject::connect(caja, &QComboBox::currentTextChanged, caja, aplicar);
    QObject::connect(caja, &QComboBox::editTextChanged, caja, aplicar);
}

void marca(QAbstractButton* caja, bool& campo)
{
    campo = caja->isChecked();
    QObject::connect(caja, &QAbstractButton::toggled, caja, [&campo](bool puesta) { campo = puesta; });
}

void alCambiar(QLineEdit* caja, std::function<void(const QString&)> aplicar)
{
    aplicar(caja->text());
    QObject::connect(caja, &QLineEdit::textChanged, caja,
                     [caja, aplicar = std::move(aplicar)] { aplicar(caja->text()); });
}

} // namespace vinculos
