#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/exclusive.h"
#include "tests/support/damageddatabase.h"
#include "tests/support/filesizelimit.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using platform::Error;
using namespace platform::db;
namespace errors = platform::errors;

namespace {

const QString schema = QStringLiteral(R"(
CREATE TABLE CLIENTES (
    Codigo_Cli INTEGER PRIMARY KEY AUTOINCREMENT,
    Nombre TEXT NOT NULL,
    NIF TEXT UNIQUE,
    "Dirección_Cli" TEXT
);
CREATE TABLE VALORES (x);
INSERT INTO CLIENTES (Nombre, NIF, "Dirección_Cli") VALUES ('Ana López', '1A', 'C/ Mayor; 1');
INSERT INTO CLIENTES (Nombre, NIF, "Dirección_Cli") VALUES ('Benito Muñoz', '2B', NULL);
)");

// The error a piece of work throws, if any.
template<typename Work> std::optional<Error> errorOf(Work&& work)
{
    try {
        work();
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

template<typename Database> QStringList names(Database& connection)
{
    QStringList result;
    const Rows rows = connection.query(QStringLiteral("SELECT Nombre FROM CLIENTES ORDER BY Codigo_Cli"));
    for (const Row& row : rows)
        result.append(row.text(QStringLiteral("Nombre")));
    return result;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Another process holding the database for as long as the object lives.
class OtherProcess
{
public:
    OtherProcess(const QString& mode, const QString& file)
    {
        m_process.start(QStringLiteral(DB_LOCK_HOLDER), {mode, file});
    }
    ~OtherProcess()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    bool waitUntilLocked()
    {
        QByteArray output;
        for (int i = 0; i < 100 && !output.contains("locked"); ++i) {
            m_process.waitForReadyRead(100);
            output += m_process.readAllStandardOutput();
        }
        return output.contains("locked");
    }

private:
    QProcess m_process;
};

// What another process sees when it tries to read the file now: "ok" or "busy".
QByteArray probeFromOtherProcess(const QString& file)
{
    QProcess probe;
    probe.start(QStringLiteral(DB_LOCK_HOLDER), {QStringLiteral("probe"), file});
    probe.waitForFinished(10000);
    return probe.readAllStandardOutput().trimmed();
}

} // namespace

class TestPlatformDb : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void connectionStringRoundTrip_data();
    void connectionStringRoundTrip();
    void dataSourceOfParses_data();
    void dataSourceOfParses();

    void openCloseAndReopen();
    void openFailures_data();
    void openFailures();
    void refusedWriteIsReported();

    void rowValues_data();
    void rowValues();
    void rowColumnLookup();
    void rowsSteppedInPlace_data();
    void rowsSteppedInPlace();
    void rowsSteppedInPlaceStopAtAnError();
    void boundParameters_data();
    void boundParameters();
    void repeatedParameterName();
    void parameterMistakes_data();
    void parameterMistakes();
    void executeCountsChangedRows();
    void executeScriptKeepsSemicolonsInText();
    void lastInsertIdIsPerConnection();
    void errorNumbers_data();
    void errorNumbers();
    void errorsArePlacedAtTheCallersStatement_data();
    void errorsArePlacedAtTheCallersStatement();

    void ucase_data();
    void ucase();
    void like_data();
    void like();
    void searchAndOrderLikeSpanishLists();
    void collationComparesLikeSpanishLists_data();
    void collationComparesLikeSpanishLists();

    void transactions_data();
    void transactions();
    void transactionMisuse();
    void closingRollsBackOpenTransaction();
    void connectionGuard_data();
    void connectionGuard();

    void exclusiveAccessRefusedWhileAnotherProcessUsesDatabase_data();
    void exclusiveAccessRefusedWhileAnotherProcessUsesDatabase();
    void exclusiveAccessRefusedDuringWriteTransaction();
    void exclusiveAccessKeepsEveryoneOut();
    void exclusiveStatementsAndSavepoints();
    void compactionKeepsDataAndLeavesNoFiles();
    void damagedDatabaseIsNeitherCompactedNorCopied_data();
    void damagedDatabaseIsNeitherCompactedNorCopied();
    void backupAndRestoreRoundTrip();
    void backupIntoMissingFolderFails();
    void restoreRefusesBrokenSource_data();
    void restoreRefusesBrokenSource();
    void isIntactDatabase_data();
    void isIntactDatabase();

private:
    // A fresh database in the test folder, made the way the program makes one: an empty file
    // opened and given its schema.
    QString createDatabase(const QString& name = QStringLiteral("Usuarios.qst"));
    QString path(const QString& name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_database;
};

void TestPlatformDb::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_database = createDatabase();
}

void TestPlatformDb::cleanup()
{
    m_dir.reset();
}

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
    QTest::newRow("blanks and accents stay unquoted")
        << "/home/ana/Mis documentos/Peña/Usuarios.qst"
        << "Provider=SQLite;Data Source=/home/ana/Mis documentos/Peña/Usuarios.qst;";
    QTest::newRow("semicolon in a folder name") << "/datos/a;b/Usuarios.qst"
                                                << "Provider=SQLite;Data Source=\"/datos/a;b/Usuarios.qst\";";
    QTest::newRow("quote and semicolon") << "/datos/\"x\";y/Usuarios.qst"
                                         << "Provider=SQLite;Data Source=\"/datos/\"\"x\"\";y/Usuarios.qst\";";
    QTest::newRow("leading blank") << " Usuarios.qst"
                                   << "Provider=SQLite;Data Source=\" Usuarios.qst\";";
}

void TestPlatformDb::connectionStringRoundTrip()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);

    QCOMPARE(connectionStringFor(file), expected);
    QCOMPARE(dataSourceOf(connectionStringFor(file)), file);
}

void TestPlatformDb::dataSourceOfParses_data()
{
    QTest::addColumn<QString>("connectionString");
    QTest::addColumn<QString>("expected");

    QTest::newRow("keys without regard to case, blanks around") << " provider = sqlite ; data source = /a/b.qst ;"
                                                                << "/a/b.qst";
    QTest::newRow("old provider's shape")
        << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\x\\Usuarios.qst;Persist Security Info=False;"
        << "C:\\x\\Usuarios.qst";
    QTest::newRow("single quotes") << "Data Source='/a;b/c.qst';Provider=SQLite"
                                   << "/a;b/c.qst";
    QTest::newRow("part without value before it") << "Persist Security Info;Data Source=/x.qst"
                                                  << "/x.qst";
    QTest::newRow("last part without semicolon") << "Provider=SQLite;Data Source=/x.qst"
                                                 << "/x.qst";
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
    const auto closedQuery = errorOf([&] { connection.query(QStringLiteral("SELECT 1")); });
    QVERIFY(closedQuery);
    QCOMPARE(closedQuery->number(), errors::ObjectClosed);

    const QString connectionString = connectionStringFor(m_database);
    connection.open(connectionString);
    QCOMPARE(connection.state(), 1);
    QCOMPARE(connection.connectionString(), connectionString);
    QCOMPARE(connection.databaseFile(), m_database);
    QVERIFY(connection.database().isOpen());
    const auto secondOpen = errorOf([&] { connection.open(connectionString); });
    QVERIFY(secondOpen);
    QCOMPARE(secondOpen->number(), errors::ObjectOpen);
    QCOMPARE(connection.state(), 1);

    connection.close();
    QCOMPARE(connection.state(), 0);
    connection.close();
    QCOMPARE(connection.state(), 0);

    connection.open(connectionString);
    QCOMPARE(connection.state(), 1);
    QCOMPARE(names(connection), QStringList({"Ana López", "Benito Muñoz"}));
    const Rows journal = connection.query(QStringLiteral("PRAGMA journal_mode"));
    QCOMPARE(journal.first().text(QStringLiteral("journal_mode")), QStringLiteral("delete"));
}

void TestPlatformDb::openFailures_data()
{
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<QString>("connectionString");
    QTest::addColumn<qint32>("number");

    const QString ours = QStringLiteral("Provider=SQLite;Data Source=%1;");
    QTest::newRow("missing file") << "nothing" << ours << errors::FileNotFound;
    QTest::newRow("text file that is not a database") << "text" << ours << errors::DatabaseCommand;
    QTest::newRow("folder instead of a file") << "folder" << ours << errors::FileNotFound;
    QTest::newRow("no data source") << "database"
                                    << "Provider=SQLite;" << errors::DatabaseCommand;
    QTest::newRow("another provider") << "database"
                                      << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;" << errors::DatabaseCommand;
}

void TestPlatformDb::openFailures()
{
    QFETCH(QString, prepare);
    QFETCH(QString, connectionString);
    QFETCH(qint32, number);

    const QString file = path(QStringLiteral("otra.qst"));
    const QByteArray text("Esto no es una base de datos.\n");
    if (prepare == QLatin1String("text"))
        writeFile(file, text);
    else if (prepare == QLatin1String("folder"))
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("otra.qst")));
    else if (prepare == QLatin1String("database"))
        QVERIFY(QFile::copy(m_database, file));

    Connection connection;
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
    QCOMPARE(folderEntries(m_dir->path()).size(), prepare == QLatin1String("nothing") ? 1 : 2);

    // The same object opens a good database afterwards.
    connection.open(connectionStringFor(m_database));
    QCOMPARE(connection.state(), 1);
}

void TestPlatformDb::refusedWriteIsReported()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    QCOMPARE(names(connection), QStringList({"Ana López", "Benito Muñoz"}));
    std::optional<Error> error;
    {
        // The system refuses every byte this process would write, as it does for anyone.
        const testsupport::FileSizeLimit nothingWritable(0);
        error = errorOf([&] {
            connection.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre) VALUES (:Nombre)"),
                               {{QStringLiteral(":Nombre"), QStringLiteral("Carmen")}});
        });
    }
    QVERIFY(error);
    QCOMPARE(error->number(), errors::DatabaseCommand);
    QCOMPARE(connection.state(), 1);
    QCOMPARE(names(connection).size(), 2);
}

void TestPlatformDb::rowValues_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("flag");

    QTest::newRow("Null") << "NULL" << true << "" << false;
    QTest::newRow("empty text") << "''" << false << "" << false;
    QTest::newRow("text") << "'Sí'" << false << "Sí" << false;
    QTest::newRow("No") << "0" << false << "0" << false;
    QTest::newRow("Yes") << "1" << false << "1" << true;
    QTest::newRow("Yes as the old engine stored it") << "-1" << false << "-1" << true;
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
    QTest::newRow("empty text") << "''" << int(ColumnType::Text) << QByteArray("");
    QTest::newRow("text with accents") << "'Ñandú'" << int(ColumnType::Text) << QByteArray("Ñandú");
    QTest::newRow("whole number as its decimal text")
        << "-9007199254740993" << int(ColumnType::Integer) << QByteArray("-9007199254740993");
    QTest::newRow("real") << "0.5" << int(ColumnType::Real) << QByteArray("0.5");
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
            QCOMPARE(row.count(), 2);
            seen.append({int(row.type(0)), row.utf8(0).toByteArray() + '|' + row.utf8(1).toByteArray()});
        });
    const QByteArray first = utf8 + "|7";
    const QByteArray second = utf8 + "|8";
    QCOMPARE(seen, (QList<std::pair<int, QByteArray>> {{type, first}, {type, second}}));
}

void TestPlatformDb::rowsSteppedInPlaceStopAtAnError()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    int rows = 0;
    const auto error = errorOf([&] {
        connection.forEachRow(QStringLiteral("SELECT like(:p, 'x') UNION ALL SELECT 1"),
                              {{QStringLiteral(":p"), QString(60'000, u'%')}}, [&](const RowView&) { ++rows; });
    });
    QVERIFY(error);
    QCOMPARE(error->number(), errors::QueryTooComplex);
    QCOMPARE(rows, 0);
}

void TestPlatformDb::rowColumnLookup()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    const Rows rows = connection.query(
        QStringLiteral(R"(SELECT Codigo_Cli, Nombre, "Dirección_Cli" FROM CLIENTES ORDER BY Codigo_Cli)"));
    QCOMPARE(rows.size(), 2);
    Row row = rows.first();

    QCOMPARE(row.count(), 3);
    QCOMPARE(row.columnName(2), QStringLiteral("Dirección_Cli"));
    QCOMPARE(row.indexOf(QStringLiteral("NOMBRE")), 1);
    QCOMPARE(row.text(QStringLiteral("nombre")), QStringLiteral("Ana López"));
    QCOMPARE(row.text(QStringLiteral("DIRECCIÓN_CLI")), QStringLiteral("C/ Mayor; 1"));
    QVERIFY(rows.at(1).isNull(QStringLiteral("dirección_cli")));
    QVERIFY(!row.contains(QStringLiteral("NIF")));

    const auto unknown = errorOf([&] { row.value(QStringLiteral("NIF")); });
    QVERIFY(unknown);
    QCOMPARE(unknown->number(), errors::ItemNotFound);
    QVERIFY(unknown->description().contains(QStringLiteral("NIF")));
    const auto unknownSet = errorOf([&] { row.setValue(QStringLiteral("NIF"), 1); });
    QVERIFY(unknownSet);
    QCOMPARE(unknownSet->number(), errors::ItemNotFound);

    row.setValue(QStringLiteral("NOMBRE"), QVariant());
    QVERIFY(row.isNull(QStringLiteral("Nombre")));
    QCOMPARE(row.text(QStringLiteral("Nombre")), QString());
}

void TestPlatformDb::boundParameters_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("storedType");

    const QString tricky = QStringLiteral("\"x\"'); DROP TABLE CLIENTES; --");
    QTest::newRow("single quote") << QVariant(QStringLiteral("O'Brien")) << QVariant(QStringLiteral("O'Brien"))
                                  << "text";
    QTest::newRow("text that looks like SQL") << QVariant(tricky) << QVariant(tricky) << "text";
    QTest::newRow("accents and ñ") << QVariant(QStringLiteral("Dirección Ñandú"))
                                   << QVariant(QStringLiteral("Dirección Ñandú")) << "text";
    QTest::newRow("untouched text box stores empty text")
        << QVariant(QString()) << QVariant(QStringLiteral("")) << "text";
    QTest::newRow("invalid variant stores Null") << QVariant() << QVariant() << "null";
    QTest::newRow("integer") << QVariant(42) << QVariant(qlonglong(42)) << "integer";
    QTest::newRow("integer beyond 32 bits")
        << QVariant(qlonglong(9007199254740993LL)) << QVariant(qlonglong(9007199254740993LL)) << "integer";
    QTest::newRow("real") << QVariant(2.5) << QVariant(2.5) << "real";
    QTest::newRow("Yes") << QVariant(true) << QVariant(qlonglong(1)) << "integer";
    QTest::newRow("No") << QVariant(false) << QVariant(qlonglong(0)) << "integer";
    QTest::newRow("date as ISO text") << QVariant(QDate(2024, 3, 5)) << QVariant(QStringLiteral("2024-03-05"))
                                      << "text";
    QTest::newRow("invalid date stores Null") << QVariant(QDate()) << QVariant() << "null";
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
    QCOMPARE(names(connection).size(), 2);
}

void TestPlatformDb::repeatedParameterName()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    const Rows rows = connection.query(QStringLiteral("SELECT :Texto || '-' || :Texto AS r"),
                                       {{QStringLiteral(":Texto"), QStringLiteral("ab")}});
    QCOMPARE(rows.first().text(QStringLiteral("r")), QStringLiteral("ab-ab"));
}

void TestPlatformDb::parameterMistakes_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Params>("params");

    QTest::newRow("parameter without value") << "INSERT INTO VALORES (x) VALUES (:Valor)" << Params();
    QTest::newRow("value for a parameter the statement lacks") << "SELECT 1" << Params({{QStringLiteral(":Valor"), 1}});
    QTest::newRow("name without its colon") << "SELECT :Valor" << Params({{QStringLiteral("Valor"), 1}});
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
    QCOMPARE(connection.execute(QStringLiteral("SELECT * FROM CLIENTES")), 0);
    QCOMPARE(connection.execute(QStringLiteral("DELETE FROM CLIENTES")), 2);
}

void TestPlatformDb::executeScriptKeepsSemicolonsInText()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    QCOMPARE(connection.query(QStringLiteral(R"(SELECT "Dirección_Cli" FROM CLIENTES WHERE NIF = '1A')"))
                 .first()
                 .text(QStringLiteral("Dirección_Cli")),
             QStringLiteral("C/ Mayor; 1"));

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
        line = __LINE__ + 1;
        error = errorOf([&] { connection.query(QStringLiteral("SELECT * FROM NoSuchTable")); });
    } else if (operation == QLatin1String("execute")) {
        line = __LINE__ + 1;
        error = errorOf([&] { connection.execute(QStringLiteral("DELETE FROM NoSuchTable")); });
    } else if (operation == QLatin1String("open")) {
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
    QVERIFY2(QByteArray(error->where().file_name()).endsWith("tst_db.cpp"), error->where().file_name());
}

void TestPlatformDb::ucase_data()
{
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("ñ") << QVariant(QStringLiteral("muñoz")) << QVariant(QStringLiteral("MUÑOZ"));
    QTest::newRow("accent") << QVariant(QStringLiteral("josé")) << QVariant(QStringLiteral("JOSÉ"));
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << QVariant(QStringLiteral(""));
    QTest::newRow("Null stays Null") << QVariant() << QVariant();
}

void TestPlatformDb::ucase()
{
    QFETCH(QVariant, text);
    QFETCH(QVariant, expected);

    Connection connection;
    connection.open(connectionStringFor(m_database));
    const Rows rows = connection.query(QStringLiteral("SELECT UCASE(:Texto) AS r"), {{QStringLiteral(":Texto"), text}});
    QCOMPARE(rows.first().value(QStringLiteral("r")), expected);
}

void TestPlatformDb::like_data()
{
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<QVariant>("pattern");
    QTest::addColumn<QString>("escape");
    QTest::addColumn<QVariant>("expected"); // 1, 0 or Null

    const QVariant yes(qlonglong(1));
    const QVariant no(qlonglong(0));
    auto row = [](const char* name, const QVariant& text, const QVariant& pattern, const QVariant& expected,
                  const QString& escape = QString()) {
        QTest::newRow(name) << text << pattern << escape << expected;
    };
    const auto s = [](const char16_t* text) {
        return QVariant(QString::fromUtf16(text));
    };

    row("ñ against Ñ", s(u"muñoz"), s(u"MUÑ%"), yes);
    row("accent in the pattern", s(u"jose"), s(u"JOSÉ"), yes);
    row("accent in the text", s(u"José"), s(u"jose"), yes);
    row("ñ is not n", s(u"nuñez"), s(u"nunez"), no);
    row("n is not ñ", s(u"nunez"), s(u"NUÑEZ"), no);
    row("ñ without regard to case", s(u"NUÑEZ"), s(u"nuñez"), yes);
    row("ñ written as n and a combining tilde", s(u"mun\u0303oz"), s(u"MUÑOZ"), yes);
    row("underscore is one character", s(u"Ángel"), s(u"_NGEL"), yes);
    row("underscore needs a character", s(u"ngel"), s(u"_ngel"), no);
    row("percent on both sides", s(u"Canción de cuna"), s(u"%CION%"), yes);
    row("no match", s(u"Pérez"), s(u"%lopez%"), no);
    row("percent needs backtracking", s(u"abcabcabd"), s(u"%abd"), yes);
    row("more in the pattern than the text", s(u"aaa"), s(u"%a%a%a%a%"), no);
    row("percent matches empty text", s(u""), s(u"%"), yes);
    row("number as text", QVariant(123), s(u"12%"), yes);
    row("escaped percent", s(u"100%"), s(u"100!%"), yes, QStringLiteral("!"));
    row("escaped percent is literal", s(u"1000"), s(u"100!%"), no, QStringLiteral("!"));
    row("escaped underscore", s(u"a_b"), s(u"a!_b"), yes, QStringLiteral("!"));
    row("escaped underscore is literal", s(u"axb"), s(u"a!_b"), no, QStringLiteral("!"));
    row("Null text", QVariant(), s(u"%"), QVariant());
    row("Null pattern", s(u"x"), QVariant(), QVariant());
}

void TestPlatformDb::like()
{
    QFETCH(QVariant, text);
    QFETCH(QVariant, pattern);
    QFETCH(QString, escape);
    QFETCH(QVariant, expected);

    Connection connection;
    connection.open(connectionStringFor(m_database));
    Params params {{QStringLiteral(":Texto"), text}, {QStringLiteral(":Patron"), pattern}};
    QString sql = QStringLiteral("SELECT :Texto LIKE :Patron AS r");
    if (!escape.isEmpty()) {
        sql = QStringLiteral("SELECT :Texto LIKE :Patron ESCAPE :Escape AS r");
        params.append({QStringLiteral(":Escape"), escape});
    }
    QCOMPARE(connection.query(sql, params).first().value(QStringLiteral("r")), expected);
    if (expected.isValid()) {
        const QString notLike = QString(sql).replace(QStringLiteral(" LIKE "), QStringLiteral(" NOT LIKE "));
        QCOMPARE(connection.query(notLike, params).first().value(QStringLiteral("r")).toLongLong(),
                 1 - expected.toLongLong());
    }
}

void TestPlatformDb::searchAndOrderLikeSpanishLists()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    connection.execute(QStringLiteral("DELETE FROM CLIENTES"));
    const QStringList shuffled {"Zamora", "ñu",     "Nuñez", "nunez", "Ávila", "avellano",
                                "Olmo",   "Murcia", "Muñoz", "éxito", "Eva"};
    for (const QString& name : shuffled)
        connection.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre) VALUES (:Nombre)"),
                           {{QStringLiteral(":Nombre"), name}});

    auto select = [&](const QString& sql, const Params& params = {}) {
        QStringList result;
        const Rows rows = connection.query(sql, params);
        for (const Row& row : rows)
            result.append(row.text(QStringLiteral("Nombre")));
        return result;
    };
    QCOMPARE(select(QStringLiteral("SELECT Nombre FROM CLIENTES ORDER BY Nombre COLLATE NOCASE_ES")),
             QStringList(
                 {"avellano", "Ávila", "Eva", "éxito", "Muñoz", "Murcia", "nunez", "Nuñez", "ñu", "Olmo", "Zamora"}));
    QCOMPARE(select(QStringLiteral("SELECT Nombre FROM CLIENTES ORDER BY Nombre COLLATE NOCASE_ES DESC")).first(),
             QStringLiteral("Zamora"));
    // One pattern against many rows: the folded pattern is reused from row to row.
    QCOMPARE(select(QStringLiteral("SELECT Nombre FROM CLIENTES WHERE Nombre LIKE :Patron "
                                   "ORDER BY Nombre COLLATE NOCASE_ES"),
                    {{QStringLiteral(":Patron"), QStringLiteral("%Ñ%")}}),
             QStringList({"Muñoz", "Nuñez", "ñu"}));
    QCOMPARE(select(QStringLiteral("SELECT Nombre FROM CLIENTES WHERE UCASE(Nombre) LIKE :Patron "
                                   "ORDER BY Nombre COLLATE NOCASE_ES"),
                    {{QStringLiteral(":Patron"), QStringLiteral("A%")}}),
             QStringList({"avellano", "Ávila"}));
}

void TestPlatformDb::collationComparesLikeSpanishLists_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("expected");
    QTest::newRow("ASCII differing only in case") << QStringLiteral("garcia") << QStringLiteral("GARCIA") << 0;
    QTest::newRow("ASCII in order") << QStringLiteral("Garcia") << QStringLiteral("gonzalez") << -1;
    QTest::newRow("prefix first") << QStringLiteral("Ana") << QStringLiteral("ana maria") << -1;
    QTest::newRow("accent ignored after ASCII prefix") << QStringLiteral("avila") << QStringLiteral("Ávila") << 0;
    QTest::newRow("n before ñ") << QStringLiteral("nunez") << QStringLiteral("Nuñez") << -1;
    QTest::newRow("ñ before o") << QStringLiteral("Muñoz") << QStringLiteral("Muoz") << -1;
    QTest::newRow("ñ decomposed equals precomposed")
        << QStringLiteral("nun") + QChar(0x0303) + QStringLiteral("ez") << QStringLiteral("NUÑEZ") << 0;
    QTest::newRow("shorter ASCII before accented tail") << QStringLiteral("Jose") << QStringLiteral("Josema") << -1;
    QTest::newRow("ended against a lone combining mark")
        << QStringLiteral("Jose") << QStringLiteral("Jose") + QChar(0x0301) << 0;
    QTest::newRow("Z after ñ") << QStringLiteral("Zoe") << QStringLiteral("Ñandú") << 1;
}

void TestPlatformDb::collationComparesLikeSpanishLists()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, expected);
    Connection connection;
    connection.open(connectionStringFor(m_database));
    const Rows rows = connection.query(
        QStringLiteral("SELECT CASE WHEN :L = :R COLLATE NOCASE_ES THEN 0 WHEN :L < :R COLLATE NOCASE_ES THEN -1 "
                       "ELSE 1 END AS Orden"),
        {{QStringLiteral(":L"), left}, {QStringLiteral(":R"), right}});
    QCOMPARE(rows.first().value(QStringLiteral("Orden")).toInt(), expected);
}

void TestPlatformDb::transactions_data()
{
    QTest::addColumn<QString>("innerEnd"); // empty: no inner transaction
    QTest::addColumn<QString>("outerEnd");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("commit") << ""
                            << "commit" << QStringList {"Carmen"};
    QTest::newRow("explicit rollback") << ""
                                       << "rollback" << QStringList();
    QTest::newRow("rollback on leaving the scope") << ""
                                                   << "scope" << QStringList();
    QTest::newRow("inner and outer committed") << "commit"
                                               << "commit" << QStringList {"Carmen", "Diego"};
    QTest::newRow("inner rolled back, outer committed") << "rollback"
                                                        << "commit" << QStringList {"Carmen", "Elena"};
    QTest::newRow("inner left to its scope, outer committed") << "scope"
                                                              << "commit" << QStringList {"Carmen", "Elena"};
    QTest::newRow("inner committed, outer rolled back") << "commit"
                                                        << "rollback" << QStringList();
}

void TestPlatformDb::transactions()
{
    QFETCH(QString, innerEnd);
    QFETCH(QString, outerEnd);
    QFETCH(QStringList, expected);

    Connection connection;
    connection.open(connectionStringFor(m_database));
    connection.execute(QStringLiteral("DELETE FROM CLIENTES"));
    const auto insert = [&](const QString& name) {
        connection.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre) VALUES (:Nombre)"),
                           {{QStringLiteral(":Nombre"), name}});
    };
    const auto end = [](Transaction& transaction, const QString& how) {
        if (how == QLatin1String("commit"))
            transaction.commit();
        else if (how == QLatin1String("rollback"))
            transaction.rollback();
    };

    {
        Transaction outer(connection);
        QVERIFY(outer.isActive());
        QCOMPARE(connection.transactionDepth(), 1);
        insert(QStringLiteral("Carmen"));
        if (!innerEnd.isEmpty()) {
            {
                Transaction inner(connection);
                QCOMPARE(connection.transactionDepth(), 2);
                insert(QStringLiteral("Diego"));
                end(inner, innerEnd);
            }
            QCOMPARE(connection.transactionDepth(), 1);
            if (innerEnd != QLatin1String("commit"))
                insert(QStringLiteral("Elena"));
        }
        end(outer, outerEnd);
        QCOMPARE(outer.isActive(), outerEnd == QLatin1String("scope"));
    }
    QCOMPARE(connection.transactionDepth(), 0);
    QCOMPARE(names(connection), expected);

    // What was committed is on disk for every other connection.
    Connection other;
    other.open(connectionStringFor(m_database));
    QCOMPARE(names(other), expected);
}

void TestPlatformDb::transactionMisuse()
{
    Connection connection;
    const auto closed = errorOf([&] { Transaction transaction(connection); });
    QVERIFY(closed);
    QCOMPARE(closed->number(), errors::ObjectClosed);
    QCOMPARE(connection.transactionDepth(), 0);

    connection.open(connectionStringFor(m_database));
    Transaction outer(connection);
    connection.execute(QStringLiteral("DELETE FROM CLIENTES"));
    {
        Transaction inner(connection);
        // Committing the outer one first would commit the inner one's work behind its back.
        const auto early = errorOf([&] { outer.commit(); });
        QVERIFY(early);
        QVERIFY(outer.isActive());
        inner.commit();
    }
    outer.commit();
    const auto twice = errorOf([&] { outer.commit(); });
    QVERIFY(twice);
    QVERIFY(names(connection).isEmpty());
}

void TestPlatformDb::closingRollsBackOpenTransaction()
{
    Connection connection;
    const QString connectionString = connectionStringFor(m_database);
    connection.open(connectionString);
    auto stale = std::make_unique<Transaction>(connection);
    connection.execute(QStringLiteral("DELETE FROM CLIENTES"));
    connection.close();
    QCOMPARE(connection.transactionDepth(), 0);

    connection.open(connectionString);
    QCOMPARE(names(connection).size(), 2);
    {
        Transaction current(connection);
        connection.execute(QStringLiteral("DELETE FROM CLIENTES WHERE NIF = '1A'"));
        // The transaction of the earlier open must leave this one alone.
        stale.reset();
        QCOMPARE(connection.transactionDepth(), 1);
        current.commit();
    }
    QCOMPARE(names(connection), QStringList {"Benito Muñoz"});
}

void TestPlatformDb::connectionGuard_data()
{
    QTest::addColumn<bool>("startsOpen");
    QTest::addColumn<bool>("closeAtEnd");
    QTest::addColumn<bool>("keepOpen");
    QTest::addColumn<bool>("transactionOpen");
    QTest::addColumn<bool>("openAfterwards");

    QTest::newRow("opens a closed connection and closes it") << false << true << false << false << false;
    QTest::newRow("closes a connection it found open") << true << true << false << false << false;
    QTest::newRow("leaves it open when not asked to close") << false << false << false << false << true;
    QTest::newRow("keepOpen leaves it open") << false << true << true << false << true;
    QTest::newRow("leaves it open while a transaction runs") << false << true << false << true << true;
}

void TestPlatformDb::connectionGuard()
{
    QFETCH(bool, startsOpen);
    QFETCH(bool, closeAtEnd);
    QFETCH(bool, keepOpen);
    QFETCH(bool, transactionOpen);
    QFETCH(bool, openAfterwards);

    const QString connectionString = connectionStringFor(m_database);
    Connection connection;
    if (startsOpen)
        connection.open(connectionString);
    std::optional<Transaction> transaction;
    {
        ConnectionGuard guard(connection, connectionString, closeAtEnd);
        QCOMPARE(connection.state(), 1);
        QCOMPARE(names(connection).size(), 2);
        if (keepOpen)
            guard.keepOpen();
        if (transactionOpen)
            transaction.emplace(connection);
    }
    QCOMPARE(connection.isOpen(), openAfterwards);
    if (transaction)
        transaction->commit();

    Connection closedOne;
    const auto error = errorOf([&] { ConnectionGuard guard(closedOne, connectionStringFor(path("no.qst"))); });
    QVERIFY(error);
    QCOMPARE(error->number(), errors::FileNotFound);
}

void TestPlatformDb::exclusiveAccessRefusedWhileAnotherProcessUsesDatabase_data()
{
    QTest::addColumn<QString>("mode");

    QTest::newRow("reading") << "read";
    QTest::newRow("writing") << "write";
    QTest::newRow("holding it exclusively") << "exclusive";
}

void TestPlatformDb::exclusiveAccessRefusedWhileAnotherProcessUsesDatabase()
{
    QFETCH(QString, mode);

    {
        OtherProcess other(mode, m_database);
        QVERIFY(other.waitUntilLocked());
        const auto error = errorOf([&] { ExclusiveAccess access(m_database); });
        QVERIFY(error);
        QCOMPARE(error->number(), errors::DatabaseBusy);
        QCOMPARE(error->number(), -2147467259);
    }
    // Once the other process has let go, the test succeeds; an idle open connection is no obstacle.
    Connection idle;
    idle.open(connectionStringFor(m_database));
    ExclusiveAccess access(m_database);
}

void TestPlatformDb::exclusiveAccessRefusedDuringWriteTransaction()
{
    Connection connection;
    connection.open(connectionStringFor(m_database));
    {
        Transaction transaction(connection);
        const auto error = errorOf([&] { ExclusiveAccess access(m_database); });
        QVERIFY(error);
        QCOMPARE(error->number(), errors::DatabaseBusy);
    }
    ExclusiveAccess access(m_database);
}

void TestPlatformDb::exclusiveAccessKeepsEveryoneOut()
{
    const auto missing = errorOf([&] { ExclusiveAccess access(path(QStringLiteral("no.qst"))); });
    QVERIFY(missing);
    QCOMPARE(missing->number(), errors::FileNotFound);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("no.qst"))));

    {
        ExclusiveAccess access(m_database);
        QCOMPARE(probeFromOtherProcess(m_database), QByteArray("busy"));
        const auto second = errorOf([&] { ExclusiveAccess again(m_database); });
        QVERIFY(second);
        QCOMPARE(second->number(), errors::DatabaseBusy);

        access.compact();
        access.backupTo(path(QStringLiteral("copia.mee")));
        QCOMPARE(probeFromOtherProcess(m_database), QByteArray("busy"));

        // The shared connection cannot open meanwhile; it waits its busy time, then reports.
        Connection connection;
        const auto refused = errorOf([&] { connection.open(connectionStringFor(m_database)); });
        QVERIFY(refused);
        QCOMPARE(refused->number(), errors::DatabaseBusy);
        QCOMPARE(connection.state(), 0);
    }
    QCOMPARE(probeFromOtherProcess(m_database), QByteArray("ok"));
}

void TestPlatformDb::exclusiveStatementsAndSavepoints()
{
    const auto insert = [](ExclusiveAccess& access, const QString& name, const QVariant& nif = QVariant()) {
        access.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre, NIF) VALUES (:Nombre, :NIF)"),
                       {{QStringLiteral(":Nombre"), name}, {QStringLiteral(":NIF"), nif}});
    };
    {
        ExclusiveAccess access(m_database);
        // The exclusive connection compares text as every other connection does.
        QCOMPARE(access.execute(QStringLiteral("UPDATE CLIENTES SET NIF = :NIF WHERE Nombre LIKE :Patron"),
                                {{QStringLiteral(":NIF"), QStringLiteral("3C")},
                                 {QStringLiteral(":Patron"), QStringLiteral("ANA LÓPEZ")}}),
                 1);

        access.inSavepoint([&] { insert(access, QStringLiteral("Carmen")); });
        const auto failed = errorOf([&] {
            access.inSavepoint([&] {
                insert(access, QStringLiteral("Diego"));
                insert(access, QStringLiteral("Elena"), QStringLiteral("3C"));
            });
        });
        QVERIFY(failed);
        QCOMPARE(failed->number(), errors::IntegrityViolation);

        std::optional<Error> inner;
        access.inSavepoint([&] {
            insert(access, QStringLiteral("Fernando"));
            inner = errorOf([&] {
                access.inSavepoint([&] {
                    insert(access, QStringLiteral("Gloria"));
                    throw Error(errors::DatabaseCommand, QStringLiteral("parada"));
                });
            });
        });
        QVERIFY(inner);
        QCOMPARE(inner->description(), QStringLiteral("parada"));
        QCOMPARE(names(access), QStringList({"Ana López", "Benito Muñoz", "Carmen", "Fernando"}));
    }
    Connection connection;
    connection.open(connectionStringFor(m_database));
    QCOMPARE(names(connection), QStringList({"Ana López", "Benito Muñoz", "Carmen", "Fernando"}));
    QCOMPARE(connection.query(QStringLiteral("SELECT NIF FROM CLIENTES WHERE Codigo_Cli = 1"))
                 .first()
                 .text(QStringLiteral("NIF")),
             QStringLiteral("3C"));
}

void TestPlatformDb::compactionKeepsDataAndLeavesNoFiles()
{
    {
        Connection connection;
        connection.open(connectionStringFor(m_database));
        Transaction transaction(connection);
        for (int i = 0; i < 500; ++i)
            connection.execute(QStringLiteral("INSERT INTO VALORES (x) VALUES (:Valor)"),
                               {{QStringLiteral(":Valor"), QString(1000, QChar(u'a' + i % 26))}});
        transaction.commit();
        connection.execute(QStringLiteral("DELETE FROM VALORES WHERE rowid > 10"));
    }
    const qint64 before = QFileInfo(m_database).size();
    {
        ExclusiveAccess access(m_database);
        access.compact();
    }
    QVERIFY2(QFileInfo(m_database).size() < before / 4, "the free pages were not given back");
    QCOMPARE(folderEntries(m_dir->path()), QStringList {"Usuarios.qst"});
    QVERIFY(platform::db::isIntactDatabase(m_database, {QStringLiteral("CLIENTES"), QStringLiteral("VALORES")}));

    Connection connection;
    connection.open(connectionStringFor(m_database));
    QCOMPARE(names(connection), QStringList({"Ana López", "Benito Muñoz"}));
    const Rows rows = connection.query(QStringLiteral("SELECT count(*) AS n, sum(length(x)) AS total FROM VALORES"));
    QCOMPARE(rows.first().value(QStringLiteral("n")), QVariant(qlonglong(10)));
    QCOMPARE(rows.first().value(QStringLiteral("total")), QVariant(qlonglong(10000)));
}

void TestPlatformDb::damagedDatabaseIsNeitherCompactedNorCopied_data()
{
    QTest::addColumn<bool>("backup");

    QTest::newRow("compaction") << false;
    QTest::newRow("backup") << true;
}

// A rebuild keeps only what can still be read, so a damaged file is left exactly as it is.
void TestPlatformDb::damagedDatabaseIsNeitherCompactedNorCopied()
{
    QFETCH(bool, backup);
    QVERIFY(testsupport::damageTable(m_database, QStringLiteral("CLIENTES")));
    const QByteArray damaged = readFile(m_database);
    const QString target = path(QStringLiteral("copia.mee"));

    const auto error = errorOf([&] {
        ExclusiveAccess access(m_database);
        if (backup)
            access.backupTo(target);
        else
            access.compact();
    });

    QVERIFY(error);
    QCOMPARE(error->number(), errors::DatabaseDamaged);
    QVERIFY2(error->description().contains(QStringLiteral("out of order")), qPrintable(error->description()));
    QCOMPARE(readFile(m_database), damaged);
    QCOMPARE(folderEntries(m_dir->path()), QStringList {"Usuarios.qst"});
}

void TestPlatformDb::backupAndRestoreRoundTrip()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("copias")));
    const QString backup = path(QStringLiteral("copias/PlanoraBrenix - lunes.mee"));
    writeFile(backup, "una copia anterior que no es una base de datos");
    {
        ExclusiveAccess access(m_database);
        access.backupTo(backup);
    }
    QCOMPARE(folderEntries(path(QStringLiteral("copias"))), QStringList {"PlanoraBrenix - lunes.mee"});
    QVERIFY(platform::db::isIntactDatabase(backup, {QStringLiteral("CLIENTES")}));

    Connection connection;
    connection.open(connectionStringFor(m_database));
    connection.execute(QStringLiteral("DELETE FROM CLIENTES WHERE NIF = '1A'"));
    connection.execute(QStringLiteral("INSERT INTO CLIENTES (Nombre) VALUES ('Carmen')"));
    QCOMPARE(names(connection), QStringList({"Benito Muñoz", "Carmen"}));

    {
        // The idle shared connection stays open through the restore, as between two units of work.
        ExclusiveAccess access(m_database);
        access.restoreFrom(backup, {QStringLiteral("CLIENTES")});
    }
    QCOMPARE(names(connection), QStringList({"Ana López", "Benito Muñoz"}));
    QCOMPARE(folderEntries(m_dir->path()), QStringList({"Usuarios.qst", "copias"}));

    Connection fromBackup;
    fromBackup.open(connectionStringFor(backup));
    QCOMPARE(names(fromBackup), QStringList({"Ana López", "Benito Muñoz"}));
}

void TestPlatformDb::backupIntoMissingFolderFails()
{
    ExclusiveAccess access(m_database);
    const QString target = path(QStringLiteral("no/existe/copia.mee"));
    const auto error = errorOf([&] { access.backupTo(target); });
    QVERIFY(error);
    QCOMPARE(error->number(), errors::PathNotFound);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("no"))));
}

void TestPlatformDb::restoreRefusesBrokenSource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("requiredTables");

    QTest::newRow("text file") << "text" << QStringList();
    QTest::newRow("missing file") << "missing" << QStringList();
    QTest::newRow("database of another program") << "other" << QStringList {"CLIENTES"};
    QTest::newRow("cut-off copy") << "truncated" << QStringList();
}

void TestPlatformDb::restoreRefusesBrokenSource()
{
    QFETCH(QString, source);
    QFETCH(QStringList, requiredTables);

    const QString file = path(QStringLiteral("elegida.mee"));
    if (source == QLatin1String("text")) {
        writeFile(file, "Esto no es una copia.\n");
    } else if (source == QLatin1String("other")) {
        writeFile(file, QByteArray());
        Connection other;
        other.open(connectionStringFor(file));
        other.execute(QStringLiteral("CREATE TABLE Facturas (n)"));
    } else if (source == QLatin1String("truncated")) {
        {
            Connection connection;
            connection.open(connectionStringFor(m_database));
            connection.execute(QStringLiteral("INSERT INTO VALORES (x) VALUES (zeroblob(100000))"));
        }
        const QByteArray whole = readFile(m_database);
        writeFile(file, whole.left(whole.size() / 2));
    }
    const QByteArray original = readFile(m_database);
    const QStringList entries = folderEntries(m_dir->path());

    {
        ExclusiveAccess access(m_database);
        const auto error = errorOf([&] { access.restoreFrom(file, requiredTables); });
        QVERIFY(error);
        QVERIFY(error->number() != errors::DatabaseBusy);
    }
    QCOMPARE(readFile(m_database), original);
    QCOMPARE(folderEntries(m_dir->path()), entries);
    Connection connection;
    connection.open(connectionStringFor(m_database));
    QCOMPARE(names(connection), QStringList({"Ana López", "Benito Muñoz"}));
}

void TestPlatformDb::isIntactDatabase_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("requiredTables");
    QTest::addColumn<bool>("intact");

    QTest::newRow("our database") << "Usuarios.qst" << QStringList {"CLIENTES", "VALORES"} << true;
    QTest::newRow("table names without regard to case") << "Usuarios.qst" << QStringList {"clientes"} << true;
    QTest::newRow("a required table missing") << "Usuarios.qst" << QStringList {"CLIENTES", "Config"} << false;
    QTest::newRow("text file") << "texto.txt" << QStringList() << false;
    QTest::newRow("missing file") << "no.qst" << QStringList() << false;
    QTest::newRow("empty file has none of the tables") << "vacio.qst" << QStringList {"CLIENTES"} << false;
    QTest::newRow("damaged page") << "dañada.qst" << QStringList() << false;
}

void TestPlatformDb::isIntactDatabase()
{
    QFETCH(QString, file);
    QFETCH(QStringList, requiredTables);
    QFETCH(bool, intact);

    writeFile(path(QStringLiteral("texto.txt")), "hola\n");
    writeFile(path(QStringLiteral("vacio.qst")), QByteArray());
    {
        Connection connection;
        connection.open(connectionStringFor(m_database));
        connection.execute(QStringLiteral("CREATE INDEX ix_valores ON VALORES (x)"));
        Transaction transaction(connection);
        for (int i = 0; i < 200; ++i)
            connection.execute(QStringLiteral("INSERT INTO VALORES (x) VALUES (:Valor)"),
                               {{QStringLiteral(":Valor"), QStringLiteral("valor %1").arg(i, 60)}});
        transaction.commit();
    }
    // Scribble over the last page, which holds index or table rows, keeping the header intact.
    QByteArray damaged = readFile(m_database);
    QVERIFY(damaged.size() > 8192);
    for (qsizetype i = damaged.size() - 3000; i < damaged.size() - 1000; ++i)
        damaged[i] = char(0x5A);
    writeFile(path(QStringLiteral("dañada.qst")), damaged);

    QCOMPARE(platform::db::isIntactDatabase(path(file), requiredTables), intact);
}

QTEST_GUILESS_MAIN(TestPlatformDb)

#include "tst_db.moc"
