/*
 * Names each print kind with a fixed short text, chosen by one switch over the enumeration.
 */
#include "base/tipoImpreso.h"

using namespace Qt::StringLiterals;

namespace tipoImpreso {

QString texto(TipoImpreso tipo)
{
    switch (tipo) {
    case TipoImpreso::Ninguno:
        return {};
    case TipoImpreso::A1:
        return u"A1"_s;
    case TipoImpreso::B2:
        return u"B2"_s;
    case TipoImpreso::A2:
        return u"A2"_s;
    case TipoImpreso::A3:
        return u"A3"_s;
    case TipoImpreso::A4:
        return u"A4"_s;
    case TipoImpreso::A5:
        return u"A5"_s;
    case TipoImpreso::CSS:
        return u"CSS"_s;
    case TipoImpreso::B1:
        return u"B1"_s;
    case TipoImpreso::B3:
        return u"B3"_s;
    case TipoImpreso::B4Ajeno:
        return u"B4_A"_s;
    case TipoImpreso::B4Propio:
        return u"B4_P"_s;
    case TipoImpreso::FinObra:
        return u"FINOBRA"_s;
    case TipoImpreso::CDC:
        return u"CDC"_s;
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above. With no
    // default case, a compiler can warn when a new enumerator lacks its text.
    return {};
}

} // namespace tipoImpreso
