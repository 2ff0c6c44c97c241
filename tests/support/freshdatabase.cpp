/*
 * Creates a database file in a temporary folder and runs a test's statements on it, each call
 * through an OwnConnection that opens on construction and closes on leaving the scope, also when a
 * statement throws. The connection string derives from the file path, and that from the folder.
 */
#include "tests/support/freshdatabase.h"

#include "database/basedatos.h"
#include "platform/db/connection.h"

namespace testsupport {

namespace {

// A connection of the test's own, closed when it goes out of scope.
class OwnConnection
{
public:
    explicit OwnConnection(const QString& connectionString) { m_connection.open(connectionString); }
    ~OwnConnection() { m_connection.close(); }
    platform::db::Connection* operator->() { return &m_connection; }

private:
    platform::db::Connection m_connection;
};

} // namespace

FreshDatabase::FreshDatabase()
{
    // Without a folder nothing is created and isValid() stays false; it turns true only after
    // crearBaseDeDatos has returned.
    if (!m_dir.isValid())
        return;
    database::crearBaseDeDatos(file());
    m_valid = true;
}

QString FreshDatabase::folder() const
{
    return m_dir.path() + u'/';
}

QString FreshDatabase::file() const
{
    return folder() + QStringLiteral("Usuarios.qst");
}

QString FreshDatabase::connectionString() const
{
    return platform::db::connectionStringFor(file());
}

void FreshDatabase::run(const QString& script) const
{
    OwnConnection connection(connectionString());
    connection->executeScript(script);
}

int FreshDatabase::execute(const QString& sql, const platform::db::Params& params) const
{
    OwnConnection connection(connectionString());
    return connection->execute(sql, params);
}

platform::db::Rows FreshDatabase::query(const QString& sql, const platform::db::Params& params) const
{
    OwnConnection connection(connectionString());
    return connection->query(sql, params);
}

QString textoDe(const QVariant& valor)
{
    // An empty string stays empty, so a test can tell it from Null.
    return valor.isValid() ? valor.toString() : QStringLiteral("<Null>");
}

} // namespace testsupport
