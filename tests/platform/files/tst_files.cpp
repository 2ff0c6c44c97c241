#include "platform/files/regularfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using platform::files::ReadProblem;

namespace {

bool write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

// Reading a file named from outside: only regular files of a bounded size, and never a wait.
class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
    void readFailureIsReported();
};

void TestFiles::readsOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("name"); // in the test's folder, unless it starts with "/"
    QTest::addColumn<ReadProblem>("problem");
    QTest::addColumn<QByteArray>("contents");

    QTest::newRow("regular file") << "doc.rtf" << ReadProblem::None << QByteArray("0123456789");
    QTest::newRow("empty file") << "vacio.rtf" << ReadProblem::None << QByteArray();
    QTest::newRow("link to a regular file") << "enlace.rtf" << ReadProblem::None << QByteArray("0123456789");
    QTest::newRow("file of exactly the limit") << "limite.rtf" << ReadProblem::None << QByteArray(16, 'x');
    QTest::newRow("file one byte over the limit") << "grande.rtf" << ReadProblem::TooLarge << QByteArray();
    QTest::newRow("missing file") << "falta.rtf" << ReadProblem::NotFound << QByteArray();
    QTest::newRow("link to nothing") << "roto.rtf" << ReadProblem::NotFound << QByteArray();
    QTest::newRow("empty path") << "" << ReadProblem::NotFound << QByteArray();
    QTest::newRow("directory") << "carpeta" << ReadProblem::Directory << QByteArray();
    QTest::newRow("named pipe nobody writes to") << "tuberia" << ReadProblem::NotRegularFile << QByteArray();
    QTest::newRow("link to a named pipe") << "enlace_tuberia" << ReadProblem::NotRegularFile << QByteArray();
    QTest::newRow("character device without end") << "/dev/zero" << ReadProblem::NotRegularFile << QByteArray();
    QTest::newRow("link to a device") << "enlace_cero" << ReadProblem::NotRegularFile << QByteArray();
    QTest::newRow("path through a file") << "doc.rtf/dentro.rtf" << ReadProblem::Unreadable << QByteArray();
}

void TestFiles::readsOnlyRegularFiles()
{
    QFETCH(QString, name);
    QFETCH(ReadProblem, problem);
    QFETCH(QByteArray, contents);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(write(folder.filePath(QStringLiteral("doc.rtf")), "0123456789"));
    QVERIFY(write(folder.filePath(QStringLiteral("vacio.rtf")), QByteArray()));
    QVERIFY(write(folder.filePath(QStringLiteral("limite.rtf")), QByteArray(16, 'x')));
    QVERIFY(write(folder.filePath(QStringLiteral("grande.rtf")), QByteArray(17, 'x')));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("doc.rtf")), folder.filePath(QStringLiteral("enlace.rtf"))));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("falta.rtf")), folder.filePath(QStringLiteral("roto.rtf"))));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("carpeta")));
    QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("tuberia"))).constData(), 0600), 0);
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("tuberia")), folder.filePath(QStringLiteral("enlace_tuberia"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder.filePath(QStringLiteral("enlace_cero"))));

    const QString path = name.isEmpty() || name.startsWith(u'/') ? name : folder.filePath(name);
    const platform::files::ReadResult result = platform::files::readRegularFile(path, 16);
    QCOMPARE(result.problem, problem);
    QCOMPARE(result.contents, contents);
    if (problem == ReadProblem::TooLarge)
        QCOMPARE(result.size, 17);
    if (problem == ReadProblem::Unreadable)
        QVERIFY(!result.systemError.isEmpty());
}

// A regular file whose reading fails: the process's own memory, whose first page is never mapped.
void TestFiles::readFailureIsReported()
{
    const platform::files::ReadResult result = platform::files::readRegularFile(QStringLiteral("/proc/self/mem"), 16);
    QCOMPARE(result.problem, ReadProblem::Unreadable);
    QVERIFY(result.contents.isEmpty());
    QVERIFY(!result.systemError.isEmpty());
}

QTEST_GUILESS_MAIN(TestFiles)

#include "tst_files.moc"
