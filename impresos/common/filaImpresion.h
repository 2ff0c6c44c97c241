#pragma once

#include "impresos/common/datosImpreso.h"

#include <QString>
#include <QVariant>

// A print row being built, block by block: columns in the order first written, each with its
// value. Writing a column again replaces its value in place, so a form may overwrite what a shared
// block wrote. A column never written stays out of the row and is stored as Null.
class FilaImpresion
{
public:
    // An invalid QVariant writes Null; an empty QString writes empty text.
    void escribir(const QString& columna, const QVariant& valor);

    bool contiene(const QString& columna) const;
    // The value written, or an invalid QVariant for a column never written.
    QVariant valor(const QString& columna) const;
    const datosImpreso::Columnas& columnas() const { return m_columnas; }

private:
    datosImpreso::Columnas m_columnas;
};
