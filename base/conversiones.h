#pragma once

#include <QString>

namespace modFunciones {

// Converts text to a 16-bit whole number: blanks around it are allowed, the decimal separator is
// the comma and halves go to the even neighbour; empty or non-numeric text throws platform::Error
// errors::TypeMismatch, a value out of range errors::Overflow.
qint16 aEntero16(const QString& texto);

} // namespace modFunciones
