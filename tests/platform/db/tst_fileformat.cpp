#include "platform/db/connection.h"
#include "platform/db/fileformat.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::db::FileFormat;

class TestFileFormat : public QObject
{
    Q_OBJECT

private slots:
    void firstBytes_data();
    void firstBytes();
    void databaseMadeByTheLayer();
    void missingFile();
};

void TestFileFormat::firstBytes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<FileFormat>("format");

    const QByteArray jetPage = QByteArray::fromHex("00010000") + "Standard Jet DB" + QByteArray(2048, '\0');
    const QByteArray acePage = QByteArray::fromHex("00010000") + "Standard ACE DB" + QByteArray(2048, '\0');
    QTest::newRow("Jet 4") << jetPage << FileFormat::Jet;
    QTest::newRow("ACE") << acePage << FileFormat::Jet;
    QTest::newRow("SQLite header") << QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\0') << FileFormat::SQLite;
    QTest::newRow("text") << QByteArray("Esto no es una base de datos.\n").repeated(10) << FileFormat::Other;
    QTest::newRow("Jet signature at the wrong place")
        << QByteArray("Standard Jet DB") + QByteArray(64, ' ') << FileFormat::Other;
    QTest::newRow("empty") << QByteArray() << FileFormat::Unknown;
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
    QFile empty(path);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    {
        platform::db::Connection connection;
        connection.open(platform::db::connectionStringFor(path));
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

QTEST_GUILESS_MAIN(TestFileFormat)
#include "tst_fileformat.moc"
