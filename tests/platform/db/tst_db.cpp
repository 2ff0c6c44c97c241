/*
 * Exercises the database layer against SQLite files: connection strings, opening and closing,
 * reading rows, binding parameters, transactions and the error number a failure carries. Before
 * every test row init makes a new temporary folder with a database built from schema, and cleanup
 * deletes it, so a test may lock or remove its file without touching the next. Tests open their
 * own Connection on m_database, and those with a _data function take inputs and expected results
 * from its table. Failing calls run inside errorOf, which hands back the Error thrown, and names
 * lists the clients to show that their table is intact.
 */
#include "tests/platform/db/tst_db.h"

#include "platform/db/decimal.h"
#include "tests/support/injectedfaults.h"

#include <QFile>

using namespace dbtests;
using testsupport::InjectedFaults;

// Qt Test calls this before each row of a data-driven test, not once per function, and does not
// run the test body when a check here fails.
void TestPlatformDb::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_database = createDatabase();
}

// The connections of a test are locals and are gone by now, so the folder can be deleted with the
// files in it.
void TestPlatformDb::cleanup()
{
    m_dir.reset();
}

// open refuses a missing file, so an empty one is written first; SQLite takes it as an empty
// database. The schema script also adds the two clients many tests count on, Ana López and Benito
// Muñoz.
QString TestPlatformDb::createDatabase(const QString& name)
{
    const QString file = path(name);
    writeFile(file, QByteArray());
    Connection connection;
    connection.open(connectionStringFor(file));
    connection.executeScript(schema);
    return file;
}

void TestPlatformDb::connectionStringRoundTrip_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain path") << "/datos/Usuarios.qst"
                                << "Provider=SQLite;Data Source=/datos/Usuarios.qst;";
    // Blanks inside a value need no quotes; only those at its ends would be lost.
    QTest::newRow("blanks and accents stay unquoted")
        << "/home/ana/Mis documentos/Peña/Usuarios.qst"
        << "Provider=SQLite;Data Source=/home/ana/Mis documentos/Peña/Usuarios.qst;";
    // A bare semicolon would end the part early and leave /datos/a as the path, so the whole value
    // goes between double quotes.
    QTest::newRow("semicolon in a folder name") << "/datos/a;b/Usuarios.qst"
                                                << "Provider=SQLite;Data Source=\"/datos/a;b/Usuarios.qst\";";
    // Inside a quoted value each double quote is doubled, so "x" becomes ""x"" and cannot be taken
    // for the closing quote.
    QTest::newRow("quote and semicolon") << "/datos/\"x\";y/Usuarios.qst"
                                         << "Provider=SQLite;Data Source=\"/datos/\"\"x\"\";y/Usuarios.qst\";";
    // Blanks around a value are dropped in reading, so a path that begins with one is kept whole
    // by quotes.
    QTest::newRow("leading blank") << " Usuarios.qst"
                                   << "Provider=SQLite;Data Source=\" Usuarios.qst\";";
}

void TestPlatformDb::connectionStringRoundTrip()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);

    QCOMPARE(connectionStringFor(file), expected);
    // Reading must undo writing: whatever quotes the first call adds, the second takes off, and
    // the path comes back character for character.
    QCOMPARE(dataSourceOf(connectionStringFor(file)), file);
}

void TestPlatformDb::dataSourceOfParses_data()
{
    QTest::addColumn<QString>("connectionString");
    QTest::addColumn<QString>("expected");

    QTest::newRow("keys without regard to case, blanks around") << " provider = sqlite ; data source = /a/b.qst ;"
                                                                << "/a/b.qst";
    // The path is read whatever the provider is. Refusing a foreign provider is left to open, as
    // openFailures checks with this same one.
    QTest::newRow("old provider's shape")
        << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\x\\Usuarios.qst;Persist Security Info=False;"
        << "C:\\x\\Usuarios.qst";
    // Single quotes are accepted in reading as well, although connectionStringFor writes double
    // ones.
    QTest::newRow("single quotes") << "Data Source='/a;b/c.qst';Provider=SQLite"
                                   << "/a;b/c.qst";
    // A part with no equals sign is passed over and does not stop the search for the parts after
    // it.
    QTest::newRow("part without value before it") << "Persist Security Info;Data Source=/x.qst"
                                                  << "/x.qst";
    QTest::newRow("last part without semicolon") << "Provider=SQLite;Data Source=/x.qst"
                                                 << "/x.qst";
    // A string that names no file gives an empty text rather than an error; it is open that turns
    // this into one.
    QTest::newRow("no data source") << "Provider=SQLite;"
                                    << "";
    QTest::newRow("empty text") << ""
                                << "";
}

void TestPlatformDb::dataSourceOfParses()
{
    QFETCH(QString, connectionString);
    QFETCH(QString, expected);

    QCOMPARE(platform::db::dataSourceOf(connectionString), expected);
}

void TestPlatformDb::openCloseAndReopen()
{
    Connection connection;
    QCOMPARE(connection.state(), 0);
    // A connection that was never opened must fail with a number of its own, before any SQL is
    // looked at.
    const auto closedQuery = errorOf([&] { connection.query(QStringLiteral("SELECT 1")); });
    QVERIFY(closedQuery);
    QCOMPARE(closedQuery->number(), errors::ObjectClosed);

    const QString connectionString = connectionStringFor(m_database);
    connection.open(connectionString);
    QCOMPARE(connection.state(), 1);
    QCOMPARE(connection.connectionString(), connectionString);
    QCOMPARE(connection.databaseFile(), m_database);
    QVERIFY(connection.database().isOpen());
    // Opening twice is an error, not a silent reopening, and the connection already open must
    // survive it, as the state check below shows.
    const auto secondOpen = errorOf([&] { connection.open(connectionString); });
    QVERIFY(secondOpen);
    QCOMPARE(secondOpen->number(), errors::ObjectOpen);
    QCOMPARE(connection.state(), 1);

    connection.close();
    QCOMPARE(connection.state(), 0);
    // Closing a closed connection does nothing, so callers need not ask for the state first.
    connection.close();
    QCOMPARE(connection.state(), 0);

    connection.open(connectionString);
    QCOMPARE(connection.state(), 1);
    QCOMPARE(names(connection), QStringList({"Ana López", "Benito Muñoz"}));
    // In delete mode SQLite writes a rollback journal beside the database during a write, so the
    // folder must accept new files; refusedWriteIsReported has a case for a folder that does not.
    const Rows journal = connection.query(QStringLiteral("PRAGMA journal_mode"));
    QCOMPARE(journal.first().text(QStringLiteral("journal_mode")), QStringLiteral("delete"));
}

void TestPlatformDb::openFailures_data()
{
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<QString>("connectionString");
    QTest::addColumn<qint32>("number");

    // The %1 is replaced by the path of otra.qst, which openFailures prepares in the way the first
    // column says.
    const QString ours = QStringLiteral("Provider=SQLite;Data Source=%1;");
    QTest::newRow("missing file") << "nothing" << ours << errors::FileNotFound;
    // SQLite does not look into a file until it is first used, so an error from open itself shows
    // that open reads the database and does not merely get a handle.
    QTest::newRow("text file that is not a database") << "text" << ours << errors::DatabaseCommand;
    // A folder exists at that path, but it is no file, so it gets the same number as a missing
    // one.
    QTest::newRow("folder instead of a file") << "folder" << ours << errors::FileNotFound;
    QTest::newRow("no data source") << "database"
                                    << "Provider=SQLite;" << errors::DatabaseCommand;
    // The file here is a good copy of the database, so only the provider can be the cause of the
    // error.
    QTest::newRow("another provider") << "database"
                                      << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;" << errors::DatabaseCommand;
}

void TestPlatformDb::openFailures()
{
    QFETCH(QString, prepare);
    QFETCH(QString, connectionString);
    QFETCH(qint32, number);

    // The name differs from the database made by init, which stays intact for the last check of
    // the test.
    const QString file = path(QStringLiteral("otra.qst"));
    const QByteArray text("Esto no es una base de datos.\n");
    if (prepare == QLatin1String("text"))
        writeFile(file, text);
    else if (prepare == QLatin1String("folder"))
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("otra.qst")));
    else if (prepare == QLatin1String("database"))
        QVERIFY(QFile::copy(m_database, file));

    Connection connection;
    // Calling arg on a text without a place marker prints a Qt warning, so the row without a data
    // source is used as it is.
    const QString filled
        = connectionString.contains(QStringLiteral("%1")) ? connectionString.arg(file) : connectionString;
    const auto error = errorOf([&] { connection.open(filled); });
    QVERIFY(error);
    QCOMPARE(error->number(), number);
    QVERIFY(!error->description().isEmpty());
    QCOMPARE(connection.state(), 0);

    // A failed open never creates or changes the file.
    if (prepare == QLatin1String("nothing"))
        QVERIFY(!QFileInfo::exists(file));
    if (prepare == QLatin1String("text"))
        QCOMPARE(readFile(file), text);
    // With "nothing" only the database from init is in the folder; in the other rows otra.qst
    // makes two. A journal or any other file left by the failed open would raise the count.
    QCOMPARE(folderEntries(m_dir->path()).size(), prepare == QLatin1String("nothing") ? 1 : 2);

    // The same object opens a good database afterwards.
    connection.open(connectionStringFor(m_database));
    QCOMPARE(connection.state(), 1);
}

void TestPlatformDb::refusedWriteIsReported_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<qint32>("number");
    QTest::addColumn<QString>("description");

    // An empty description means that the text is not compared, only the number.
    QTest::newRow("the system refuses every byte (full disk)") << "size limit" << errors::DatabaseFull << "";
    QTest::newRow("full disk") << "full" << errors::DatabaseFull << "database or disk is full";
    QTest::newRow("read-only file or folder")
        << "read-only" << errors::DatabaseReadOnly << "attempt to write a readonly database";
    QTest::newRow("file removed under the connection") << "removed" << errors::DatabaseMissing << "";
    // The journal cannot be made beside the database (a read-only mount, a share that refuses new
    // files): the database is still there, so nothing is missing but the folder's leave.
    QTest::newRow("folder that takes no journal")
        << "folder read-only" << errors::DatabaseFolderReadOnly << "unable to open database file";
    QTest::newRow("another connection writing") << "writer" << errors::DatabaseBusy << "database is locked";
}

// Each fault of the disk or of another workstation keeps a number of its own, whatever statement
// met it, with SQLite's text as description; the connection stays usable and nothing was written.
void TestPlatformDb::refusedWriteIsReported()
{
    QFETCH(QString, cause);
    QFETCH(qint32, number);
    QFETCH(QString, description);

    // Declared before the connections, the faults are in place when these open and are removed
    // only after both are destroyed.
    std::optional<InjectedFaults> injected;
    if (cause == QLatin1String("full"))
        injected.emplace(InjectedFaults::Disk::Full);
    else if (cause == QLatin1String("read-only"))
        injected.emplace(InjectedFaults::Disk::ReadOnly);
    else if (cause == QLatin1String("folder read-only"))
        injected.emplace(InjectedFaults::Disk::FolderReadOnly);
    else
        injected.emplace(InjectedFaults::Disk::Sound, 10);
    Connection connection;
    connection.open(connectionStringFor(m_database));
    // This read shows that the database was sound and already in use by the connection before the
    // write is refused.
    QCOMPARE(names(connection), QStringList({"Ana López", "Benito Muñoz"}));
    Connection writer;
    std::optional<Transaction> writing;
    if (cause == QLatin1String("writer")) {
        writer.open(connectionStringFor(m_database));
        // The second connection holds its transaction open during the insert below. As writing is
        // declared after writer, it is destroyed first, while its connection still exists.
        writing.emplace(writer);
    }
    if (cause == QLatin1String("removed"))
        QVERIFY(QFile::remove(m_database));
    std::optional<Error> error;
    {
        // The inner block ends the limit before the checks, which read the database again and may
        // print to a log file.
        std::optional<testsupport::FileSizeLimit> nothingWritable;
        if (cause == QLatin1String("size limit"))
            nothingWritable.emplace(0);
        // Starting the transaction, inserting and committing are all inside, because the fault may
        // show at any of the three. When one throws, the transaction object is destroyed on the
        // way out.
        error = errorOf([&] {
            Transaction transaction(connection);
            connection.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre) VALUES (:Nombre)"),
                               {{QStringLiteral(":Nombre"), QStringLiteral("Carmen")}});
            transaction.commit();
        });
    }
    QVERIFY(error);
    QCOMPARE(error->number(), number);
    if (!description.isEmpty())
        QCOMPARE(error->description(), description);
    QCOMPARE(connection.state(), 1);
    // The count is still 2, so Carmen was not kept. With the file removed there is nothing at that
    // path to count on.
    if (cause != QLatin1String("removed"))
        QCOMPARE(names(connection).size(), 2);
}

// Another workstation holding the file for itself keeps even the opening out, as busy.
void TestPlatformDb::openingHeldFileIsBusy()
{
    const InjectedFaults shortWait(InjectedFaults::Disk::Sound, 10);
    const ExclusiveAccess other(m_database);
    Connection connection;
    // The other holder is created first, so this open meets a file already locked and must fail
    // instead of succeeding and leaving the error to the first query.
    const std::optional<Error> error = errorOf([&] { connection.open(connectionStringFor(m_database)); });
    QVERIFY(error);
    QCOMPARE(error->number(), errors::DatabaseBusy);
    QCOMPARE(connection.state(), 0);
}

void TestPlatformDb::rowValues_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("flag");

    // Null and empty text both read as "" and false; isNull is what tells them apart.
    QTest::newRow("Null") << "NULL" << true << "" << false;
    QTest::newRow("empty text") << "''" << false << "" << false;
    QTest::newRow("text") << "'Sí'" << false << "Sí" << false;
    QTest::newRow("No") << "0" << false << "0" << false;
    QTest::newRow("Yes") << "1" << false << "1" << true;
    // Anything but zero is true, so -1 counts as Yes just like 1.
    QTest::newRow("Yes as the old engine stored it") << "-1" << false << "-1" << true;
    // The flag must not pass through a whole number, where 0.5 would be cut to 0 and read as
    // false.
    QTest::newRow("fraction") << "0.5" << false << "0.5" << true;
}

void TestPlatformDb::rowValues()
{
    QFETCH(QString, literal);
    QFETCH(bool, isNull);
    QFETCH(QString, text);
    QFETCH(bool, flag);

    Connection connection;
    connection.open(connectionStringFor(m_database));
    // The literals are fixed test data, not outside input.
    const Rows rows = connection.query(QStringLiteral("SELECT %1 AS Valor").arg(literal));
    QCOMPARE(rows.size(), 1);
    const Row& row = rows.first();
    QCOMPARE(row.isNull(QStringLiteral("Valor")), isNull);
    // A database Null comes out as an invalid QVariant, so isValid is the opposite of isNull in
    // every row.
    QCOMPARE(row.value(QStringLiteral("Valor")).isValid(), !isNull);
    QCOMPARE(row.text(QStringLiteral("Valor")), text);
    QCOMPARE(row.flag(QStringLiteral("Valor")), flag);
}

void TestPlatformDb::rowsSteppedInPlace_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("utf8");

    QTest::newRow("Null") << "NULL" << int(ColumnType::Null) << QByteArray();
    // An empty and a null QByteArray compare equal, so only the column type separates this row
    // from the one before.
    QTest::newRow("empty text") << "''" << int(ColumnType::Text) << QByteArray("");
    QTest::newRow("text with accents") << "'Ñandú'" << int(ColumnType::Text) << QByteArray("Ñandú");
    // This is 2^53 + 1 with a minus sign, which a double cannot hold; a detour through one would
    // end in 992 instead of 993.
    QTest::newRow("whole number as its decimal text")
        << "-9007199254740993" << int(ColumnType::Integer) << QByteArray("-9007199254740993");
    QTest::newRow("real") << "0.5" << int(ColumnType::Real) << QByteArray("0.5");
    // The length is given because the blob has a zero byte inside: without it the array would stop
    // after "A".
    QTest::newRow("blob as its bytes") << "X'4100FF'" << int(ColumnType::Blob) << QByteArray("A\0\xff", 3);
}

void TestPlatformDb::rowsSteppedInPlace()
{
    QFETCH(QString, literal);
    QFETCH(int, type);
    QFETCH(QByteArray, utf8);

    Connection connection;
    connection.open(connectionStringFor(m_database));
    QList<std::pair<int, QByteArray>> seen;
    // The literals are fixed test data, not outside input; the bound parameter orders the rows.
    connection.forEachRow(
        QStringLiteral("SELECT %1, :n UNION ALL SELECT %1, :n + 1 ORDER BY 2").arg(literal),
        {{QStringLiteral(":n"), 7}}, [&](const RowView& row) {
            // QCOMPARE returns from the lambda only, not from the test. A row that fails is
            // therefore not added to seen.
            QCOMPARE(row.count(), 2);
            // The class and value read at once, before the text form is asked for.
            const Cell cell = row.cell(0);
            QCOMPARE(int(cell.type), type);
            switch (cell.type) {
            case ColumnType::Integer:
                QCOMPARE(QByteArray::number(cell.integer), utf8);
                break;
            case ColumnType::Real:
                QCOMPARE(QByteArray::number(cell.real), utf8);
                break;
            // Text, blob and Null come here; for Null the bytes must be empty.
            default:
                QCOMPARE(cell.bytes.toByteArray(), utf8);
                break;
            }
            // The second column is 7 in the first row and 8 in the second. seen holds 0 and then 1
            // entries at this point, so 0 + 7 and 1 + 7 match.
            QCOMPARE(row.cell(1).integer, qint64(seen.size() + 7));
            // The whole row read at once gives the same cells, whatever the cells held before.
            Cell cells[2];
            // Leftovers of an earlier row are imitated here: cells must overwrite the type and
            // fill the member that goes with it.
            cells[0].type = ColumnType::Blob;
            cells[1].bytes = "stale";
            row.cells(cells);
            for (int column = 0; column < 2; ++column) {
                const Cell single = row.cell(column);
                QCOMPARE(int(cells[column].type), int(single.type));
                // Only the member that belongs to the type is compared. The others carry no
                // meaning, so the "stale" bytes may remain in an integer cell.
                switch (single.type) {
                case ColumnType::Integer:
                    QCOMPARE(cells[column].integer, single.integer);
                    break;
                case ColumnType::Real:
                    QCOMPARE(cells[column].real, single.real);
                    break;
                case ColumnType::Text:
                case ColumnType::Blob:
                    QCOMPARE(cells[column].bytes, single.bytes);
                    break;
                case ColumnType::Null:
                    break;
                }
            }
            // Values in braces are evaluated from left to right, so the type is read before the
            // text form is asked for, which in SQLite may convert the value.
            seen.append({int(row.type(0)), row.utf8(0).toByteArray() + '|' + row.utf8(1).toByteArray()});
        });
    const QByteArray first = utf8 + "|7";
    const QByteArray second = utf8 + "|8";
    // UNION ALL keeps both rows although their first columns are equal, and the single value bound
    // to :n serves both halves of the statement.
    QCOMPARE(seen, (QList<std::pair<int, QByteArray>> {{type, first}, {type, second}}));
}

void TestPlatformDb::rowsSteppedInPlaceStopAtAnError()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    int rows = 0;
    const auto error = errorOf([&] {
        // SQLite limits a LIKE pattern to 50,000 bytes by default, and this one has 60,000. The
        // statement itself is valid, so the error comes up only when it is stepped.
        connection.forEachRow(QStringLiteral("SELECT like(:p, 'x') UNION ALL SELECT 1"),
                              {{QStringLiteral(":p"), QString(60'000, u'%')}}, [&](const RowView&) { ++rows; });
    });
    QVERIFY(error);
    QCOMPARE(error->number(), errors::QueryTooComplex);
    // The failure must surface as an error before the callback runs, not as a result that merely
    // has no rows.
    QCOMPARE(rows, 0);
}

void TestPlatformDb::rowColumnLookup()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    const Rows rows = connection.query(
        QStringLiteral(R"(SELECT Codigo_Cli, Nombre, "Dirección_Cli" FROM CLIENTES ORDER BY Codigo_Cli)"));
    QCOMPARE(rows.size(), 2);
    // This is a copy, since setValue below changes it while rows stays constant.
    Row row = rows.first();

    QCOMPARE(row.count(), 3);
    QCOMPARE(row.columnName(2), QStringLiteral("Dirección_Cli"));
    QCOMPARE(row.indexOf(QStringLiteral("NOMBRE")), 1);
    QCOMPARE(row.text(QStringLiteral("nombre")), QStringLiteral("Ana López"));
    // Case is ignored for Ó too, not only for the ASCII letters that SQLite itself folds in names.
    QCOMPARE(row.text(QStringLiteral("DIRECCIÓN_CLI")), QStringLiteral("C/ Mayor; 1"));
    QVERIFY(rows.at(1).isNull(QStringLiteral("dirección_cli")));
    QVERIFY(!row.contains(QStringLiteral("NIF")));

    // Asking for a column the query did not return is an error that names it; an empty value would
    // hide a misspelt name.
    const auto unknown = errorOf([&] { row.value(QStringLiteral("NIF")); });
    QVERIFY(unknown);
    QCOMPARE(unknown->number(), errors::ItemNotFound);
    QVERIFY(unknown->description().contains(QStringLiteral("NIF")));
    const auto unknownSet = errorOf([&] { row.setValue(QStringLiteral("NIF"), 1); });
    QVERIFY(unknownSet);
    QCOMPARE(unknownSet->number(), errors::ItemNotFound);

    // An invalid QVariant makes the column Null, and its text then reads as empty. Only the row in
    // memory changes.
    row.setValue(QStringLiteral("NOMBRE"), QVariant());
    QVERIFY(row.isNull(QStringLiteral("Nombre")));
    QCOMPARE(row.text(QStringLiteral("Nombre")), QString());
}

void TestPlatformDb::boundParameters_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("storedType");

    // Pasted into the SQL, this text would close the literal and drop the table. Bound as a value,
    // it has to come back unchanged.
    const QString tricky = QStringLiteral("\"x\"'); DROP TABLE CLIENTES; --");
    QTest::newRow("single quote") << QVariant(QStringLiteral("O'Brien")) << QVariant(QStringLiteral("O'Brien"))
                                  << "text";
    QTest::newRow("text that looks like SQL") << QVariant(tricky) << QVariant(tricky) << "text";
    QTest::newRow("accents and ñ") << QVariant(QStringLiteral("Dirección Ñandú"))
                                   << QVariant(QStringLiteral("Dirección Ñandú")) << "text";
    // A null QString is stored as empty text, not as Null. Null comes from an invalid variant or,
    // further down, from an invalid date.
    QTest::newRow("untouched text box stores empty text")
        << QVariant(QString()) << QVariant(QStringLiteral("")) << "text";
    QTest::newRow("invalid variant stores Null") << QVariant() << QVariant() << "null";
    QTest::newRow("integer") << QVariant(42) << QVariant(qlonglong(42)) << "integer";
    // The number is 2^53 + 1, so it returns unchanged only if it is bound as a 64-bit integer and
    // never as a double.
    QTest::newRow("integer beyond 32 bits")
        << QVariant(qlonglong(9007199254740993LL)) << QVariant(qlonglong(9007199254740993LL)) << "integer";
    QTest::newRow("real") << QVariant(2.5) << QVariant(2.5) << "real";
    // SQLite has no type for booleans: true is stored as the integer 1 and false as 0.
    QTest::newRow("Yes") << QVariant(true) << QVariant(qlonglong(1)) << "integer";
    QTest::newRow("No") << QVariant(false) << QVariant(qlonglong(0)) << "integer";
    QTest::newRow("date as ISO text") << QVariant(QDate(2024, 3, 5)) << QVariant(QStringLiteral("2024-03-05"))
                                      << "text";
    QTest::newRow("invalid date stores Null") << QVariant(QDate()) << QVariant() << "null";
    // An exact decimal is stored as the REAL its decimal text gives: the same number the quotient
    // of its units gave, so that earlier rows and new ones hold identical values.
    const auto decimal = [](qint64 units, int scale) {
        return QVariant::fromValue(Decimal {units, scale});
    };
    // Units are counted in steps of the scale: 123450 with two decimals is 1234.50.
    QTest::newRow("decimal of cents") << decimal(123450, 2) << QVariant(1234.5) << "real";
    QTest::newRow("decimal 0,10") << decimal(10, 2) << QVariant(0.1) << "real";
    QTest::newRow("decimal 0,29 (no exact binary)") << decimal(29, 2) << QVariant(29 / 100.0) << "real";
    QTest::newRow("negative decimal") << decimal(-5, 2) << QVariant(-0.05) << "real";
    QTest::newRow("decimal zero") << decimal(0, 2) << QVariant(0.0) << "real";
    QTest::newRow("largest amount of cents")
        << decimal(99'999'999'999'999'999, 2) << QVariant(999999999999999.99) << "real";
    // Even without decimals the value is stored as REAL, so a column of amounts does not mix
    // integers and reals.
    QTest::newRow("whole decimal") << decimal(600, 0) << QVariant(600.0) << "real";
}

void TestPlatformDb::boundParameters()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    QFETCH(QString, storedType);

    Connection connection;
    connection.open(connectionStringFor(m_database));
    QCOMPARE(connection.execute(QStringLiteral("INSERT INTO VALORES (x) VALUES (:Valor)"),
                                {{QStringLiteral(":Valor"), value}}),
             1);
    const Rows rows = connection.query(QStringLiteral("SELECT x, typeof(x) AS tipo FROM VALORES"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(QStringLiteral("x")), stored);
    QCOMPARE(rows.first().text(QStringLiteral("tipo")), storedType);

    // The same value finds its row again as a condition.
    if (value.isValid() && !value.isNull() && stored.isValid()) {
        const Rows found = connection.query(QStringLiteral("SELECT count(*) AS n FROM VALORES WHERE x = :Valor"),
                                            {{QStringLiteral(":Valor"), value}});
        QCOMPARE(found.first().value(QStringLiteral("n")), QVariant(qlonglong(1)));
    }
    // The clients are still there, so no bound text was run as SQL.
    QCOMPARE(names(connection).size(), 2);
}

void TestPlatformDb::repeatedParameterName()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    // One entry in the list fills both places where the name occurs.
    const Rows rows = connection.query(QStringLiteral("SELECT :Texto || '-' || :Texto AS r"),
                                       {{QStringLiteral(":Texto"), QStringLiteral("ab")}});
    QCOMPARE(rows.first().text(QStringLiteral("r")), QStringLiteral("ab-ab"));
}

void TestPlatformDb::parameterMistakes_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Params>("params");

    // Without a check, SQLite would take an unbound parameter as Null and insert a row nobody
    // asked for.
    QTest::newRow("parameter without value") << "INSERT INTO VALORES (x) VALUES (:Valor)" << Params();
    QTest::newRow("value for a parameter the statement lacks") << "SELECT 1" << Params({{QStringLiteral(":Valor"), 1}});
    // The colon is part of the name, so this value matches no parameter of the statement.
    QTest::newRow("name without its colon") << "SELECT :Valor" << Params({{QStringLiteral("Valor"), 1}});
    // execute takes a single statement; several at once are the business of executeScript.
    QTest::newRow("second statement after the first") << "SELECT 1; DROP TABLE CLIENTES" << Params();
    QTest::newRow("empty statement") << "  " << Params();
}

void TestPlatformDb::parameterMistakes()
{
    QFETCH(QString, sql);
    QFETCH(Params, params);

    Connection connection;
    connection.open(connectionStringFor(m_database));
    const auto error = errorOf([&] { connection.execute(sql, params); });
    QVERIFY(error);
    QCOMPARE(error->number(), errors::DatabaseCommand);
    // No mistake may leave a trace: VALORES is still empty and CLIENTES still has both rows.
    QVERIFY(connection.query(QStringLiteral("SELECT * FROM VALORES")).isEmpty());
    QCOMPARE(names(connection).size(), 2);
}

void TestPlatformDb::executeCountsChangedRows()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    QCOMPARE(connection.execute(QStringLiteral("UPDATE CLIENTES SET NIF = NIF || 'x'")), 2);
    // A statement that changes no rows must not report the count of the one before it.
    QCOMPARE(connection.execute(QStringLiteral("CREATE TABLE OTRA (y)")), 0);
    QCOMPARE(connection.execute(QStringLiteral("UPDATE CLIENTES SET NIF = 'z' WHERE Nombre = :Nombre"),
                                {{QStringLiteral(":Nombre"), QStringLiteral("Nadie")}}),
             0);
    QCOMPARE(connection.execute(QStringLiteral("INSERT INTO OTRA (y) VALUES (1)")), 1);
    // A query changes nothing and counts 0, even right after an insert that counted 1.
    QCOMPARE(connection.execute(QStringLiteral("SELECT * FROM CLIENTES")), 0);
    QCOMPARE(connection.execute(QStringLiteral("DELETE FROM CLIENTES")), 2);
}

void TestPlatformDb::executeScriptKeepsSemicolonsInText()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    // This address was stored by the schema script in createDatabase, so finding it whole shows
    // that the script was not cut at the semicolon inside the literal.
    QCOMPARE(connection.query(QStringLiteral(R"(SELECT "Dirección_Cli" FROM CLIENTES WHERE NIF = '1A')"))
                 .first()
                 .text(QStringLiteral("Dirección_Cli")),
             QStringLiteral("C/ Mayor; 1"));

    // The first statement succeeds and the second repeats the NIF 1A. The script is not undone as
    // a whole: what ran before the error stays, as the last check shows.
    const auto error = errorOf([&] {
        connection.executeScript(QStringLiteral("INSERT INTO VALORES (x) VALUES ('a;b');\n"
                                                "INSERT INTO CLIENTES (Nombre, NIF) VALUES ('Otra', '1A');"));
    });
    QVERIFY(error);
    QCOMPARE(error->number(), errors::IntegrityViolation);
    QCOMPARE(connection.query(QStringLiteral("SELECT x FROM VALORES")).first().text(QStringLiteral("x")),
             QStringLiteral("a;b"));
}

void TestPlatformDb::lastInsertIdIsPerConnection()
{
    Connection first;
    Connection second;
    first.open(connectionStringFor(m_database));
    second.open(connectionStringFor(m_database));

    // Each connection inserts one client after the two of the schema, so Carmen gets 3 and Diego
    // 4. The first connection must still answer 3 after the insert of the second.
    first.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre) VALUES (:Nombre)"),
                  {{QStringLiteral(":Nombre"), QStringLiteral("Carmen")}});
    const qint64 carmen = first.lastInsertId();
    second.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre) VALUES (:Nombre)"),
                   {{QStringLiteral(":Nombre"), QStringLiteral("Diego")}});
    const qint64 diego = second.lastInsertId();

    QCOMPARE(carmen, qint64(3));
    QCOMPARE(diego, qint64(4));
    QCOMPARE(first.lastInsertId(), carmen);
    const Rows rows = first.query(QStringLiteral("SELECT Nombre FROM CLIENTES WHERE Codigo_Cli = :Codigo"),
                                  {{QStringLiteral(":Codigo"), carmen}});
    QCOMPARE(rows.first().text(QStringLiteral("Nombre")), QStringLiteral("Carmen"));
}

void TestPlatformDb::errorNumbers_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<qint32>("number");

    // A repeated unique value and a missing required one share one number, which keeps faults in
    // the data apart from faults in the SQL.
    QTest::newRow("repeated unique value")
        << "INSERT INTO CLIENTES (Nombre, NIF) VALUES ('Otra', '1A')" << errors::IntegrityViolation;
    QTest::newRow("required column left Null")
        << "INSERT INTO CLIENTES (NIF) VALUES ('9Z')" << errors::IntegrityViolation;
    QTest::newRow("syntax error") << "SELEC Nombre FROM CLIENTES" << errors::DatabaseCommand;
    QTest::newRow("unknown table") << "SELECT * FROM NINGUNA" << errors::DatabaseCommand;
}

void TestPlatformDb::errorNumbers()
{
    QFETCH(QString, sql);
    QFETCH(qint32, number);

    Connection connection;
    connection.open(connectionStringFor(m_database));
    const auto error = errorOf([&] { connection.execute(sql); });
    QVERIFY(error);
    QCOMPARE(error->number(), number);
    QVERIFY(!error->description().isEmpty());
    // The text of what() begins with the number, so a log that keeps only that text still tells
    // the kind of error.
    QVERIFY(QByteArray(error->what()).startsWith(QByteArray::number(number)));
    QCOMPARE(names(connection).size(), 2);
}

void TestPlatformDb::errorsArePlacedAtTheCallersStatement_data()
{
    QTest::addColumn<QString>("operation");

    QTest::newRow("query") << "query";
    QTest::newRow("execute") << "execute";
    QTest::newRow("open") << "open";
    QTest::newRow("connection guard") << "guard";
    QTest::newRow("transaction") << "transaction";
    QTest::newRow("exclusive access") << "exclusive";
}

// The error log records the line of the statement that failed in the caller, not a line of this layer.
void TestPlatformDb::errorsArePlacedAtTheCallersStatement()
{
    QFETCH(QString, operation);
    Connection connection;
    connection.open(connectionStringFor(m_database));
    Connection other;
    other.open(connectionStringFor(m_database));
    Transaction holding(other); // keeps writers and exclusive access out
    const QString missing = path(QStringLiteral("missing.qst"));

    std::optional<Error> error;
    int line = 0;
    if (operation == QLatin1String("query")) {
        // The expected line is the one right after this, so the failing call must stay on the very
        // next line, in one piece. The same holds for every branch below.
        line = __LINE__ + 1;
        error = errorOf([&] { connection.query(QStringLiteral("SELECT * FROM NoSuchTable")); });
    } else if (operation == QLatin1String("execute")) {
        line = __LINE__ + 1;
        error = errorOf([&] { connection.execute(QStringLiteral("DELETE FROM NoSuchTable")); });
    } else if (operation == QLatin1String("open")) {
        // A separate connection is needed because the one above is already open, and a second open
        // would fail for that reason instead.
        Connection closed;
        line = __LINE__ + 1;
        error = errorOf([&] { closed.open(connectionStringFor(missing)); });
    } else if (operation == QLatin1String("guard")) {
        Connection closed;
        line = __LINE__ + 1;
        error = errorOf([&] { ConnectionGuard guard(closed, connectionStringFor(missing)); });
    } else if (operation == QLatin1String("transaction")) {
        other.execute(QStringLiteral("INSERT INTO VALORES (x) VALUES (1)"));
        line = __LINE__ + 1;
        error = errorOf([&] { Transaction transaction(connection); });
    } else {
        line = __LINE__ + 1;
        error = errorOf([&] { ExclusiveAccess access(m_database); });
    }

    QVERIFY(error);
    QCOMPARE(int(error->where().line()), line);
    // Only the end of the path is compared, since the compiler may record it in full or relative.
    // Renaming this source means changing the text here.
    QVERIFY2(QByteArray(error->where().file_name()).endsWith("tst_db.cpp"), error->where().file_name());
}

// The tests run under a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestPlatformDb)
