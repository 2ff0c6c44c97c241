#include "platform/files/names.h"
#include "platform/files/regularfile.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    void namesKeepTheirBytes_data();
    void namesKeepTheirBytes();
    void sameFileByWhatItIs();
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

// A name goes into a QString and comes back byte for byte; what is UTF-8 reads as its characters.
void TestFiles::namesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown"); // the characters of the valid parts

    QTest::newRow("ASCII") << QByteArray("/tmp/a b.rtf") << QStringLiteral("/tmp/a b.rtf");
    QTest::newRow("UTF-8") << QByteArray("a\xC3\xB1o \xF0\x9F\x93\x84") << QStringLiteral("año 📄");
    QTest::newRow("Latin-1 byte") << QByteArray("a\xF1o") << QStringLiteral("a") + QChar(0xDCF1) + u'o';
    QTest::newRow("cut sequence") << QByteArray("\xC3") << QString(QChar(0xDCC3));
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QString(QChar(0xDCC0)) + QChar(0xDCAF);
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xB3\xB1")
                                       << QString(QChar(0xDCED)) + QChar(0xDCB3) + QChar(0xDCB1);
    QTest::newRow("line break and quotes") << QByteArray("\"a\"\n") << QStringLiteral("\"a\"\n");
}

void TestFiles::namesKeepTheirBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString name = platform::files::fileNameFromBytes(bytes);
    QCOMPARE(name, shown);
    QCOMPARE(platform::files::fileNameToBytes(name), bytes);

    // The file of that name is read, and no other.
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    const QByteArray file = folder + QByteArray(bytes).replace('/', '_');
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    // QTemporaryDir removes only names it can spell: this one goes by its bytes.
    const auto quitar = qScopeGuard([&file] { ::unlink(file.constData()); });
    QCOMPARE(::write(fd, "x", 1), ssize_t(1));
    ::close(fd);
    const platform::files::ReadResult read
        = platform::files::readRegularFile(platform::files::fileNameFromBytes(file), 10);
    QCOMPARE(read.problem, ReadProblem::None);
    QCOMPARE(read.contents, QByteArray("x"));
}

void TestFiles::sameFileByWhatItIs()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.rtf"));
    QVERIFY(write(file, "x"));
    QVERIFY(write(dir.filePath(QStringLiteral("b.rtf")), "x"));
    QVERIFY(QFile::link(file, dir.filePath(QStringLiteral("enlace.rtf"))));
    QVERIFY(platform::files::sameFile(file, dir.path() + QStringLiteral("/./a.rtf")));
    QVERIFY(platform::files::sameFile(file, dir.filePath(QStringLiteral("enlace.rtf"))));
    QVERIFY(!platform::files::sameFile(file, dir.filePath(QStringLiteral("b.rtf"))));
    QVERIFY(!platform::files::sameFile(file, dir.filePath(QStringLiteral("falta.rtf"))));
    QVERIFY(!platform::files::sameFile(QString(), QString()));
}

#include "tst_files.moc"
