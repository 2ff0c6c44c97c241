#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// Boxes bound to the fields of the record a window keeps: every change of a box, typed or set by
// the program, is written into its field at once, so that the record always holds what the
// window shows. A box only shows and edits; whoever reads the record never reads the box. The field
// must live as long as the box (a member of the box's window).
namespace vinculos {

void texto(QLineEdit* caja, QString& campo);
void texto(QPlainTextEdit* caja, QString& campo);
// The text an editable combo box shows, chosen or typed.
void texto(QComboBox* caja, QString& campo);
void marca(QAbstractButton* caja, bool& campo);
// A value parsed from the box's text at each change: aplicar receives the box's whole text.
void alCambiar(QLineEdit* caja, std::function<void(const QString&)> aplicar);

} // namespace vinculos
