#pragma once

#include "connection.h"
#include "row.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace platform::db {

// A record as an editing window read it, so that its save can tell whether another workstation
// changed the record since: every column of the rows of table whose keyColumn holds key (the whole
// table when keyColumn is empty), and of the rows other tables hold for it (an invoice's lines).
// The table and column names come from the program, never from the user. An empty snapshot
// watches nothing.
class RecordSnapshot
{
public:
    RecordSnapshot() = default;
    static RecordSnapshot take(Connection& connection, const QString& table, const QString& keyColumn = {},
                               const QVariant& key = {});

    // Adds the rows of table whose keyColumn holds the record's key, read now: rows the record
    // owns, so that a change to them is a change to the record. Nothing for an empty snapshot.
    void addOwnedRows(Connection& connection, const QString& table, const QString& keyColumn);

    bool isEmpty() const { return m_parts.isEmpty(); }
    // True when the record read now on connection (inside the save's transaction, so that nobody
    // can change it between this test and the write) differs from the snapshot. A record that is
    // gone is no change here: the save itself finds it missing and says so.
    bool changedSince(Connection& connection) const;
    // The same record read again now.
    RecordSnapshot retaken(Connection& connection) const;

private:
    // The rows of one table that belong to the record.
    struct Part
    {
        QString table;
        QString keyColumn;
        Rows rows;
    };

    Rows read(Connection& connection, const Part& part) const;

    QVariant m_key;
    // The record's own rows first, then those it owns.
    QList<Part> m_parts;
};

} // namespace platform::db
