/*
 * Copies what a box holds into a field at once and again on each change; a later write to the
 * field does not reach the box. The connections keep a reference, so the field must outlive the
 * box.
 */
#include "shell/vinculos.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vinculos {

void texto(QLineEdit* caja, QString& campo)
{
    campo = caja->text();
    QObject::connect(caja, &QLineEdit::textChanged, caja, [&campo](const QString& t) { campo = t; });
}

void texto(QPlainTextEdit* caja, QString& campo)
{
    campo = caja->toPlainText();
    QObject::connect(caja, &QPlainTextEdit::textChanged, caja, [caja, &campo] { campo = caja->toPlainText(); });
}

void marca(QAbstractButton* caja, bool& campo)
{
    campo = caja->isChecked();
    QObject::connect(caja, &QAbstractButton::toggled, caja, [&campo](bool puesta) { campo = puesta; });
}

void alCambiar(QLineEdit* caja, std::function<void(const QString&)> aplicar)
{
    // Runs before the connect, which moves aplicar away.
    aplicar(caja->text());
    QObject::connect(caja, &QLineEdit::textChanged, caja, std::move(aplicar));
}

} // namespace vinculos
