#include "contracts/cortesLinea.h"

#include <QTextBlock>
#include <QTextDocument>

namespace cortesLinea {

namespace {

// A blank, a line's end or an object (a picture) gives the layout a place to break.
bool cortaAqui(QChar caracter)
{
    return caracter.isSpace() || caracter == QChar::ObjectReplacementCharacter;
}

} // namespace

QTextOption::WrapMode modoPara(const QTextDocument& doc)
{
    for (QTextBlock bloque = doc.begin(); bloque.isValid(); bloque = bloque.next()) {
        int palabra = 0;
        for (const QChar caracter : bloque.text()) {
            palabra = cortaAqui(caracter) ? 0 : palabra + 1;
            if (palabra > PalabraMaxima)
                return QTextOption::WrapAnywhere;
        }
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

} // namespace cortesLinea
