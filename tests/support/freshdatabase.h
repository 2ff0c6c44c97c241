#pragma once

#include "platform/db/row.h"

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A new "Usuarios.qst", built from the shipped schema and reference data, in a temporary folder of
// its own, removed with the object. Statements run on a connection of their own, opened and closed
// for each call, so nothing here holds the file between calls.
class FreshDatabase
{
public:
    FreshDatabase();

    bool isValid() const { return m_valid; }
    // The folder, ending in "/", and the database file in it.
    QString folder() const;
    QString file() const;
    QString connectionString() const;

    // Runs a script of statements separated by ";" (the fixture's rows).
    void run(const QString& script) const;
    int execute(const QString& sql, const platform::db::Params& params = {}) const;
    platform::db::Rows query(const QString& sql, const platform::db::Params& params = {}) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// A stored value as tests compare it: Null as "<Null>".
QString textoDe(const QVariant& valor);

} // namespace testsupport
