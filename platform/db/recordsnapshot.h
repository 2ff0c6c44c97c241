#pragma once

#include "connection.h"
#include "row.h"

#include <QString>
#include <QVariant>

namespace platform::db {

// A record as an editing window read it, so that its save can tell whether another workstation
// changed the record since: every column of the rows of table whose keyColumn holds key (the whole
// table when keyColumn is empty). The table and column names come from the program, never from
// the user. An empty snapshot watches nothing.
class RecordSnapshot
{
public:
    RecordSnapshot() = default;
    static RecordSnapshot take(Connection& connection, const QString& table, const QString& keyColumn = {},
                               const QVariant& key = {});

    bool isEmpty() const { return m_table.isEmpty(); }
    // True when the record read now on connection (inside the save's transaction, so that nobody
    // can change it between this test and the write) differs from the snapshot. A record that is
    // gone is no change here: the save itself finds it missing and says so.
    bool changedSince(Connection& connection) const;
    // The same record read again now.
    RecordSnapshot retaken(Connection& connection) const;

private:
    Rows read(Connection& connection) const;

    QString m_table;
    QString m_keyColumn;
    QVariant m_key;
    Rows m_rows;
};

} // namespace platform::db
