#pragma once

#include <QMetaType>
#include <QString>

// The impreso sub-type of a maintenance list of stored impresos, and the print a window with
// several prints makes: the fee invoice prints as B1 or B3 by the list it was opened from. The
// lists of people, projects and free-text certificates have none.
enum class TipoImpreso { Ninguno, A1, B2, A2, A3, A4, A5, CSS, B1, B3, B4Ajeno, B4Propio, FinObra, CDC };
Q_DECLARE_METATYPE(TipoImpreso)

namespace tipoImpreso {

// The kind as messages name it ("A1", "B4_A", "FINOBRA"…); empty for none.
QString texto(TipoImpreso tipo);

} // namespace tipoImpreso
