/*
 * Checks two questions asked about a file before it is trusted as a database: which format its
 * first bytes show, and whether its recorded schema version reaches a given number. The tests
 * write small files in a temporary folder, ask, and then verify that asking neither changed nor
 * created anything. Doubtful cases have answers of their own, FileFormat::Unknown and an empty
 * optional, so callers can tell "no" from "cannot tell". Real databases are made through the
 * connection layer, so the checks also cover what it writes.
 */
#include "platform/db/connection.h"
#include "platform/db/fileformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using platform::db::FileFormat;

// Qt Test runs the private slots in order and calls a slot once for each row of the function with
// the same name plus _data.
class TestFileFormat : public QObject
{
    Q_OBJECT

private slots:
    void firstBytes_data();
    void firstBytes();
    void databaseMadeByTheLayer();
    void missingFile();
    void userVersion_data();
    void userVersion();
};

void TestFileFormat::firstBytes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<FileFormat>("format");

    // The signature starts at offset 4, after four leading bytes. The zeros after it give the file
    // the bulk of a real first page.
    const QByteArray jetPage = QByteArray::fromHex("00010000") + "Standard Jet DB" + QByteArray(2048, '\0');
    const QByteArray acePage = QByteArray::fromHex("00010000") + "Standard ACE DB" + QByteArray(2048, '\0');
    QTest::newRow("Jet 4") << jetPage << FileFormat::Jet;
    QTest::newRow("ACE") << acePage << FileFormat::Jet;
    // The signature is 16 bytes with its final zero, so the length is given explicitly. With 84
    // more bytes the content is 100 long, the size of a SQLite header.
    QTest::newRow("SQLite header") << QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\0') << FileFormat::SQLite;
    QTest::newRow("text") << QByteArray("Esto no es una base de datos.\n").repeated(10) << FileFormat::Other;
    // The same words at offset 0 do not count: the position is part of the signature.
    QTest::newRow("Jet signature at the wrong place")
        << QByteArray("Standard Jet DB") + QByteArray(64, ' ') << FileFormat::Other;
    QTest::newRow("empty") << QByteArray() << FileFormat::Unknown;
    // Content too short to judge is Unknown, not Other, although its six bytes agree with the
    // start of the SQLite signature.
    QTest::newRow("shorter than a header") << QByteArray("SQLite") << FileFormat::Unknown;
}

void TestFileFormat::firstBytes()
{
    QFETCH(QByteArray, content);
    QFETCH(FileFormat, format);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Usuarios.qst"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();

    QCOMPARE(platform::db::fileFormatOf(path), format);
    // Looking never changes the file.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void TestFileFormat::databaseMadeByTheLayer()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Usuarios.qst"));
    // The file is made empty first because a connection refuses to open one that does not exist.
    QFile empty(path);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    {
        platform::db::Connection connection;
        connection.open(platform::db::connectionStringFor(path));
        // SQLite writes its header with the first change; without a table the file could still be
        // empty and read as Unknown.
        connection.execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        connection.close();
    }
    QCOMPARE(platform::db::fileFormatOf(path), FileFormat::SQLite);
}

void TestFileFormat::missingFile()
{
    QTemporaryDir folder;
    QCOMPARE(platform::db::fileFormatOf(folder.filePath(QStringLiteral("no-existe.qst"))), FileFormat::Unknown);
}

void TestFileFormat::userVersion_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("stored");
    QTest::addColumn<std::optional<bool>>("reached");

    // The test asks for version 2 or later, so a stored 1 gives false, and 2 and 3 give true.
    QTest::newRow("below") << QStringLiteral("database") << 1 << std::optional<bool>(false);
    QTest::newRow("equal") << QStringLiteral("database") << 2 << std::optional<bool>(true);
    QTest::newRow("beyond") << QStringLiteral("database") << 3 << std::optional<bool>(true);
    // An empty optional means that the version cannot be told, which callers must not take for
    // false.
    QTest::newRow("missing: not created") << QStringLiteral("missing") << 0 << std::optional<bool>();
    QTest::newRow("another format: not opened") << QStringLiteral("text") << 0 << std::optional<bool>();
    QTest::newRow("a folder") << QStringLiteral("folder") << 0 << std::optional<bool>();
}

// Whether a database records a schema version, or that it cannot be told: never a guess, and a file
// that is not a database is neither created nor written.
void TestFileFormat::userVersion()
{
    QFETCH(QString, kind);
    QFETCH(int, stored);
    QFETCH(std::optional<bool>, reached);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Usuarios.qst"));
    const QByteArray text("Esto no es una base de datos.\n");
    if (kind == QStringLiteral("database")) {
        QFile empty(path);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        platform::db::Connection connection;
        connection.open(platform::db::connectionStringFor(path));
        connection.execute(QStringLiteral("PRAGMA user_version = %1").arg(stored));
        connection.close();
    } else if (kind == QStringLiteral("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    } else if (kind == QStringLiteral("folder")) {
        // The folder takes the database's own name, so the path exists but is not a file.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Usuarios.qst")));
    }

    QCOMPARE(platform::db::userVersionAtLeast(path, 2), reached);

    // Opening a missing path with SQLite can create it; the question must not leave a file behind.
    if (kind == QStringLiteral("missing"))
        QVERIFY(!QFileInfo::exists(path));
    if (kind == QStringLiteral("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), text);
    }
}

// The class is declared in a .cpp file, so the moc output included below must come after it. The
// guiless main needs no display.
QTEST_GUILESS_MAIN(TestFileFormat)
#include "tst_fileformat.moc"
