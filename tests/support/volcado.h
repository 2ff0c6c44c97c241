#pragma once

#include "tests/support/programa.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <utility>

namespace testsupport {

// Every row of every table of the database, each table in stored order: what a failed save must
// leave unchanged and what a propagation may change only where it should.
class Volcado
{
public:
    static Volcado de(const ProgramaDePrueba& programa);

    // Changes columns of the row at posicion (0-based, stored order) of a table.
    void cambiar(const QString& tabla, int posicion, const QVariantMap& columnas);
    // One line per row: "tabla[posicion] columna=valor; …", Null as "<Null>".
    QStringList lineas() const;

private:
    QMap<QString, QList<QList<std::pair<QString, QVariant>>>> m_tablas;
};

// The bytes of the file as they are now: a write refused whole leaves every one of them as it was,
// the file's change counter too. Empty when it cannot be read.
QByteArray bytesDe(const QString& fichero);

} // namespace testsupport
