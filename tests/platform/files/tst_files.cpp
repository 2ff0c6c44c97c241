/*
 * Checks how platform::files reads files named from outside, turns raw name bytes into QString and
 * back, and recovers a set of files whose joint replacement was cut short. Most tests take rows
 * from a data function, build a small tree in a temporary folder, make one call and compare both
 * the returned value and what is then on disk. For the recovery tests, the state of an interrupted
 * run is written by hand: targets, a work folder with staged and kept files, and a
 * ReplacementJournal saved beside them. The recovery gets only the folder, the prefix "tool", the
 * archive folder "Logs" and a callback that answers whether a commitment was reached. The helpers
 * at the top write, read and list files, so that the tests can also show that nothing else
 * changed.
 */
#include "platform/files/names.h"
#include "platform/files/regularfile.h"
#include "platform/files/replacement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::files::CommitmentState;
using platform::files::ReadProblem;
using platform::files::Recovery;
using platform::files::ReplacementJournal;

namespace {

// Creates the file or empties an existing one. A short write counts as failure, while empty data
// succeeds (0 == 0) and leaves an empty file, which several rows need.
bool write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Gives "(none)" when the file cannot be opened, so that a missing file never compares equal to an
// empty one. Tests compare with that text to state that a file is gone.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Every path under folder with its bytes (a link by what it names, unfollowed), to tell that
// nothing in it changed.
QMap<QString, QByteArray> contentsOf(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    // Hidden brings in the dot names and System the links to nothing. FollowSymlinks is left out,
    // so a folder reached through a link is not entered.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QFileInfo info(path);
        // The link test comes first because isDir() follows links: a link to a folder would
        // otherwise be recorded as "<dir>". Reading a named pipe here would wait for a writer, so
        // callers must not pass a folder that holds one.
        contents.insert(QDir(folder).relativeFilePath(path),
                        info.isSymLink() ? "-> " + info.symLinkTarget().toUtf8()
                                         : (info.isDir() ? QByteArray("<dir>") : read(path)));
    }
    return contents;
}

// Lower-case hex of the digest, the form in which the tests put a new file's digest in the last
// field of a journal entry.
QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Names beginning with a dot, in QDir's default order by name. Callers compare whole lists, so the
// order matters: ".tool-Ab12Cd" comes before ".tool.journal" because '-' sorts before '.'.
QStringList hiddenIn(const QString& folder)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

} // namespace

// Reading a file named from outside: only regular files of a bounded size, and never a wait.
class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the private slots as tests, and calls the slot of the same name ending in _data
    // first to get the rows. The names must keep matching, as must the column names given to
    // addColumn and QFETCH.
    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
    void readFailureIsReported();
    void namesKeepTheirBytes_data();
    void namesKeepTheirBytes();
    void sameFileByWhatItIs();

    // A set of files replaced as one
    void interruptedReplacement_data();
    void interruptedReplacement();
    void unusableJournalIsSetAside_data();
    void unusableJournalIsSetAside();
    void recoveryWithoutItsWorkFolder_data();
    void recoveryWithoutItsWorkFolder();
    void replacementUnderWayIsLeftAlone();
    void onlyOwnLeftoversAreCleared_data();
    void onlyOwnLeftoversAreCleared();
    void setAsideFoldersKeepTheNewestThree();
};

void TestFiles::readsOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("name"); // in the test's folder, unless it starts with "/"
    QTest::addColumn<ReadProblem>("problem");
    QTest::addColumn<QByteArray>("contents");

    QTest::newRow("regular file") << "doc.rtf" << ReadProblem::None << QByteArray("0123456789");
    QTest::newRow("empty file") << "vacio.rtf" << ReadProblem::None << QByteArray();
    QTest::newRow("link to a regular file") << "enlace.rtf" << ReadProblem::None << QByteArray("0123456789");
    // The limit passed by the test is 16 and is inclusive: 16 bytes are read whole.
    QTest::newRow("file of exactly the limit") << "limite.rtf" << ReadProblem::None << QByteArray(16, 'x');
    // One byte more, 17, gives a problem and no contents at all, not the first 16 bytes.
    QTest::newRow("file one byte over the limit") << "grande.rtf" << ReadProblem::TooLarge << QByteArray();
    QTest::newRow("missing file") << "falta.rtf" << ReadProblem::NotFound << QByteArray();
    QTest::newRow("link to nothing") << "roto.rtf" << ReadProblem::NotFound << QByteArray();
    // Handed over as it is. Joined to the test's folder it would name the folder itself and come
    // out as Directory.
    QTest::newRow("empty path") << "" << ReadProblem::NotFound << QByteArray();
    QTest::newRow("directory") << "carpeta" << ReadProblem::Directory << QByteArray();
    // A plain open for reading would block here until somebody opened the other end, so a reader
    // that waits shows up as a test that hangs.
    QTest::newRow("named pipe nobody writes to") << "tuberia" << ReadProblem::NotRegularFile << QByteArray();
    QTest::newRow("link to a named pipe") << "enlace_tuberia" << ReadProblem::NotRegularFile << QByteArray();
    // Reading it until the end would never finish, so it has to be refused by its kind and not by
    // its length.
    QTest::newRow("character device without end") << "/dev/zero" << ReadProblem::NotRegularFile << QByteArray();
    QTest::newRow("link to a device") << "enlace_cero" << ReadProblem::NotRegularFile << QByteArray();
    // The system answers "not a directory" here rather than "no such file", so this is Unreadable
    // with the system's message and not NotFound.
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
    // Nothing creates falta.rtf, so this link leads nowhere. Making a link does not need its
    // target to exist.
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("falta.rtf")), folder.filePath(QStringLiteral("roto.rtf"))));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("carpeta")));
    QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("tuberia"))).constData(), 0600), 0);
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("tuberia")), folder.filePath(QStringLiteral("enlace_tuberia"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder.filePath(QStringLiteral("enlace_cero"))));

    // Only plain names are placed in the temporary folder; the empty path and the absolute
    // /dev/zero go through unchanged.
    const QString path = name.isEmpty() || name.startsWith(u'/') ? name : folder.filePath(name);
    const platform::files::ReadResult result = platform::files::readRegularFile(path, 16);
    QCOMPARE(result.problem, problem);
    QCOMPARE(result.contents, contents);
    // The real size is still reported when the contents are withheld.
    if (problem == ReadProblem::TooLarge)
        QCOMPARE(result.size, 17);
    if (problem == ReadProblem::Unreadable)
        QVERIFY(!result.systemError.isEmpty());
}

// A regular file whose reading fails: the process's own memory, whose first page is never mapped.
void TestFiles::readFailureIsReported()
{
    // The file opens as a regular one, so the failure comes from the read itself and not from the
    // check of its kind. No partial contents may come with it.
    const platform::files::ReadResult result = platform::files::readRegularFile(QStringLiteral("/proc/self/mem"), 16);
    QCOMPARE(result.problem, ReadProblem::Unreadable);
    QVERIFY(result.contents.isEmpty());
    QVERIFY(!result.systemError.isEmpty());
}

// Supplies a main with a QCoreApplication, so the tests need no display. It needs only the class
// declaration, so the test bodies may follow it.
QTEST_GUILESS_MAIN(TestFiles)

// A name goes into a QString and comes back byte for byte; what is UTF-8 reads as its characters.
void TestFiles::namesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown"); // the characters of the valid parts

    QTest::newRow("ASCII") << QByteArray("/tmp/a b.rtf") << QStringLiteral("/tmp/a b.rtf");
    QTest::newRow("UTF-8") << QByteArray("a\xC3\xB1o \xF0\x9F\x93\x84") << QStringLiteral("año 📄");
    // A byte that is not part of valid UTF-8 becomes the code unit 0xDC00 plus the byte: 0xF1
    // gives 0xDCF1. The 'o' after it cannot continue a sequence, so it stays a letter.
    QTest::newRow("Latin-1 byte") << QByteArray("a\xF1o") << QStringLiteral("a") + QChar(0xDCF1) + u'o';
    // 0xC3 opens a two-byte sequence and the name ends there, so it is kept as a lone byte: 0xDC00
    // + 0xC3 = 0xDCC3.
    QTest::newRow("cut sequence") << QByteArray("\xC3") << QString(QChar(0xDCC3));
    // A lax decoder would read these two bytes as '/', turning one name into a path of two parts.
    // Each must be kept as a byte of its own.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QString(QChar(0xDCC0)) + QChar(0xDCAF);
    // These three bytes spell U+DCF1, the very unit that stands for the single byte 0xF1. Taken as
    // a character, they would come back as one byte instead of three, so each is escaped
    // separately.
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
    // The way back is checked apart from the shown form, since two different byte names giving the
    // same QString would go unnoticed in the first comparison alone.
    QCOMPARE(platform::files::fileNameToBytes(name), bytes);

    // The file of that name is read, and no other.
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    // Slashes are replaced in a copy so that the name is a single entry of the folder: "/tmp/a
    // b.rtf" becomes "_tmp_a b.rtf". Only the byte 0x2F is touched; the overlong pair 0xC0 0xAF
    // stays.
    const QByteArray file = folder + QByteArray(bytes).replace('/', '_');
    // Created through the system call with the raw bytes, so the file's name does not depend on
    // the conversion under test. O_EXCL makes the call fail if the name is already there.
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    // QTemporaryDir removes only names it can spell: this one goes by its bytes.
    const auto quitar = qScopeGuard([&file] { ::unlink(file.constData()); });
    // The leading :: picks the system call and not the helper above, which takes a path. A failed
    // check returns from the test at once, and the guard still removes the file, before the
    // temporary folder is destroyed.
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
    // Same bytes as a.rtf but another file: equal contents must not make two files the same.
    QVERIFY(write(dir.filePath(QStringLiteral("b.rtf")), "x"));
    QVERIFY(QFile::link(file, dir.filePath(QStringLiteral("enlace.rtf"))));
    // Another spelling of one path, and then a link to the file, must both lead to the same file,
    // so comparing the texts of the paths is not enough.
    QVERIFY(platform::files::sameFile(file, dir.path() + QStringLiteral("/./a.rtf")));
    QVERIFY(platform::files::sameFile(file, dir.filePath(QStringLiteral("enlace.rtf"))));
    QVERIFY(!platform::files::sameFile(file, dir.filePath(QStringLiteral("b.rtf"))));
    // A file that is missing is not the same as any other, and two empty paths are not the same
    // file although their texts are equal.
    QVERIFY(!platform::files::sameFile(file, dir.filePath(QStringLiteral("falta.rtf"))));
    QVERIFY(!platform::files::sameFile(QString(), QString()));
}

#include "tst_files.moc"

namespace {

// What the callback will answer for a row. None means that the journal carries no commitment, so
// there is nothing to ask.
enum class Decision { None, Met, NotMet, Unreadable };

} // namespace

void TestFiles::interruptedReplacement_data()
{
    QTest::addColumn<bool>("committed");
    QTest::addColumn<int>("commitment");
    QTest::addColumn<int>("outcome");

    // With no commitment, the journal's own state decides: Prepared goes back to the old files,
    // Committed goes on to the new ones.
    QTest::newRow("prepared: undone") << false << int(Decision::None) << int(Recovery::Outcome::Undone);
    QTest::newRow("committed: finished") << true << int(Decision::None) << int(Recovery::Outcome::Finished);
    // The journal still says Prepared, but the commitment it names was reached, and that counts as
    // the decision: the replacement is carried through.
    QTest::newRow("commitment met: finished") << false << int(Decision::Met) << int(Recovery::Outcome::Finished);
    QTest::newRow("commitment not met: undone") << false << int(Decision::NotMet) << int(Recovery::Outcome::Undone);
    // The callback answers Unavailable, which puts the decision off. Undecidable is a different
    // answer: it makes the recovery set the journal aside, as a later test shows.
    QTest::newRow("commitment unreadable: left as it is")
        << false << int(Decision::Unreadable) << int(Recovery::Outcome::Undecided);
}

// A replacement stopped halfway (the first file replaced and its old copy made, the second not yet
// kept), left as a killed program leaves it, and recovered from its journal alone.
void TestFiles::interruptedReplacement()
{
    QFETCH(bool, committed);
    QFETCH(int, commitment);
    QFETCH(int, outcome);

    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString work = folder + QStringLiteral("/.tool-Ab12Cd");
    QVERIFY(QDir().mkpath(work) && QDir().mkpath(folder + QStringLiteral("/Logs")));
    // The first file is past its replacement: the new bytes are in place, the old ones are in
    // kept-0 and in the lasting copy, and staged-0 is gone because it became the target.
    QVERIFY(write(folder + QStringLiteral("/a"), "new a"));
    QVERIFY(write(work + QStringLiteral("/kept-0"), "old a"));
    QVERIFY(write(folder + QStringLiteral("/Logs/a_copy"), "old a"));
    // The second file has not been started: the old bytes are still in place, the new ones are
    // staged, and there is no kept-1.
    QVERIFY(write(folder + QStringLiteral("/b"), "old b"));
    QVERIFY(write(work + QStringLiteral("/staged-1"), "new b"));
    QVERIFY(write(work + QStringLiteral("/staged-2"), "new c"));
    // Belongs to no entry of the journal. It must go when the recovery finishes or undoes, and
    // stay when nothing could be decided.
    QVERIFY(write(folder + QStringLiteral("/.tool-Zz99Yy"), "left by an earlier run"));

    ReplacementJournal journal;
    journal.state = committed ? ReplacementJournal::State::Committed : ReplacementJournal::State::Prepared;
    journal.workFolder = work;
    // Written without the new files' digests: what is left of the work folder tells them.
    journal.files = {
        {folder + QStringLiteral("/a"),
         work + QStringLiteral("/staged-0"),
         work + QStringLiteral("/kept-0"),
         folder + QStringLiteral("/Logs/a_copy"),
         {}},
        {folder + QStringLiteral("/b"), work + QStringLiteral("/staged-1"), work + QStringLiteral("/kept-1"), {}, {}},
        {folder + QStringLiteral("/Nueva/c"), work + QStringLiteral("/staged-2"), {}, {}, {}}};
    // The folder that the third file needs, not made yet. Finishing has to create it before
    // putting "c" there; undoing must not leave it behind. That file's entry names no kept file,
    // as there was no old one.
    journal.folders = {folder + QStringLiteral("/Nueva")};
    // The file and the value are opaque to the recovery, which hands them to the callback. That
    // file need not exist here, since the callback answers from the row.
    if (Decision(commitment) != Decision::None)
        journal.commitment = ReplacementJournal::Commitment {QStringLiteral("/somewhere/db"), 7};
    // The recovery is not told the journal's path: it finds it in the folder as a dot, the prefix
    // and ".journal".
    QVERIFY(write(folder + QStringLiteral("/.tool.journal"), journal.toBytes()));

    QString asked;
    // Notes its arguments, so that the test can tell that both the path and the number survived
    // being written to the journal and read back.
    const auto check = [&](const QString& file, qint64 value) {
        asked = file + u'@' + QString::number(value);
        if (Decision(commitment) == Decision::Unreadable)
            return CommitmentState::Unavailable;
        return Decision(commitment) == Decision::Met ? CommitmentState::Reached : CommitmentState::NotReached;
    };
    const Recovery recovery
        = platform::files::recoverReplacement(folder, QStringLiteral("tool"), check, QStringLiteral("Logs"));

    QCOMPARE(int(recovery.outcome), outcome);
    // The callback's arguments are checked only where the journal carries a commitment and is
    // still Prepared.
    if (Decision(commitment) != Decision::None && !committed)
        QCOMPARE(asked, QStringLiteral("/somewhere/db@7"));
    switch (Recovery::Outcome(outcome)) {
    // "a" was already new and must not be replaced again, "b" and "c" come out of the work folder,
    // and the lasting copy of the old "a" stays. The journal, the work folder and the earlier
    // run's leftover are gone.
    case Recovery::Outcome::Finished:
        QCOMPARE(read(folder + QStringLiteral("/a")), QByteArray("new a"));
        QCOMPARE(read(folder + QStringLiteral("/b")), QByteArray("new b"));
        QCOMPARE(read(folder + QStringLiteral("/Nueva/c")), QByteArray("new c"));
        QCOMPARE(read(folder + QStringLiteral("/Logs/a_copy")), QByteArray("old a"));
        QCOMPARE(hiddenIn(folder), QStringList());
        break;
    // "a" comes back from kept-0, "b" was never touched, and the lasting copy goes too, since the
    // update that made it has been undone.
    case Recovery::Outcome::Undone:
        QCOMPARE(read(folder + QStringLiteral("/a")), QByteArray("old a"));
        QCOMPARE(read(folder + QStringLiteral("/b")), QByteArray("old b"));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/Nueva")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/Logs/a_copy")));
        QCOMPARE(hiddenIn(folder), QStringList());
        break;
    default:
        // Nothing touched, the journal kept for a later start.
        QCOMPARE(read(folder + QStringLiteral("/a")), QByteArray("new a"));
        QCOMPARE(read(work + QStringLiteral("/kept-0")), QByteArray("old a"));
        // Even the unrelated leftover stays, as no clearing is done before a decision.
        QCOMPARE(hiddenIn(folder),
                 (QStringList {QStringLiteral(".tool-Ab12Cd"), QStringLiteral(".tool-Zz99Yy"),
                               QStringLiteral(".tool.journal")}));
        // The message has to name the file that could not be consulted.
        QVERIFY(recovery.detail.contains(QStringLiteral("/somewhere/db")));
        break;
    }
}

void TestFiles::unusableJournalIsSetAside_data()
{
    // The first column picks how the journal or its surroundings are spoiled, the second is a
    // piece of the message that the recovery must give for it.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("detail");

    QTest::newRow("zero bytes") << "zero"
                                << "vacío";
    QTest::newRow("truncated") << "truncated"
                               << "dañado o incompleto";
    QTest::newRow("random bytes") << "random"
                                  << "dañado o incompleto";
    QTest::newRow("a named pipe") << "pipe"
                                  << "no se puede leer";
    QTest::newRow("a link to a user's file") << "journal link"
                                             << "enlace simbólico";
    // The journal itself is well formed here. It is the callback's answer that makes it unusable.
    QTest::newRow("its decision file no database") << "undecidable"
                                                   << "no es un fichero del que se pueda leer";
    QTest::newRow("a target outside the folder") << "outside"
                                                 << "fuera de la carpeta";
    QTest::newRow("a lasting copy outside the folder") << "copy outside"
                                                       << "fuera de la carpeta";
    // The journal's text is right and its paths look inside the folder; only resolving the links
    // shows that they lead out. The same holds for the last row.
    QTest::newRow("work folder a link to a user folder") << "work link"
                                                         << "fuera de la carpeta";
    QTest::newRow("target under a link to a user folder") << "target link"
                                                          << "fuera de la carpeta";
}

// A journal that cannot be used is never followed and never blocks: its journal and its work
// folder, with the old files it kept, are moved into the archive folder, links met in their place
// removed, and nothing outside the folder is touched, whatever the journal names.
void TestFiles::unusableJournalIsSetAside()
{
    QFETCH(QString, damage);
    QFETCH(QString, detail);

    QTemporaryDir dir;
    // A second folder stands for the user's own files, outside the one being recovered.
    QTemporaryDir user;
    const QString folder = dir.path();
    QVERIFY(QDir().mkpath(user.filePath(QStringLiteral("Documentos"))));
    QVERIFY(write(user.filePath(QStringLiteral("precious")), "keep me"));
    // These names match the target and the kept file of the journal, so a recovery that followed a
    // link into this folder would find something to move or overwrite, and the later comparison
    // would show it.
    QVERIFY(write(user.filePath(QStringLiteral("Documentos/a")), "the user's a"));
    QVERIFY(write(user.filePath(QStringLiteral("Documentos/kept-0")), "the user's kept-0"));
    const QString work = folder + QStringLiteral("/.tool-Ab12Cd");
    QVERIFY(QDir().mkpath(work) && QDir().mkpath(folder + QStringLiteral("/Logs")));
    QVERIFY(write(folder + QStringLiteral("/a"), "new a"));
    QVERIFY(write(work + QStringLiteral("/kept-0"), "old a"));
    QVERIFY(write(folder + QStringLiteral("/.tool-journal-Zz99Yy"), "a journal never written whole"));

    ReplacementJournal journal;
    journal.workFolder = work;
    journal.files = {{folder + QStringLiteral("/a"), work + QStringLiteral("/staged-0"),
                      work + QStringLiteral("/kept-0"), folder + QStringLiteral("/Logs/a_copy"), sha256("new a")}};
    // Takes the link's target first and its place second, as symlink does, and turns the result 0
    // into true.
    const auto link = [](const QString& to, const QString& at) {
        return ::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()) == 0;
    };
    const QString journalFile = folder + QStringLiteral("/.tool.journal");
    QByteArray bytes = journal.toBytes();
    // Whether the real work folder, with its kept-0, is still there to be archived. Only the case
    // that puts a link in its place makes it false.
    bool kept = true;
    if (damage == QLatin1String("zero")) {
        bytes.clear();
    } else if (damage == QLatin1String("truncated")) {
        // Cut in half after a valid journal was built, so the beginning still looks right.
        bytes.truncate(bytes.size() / 2);
    } else if (damage == QLatin1String("random")) {
        // Ten bytes repeated 50 times, 500 in all: neither empty nor a journal.
        bytes = QByteArray::fromHex("9c7fe2004a1bd3ff00c1").repeated(50);
    } else if (damage == QLatin1String("undecidable")) {
        QVERIFY(write(folder + QStringLiteral("/db"), "not a database"));
        // The journal is turned into bytes again after each change to it, since the first bytes
        // were taken before the change.
        journal.commitment = ReplacementJournal::Commitment {folder + QStringLiteral("/db"), 7};
        bytes = journal.toBytes();
    } else if (damage == QLatin1String("outside")) {
        journal.files.first().target = user.filePath(QStringLiteral("precious"));
        bytes = journal.toBytes();
    } else if (damage == QLatin1String("copy outside")) {
        journal.files.first().copy = user.filePath(QStringLiteral("precious"));
        bytes = journal.toBytes();
    } else if (damage == QLatin1String("work link")) {
        // The journal keeps its first bytes: what is wrong is on disk, where a link to the user's
        // folder now has the work folder's name.
        QVERIFY(QDir(work).removeRecursively());
        QVERIFY(link(user.filePath(QStringLiteral("Documentos")), work));
        kept = false;
    } else if (damage == QLatin1String("target link")) {
        QVERIFY(link(user.filePath(QStringLiteral("Documentos")), folder + QStringLiteral("/Contratos")));
        // By its text this path lies inside the folder, but Contratos is a link, so the file it
        // reaches is the user's own "a".
        journal.files.first().target = folder + QStringLiteral("/Contratos/a");
        bytes = journal.toBytes();
    }
    // In these two cases something other than a regular file holds the journal's place, so no
    // bytes are written. Writing through the link would change the user's file.
    if (damage == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(journalFile).constData(), 0600), 0);
    else if (damage == QLatin1String("journal link"))
        QVERIFY(link(user.filePath(QStringLiteral("precious")), journalFile));
    else
        QVERIFY(write(journalFile, bytes));
    // Taken once the scene is complete and just before the recovery, so that any difference
    // afterwards comes from the recovery.
    const auto userBefore = contentsOf(user.path());
    int asked = 0;
    const auto check = [&](const QString&, qint64) {
        ++asked;
        return CommitmentState::Undecidable;
    };

    const Recovery recovery
        = platform::files::recoverReplacement(folder, QStringLiteral("tool"), check, QStringLiteral("Logs"));

    QCOMPARE(recovery.outcome, Recovery::Outcome::SetAside);
    QVERIFY2(recovery.detail.contains(detail), qPrintable(recovery.detail));
    QCOMPARE(recovery.journal, journalFile);
    // Only that case's journal carries a commitment, and it is asked about exactly once; the
    // others give no reason to call back.
    QCOMPARE(asked, damage == QLatin1String("undecidable") ? 1 : 0);
    QCOMPARE(contentsOf(user.path()), userBefore);
    // No file was put in place or back.
    QCOMPARE(read(folder + QStringLiteral("/a")), QByteArray("new a"));
    // The stray temporary journal must be gone along with the journal and the work folder.
    QCOMPARE(hiddenIn(folder), QStringList());
    // The archive's name holds the time it was made, so it is looked up by its beginning, and
    // there must be exactly one.
    const QStringList archives
        = QDir(folder + QStringLiteral("/Logs")).entryList({QStringLiteral("tool-interrumpida-*")}, QDir::Dirs);
    QCOMPARE(archives.size(), 1);
    const QString archive = folder + QStringLiteral("/Logs/") + archives.first();
    QCOMPARE(recovery.archive, archive);
    QStringList archived;
    // A link in the journal's place is removed and not archived, so nothing is listed for it. The
    // journal comes before the kept files in the list, and archived names lose their leading dot.
    if (damage != QLatin1String("journal link"))
        archived.append(archive + QStringLiteral("/tool.journal"));
    if (kept)
        archived.append(archive + QStringLiteral("/tool-Ab12Cd/kept-0"));
    QCOMPARE(recovery.archived, archived);
    if (kept)
        QCOMPARE(read(archive + QStringLiteral("/tool-Ab12Cd/kept-0")), QByteArray("old a"));
    // The archived journal must hold the damaged bytes unchanged. The pipe is left out because
    // reading it would wait for a writer, and the link because it was not archived.
    if (damage != QLatin1String("pipe") && damage != QLatin1String("journal link"))
        QCOMPARE(read(archive + QStringLiteral("/tool.journal")), bytes);

    // The next start has nothing left to do.
    QCOMPARE(platform::files::recoverReplacement(folder, QStringLiteral("tool"), check, QStringLiteral("Logs")).outcome,
             Recovery::Outcome::NothingToDo);
}

void TestFiles::recoveryWithoutItsWorkFolder_data()
{
    QTest::addColumn<bool>("committed");
    QTest::addColumn<QByteArray>("target"); // what target holds when the recovery runs
    QTest::addColumn<bool>("withCopy");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("copyKept");

    QTest::newRow("undo: the old file back from its lasting copy")
        << false << QByteArray("new a") << true << int(Recovery::Outcome::Undone) << QByteArray("old a") << true;
    // With neither the kept file nor the copy there is nothing to put back, so the new file stays
    // and the outcome says that the undoing is incomplete.
    QTest::newRow("undo: no copy of the old file left")
        << false << QByteArray("new a") << false << int(Recovery::Outcome::PartlyUndone) << QByteArray("new a")
        << false;
    // The old file never left: its copy is one more of it, made by the update that is undone.
    QTest::newRow("undo: never replaced")
        << false << QByteArray("old a") << true << int(Recovery::Outcome::Undone) << QByteArray("old a") << false;
    // The staged file is gone, but the target's digest equals the one in the journal, so the file
    // counts as replaced.
    QTest::newRow("finish: the new file already in place")
        << true << QByteArray("new a") << true << int(Recovery::Outcome::Finished) << QByteArray("new a") << true;
    // The target still holds the old bytes and the staged file no longer exists, so the new
    // contents cannot be had. The target and its copy are left as they are.
    QTest::newRow("finish: the new file lost")
        << true << QByteArray("old a") << true << int(Recovery::Outcome::PartlyFinished) << QByteArray("old a") << true;
}

// A replacement cut short whose work folder is gone (removed by hand, say): the recovery says what
// state each file is in, puts an old file back from its lasting copy and keeps that copy, and never
// removes the last copy of a file it could not put back.
void TestFiles::recoveryWithoutItsWorkFolder()
{
    QFETCH(bool, committed);
    QFETCH(QByteArray, target);
    QFETCH(bool, withCopy);
    QFETCH(int, outcome);
    QFETCH(QByteArray, after);
    QFETCH(bool, copyKept);

    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString work = folder + QStringLiteral("/.tool-Ab12Cd");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Logs")));
    QVERIFY(write(folder + QStringLiteral("/a"), target));
    if (withCopy)
        QVERIFY(write(folder + QStringLiteral("/Logs/a_copy"), "old a"));
    ReplacementJournal journal;
    journal.state = committed ? ReplacementJournal::State::Committed : ReplacementJournal::State::Prepared;
    journal.workFolder = work;
    // The work folder named here is never created. With staged-0 and kept-0 both gone, the digest
    // of the new file is what tells "new a" from "old a" in the target.
    journal.files = {{folder + QStringLiteral("/a"), work + QStringLiteral("/staged-0"),
                      work + QStringLiteral("/kept-0"), folder + QStringLiteral("/Logs/a_copy"), sha256("new a")}};
    QVERIFY(write(folder + QStringLiteral("/.tool.journal"), journal.toBytes()));

    // No callback is given, as this journal carries no commitment.
    const Recovery recovery
        = platform::files::recoverReplacement(folder, QStringLiteral("tool"), {}, QStringLiteral("Logs"));

    QCOMPARE(int(recovery.outcome), outcome);
    QCOMPARE(read(folder + QStringLiteral("/a")), after);
    // "(none)" here means that the copy was removed, which is right only when the old file is
    // still in its own place.
    QCOMPARE(read(folder + QStringLiteral("/Logs/a_copy")), copyKept ? QByteArray("old a") : QByteArray("(none)"));
    const bool partly = Recovery::Outcome(outcome) == Recovery::Outcome::PartlyUndone
        || Recovery::Outcome(outcome) == Recovery::Outcome::PartlyFinished;
    // The target is listed by its full path when it could not be brought to the decided state;
    // otherwise the list is empty.
    QCOMPARE(recovery.notDone, partly ? QStringList {folder + QStringLiteral("/a")} : QStringList());
    // An incomplete recovery keeps the journal in the archive as a record, but takes it out of the
    // folder, so the next start does not meet it again.
    if (partly)
        QVERIFY(QFileInfo(recovery.archive + QStringLiteral("/tool.journal")).isFile());
    QCOMPARE(hiddenIn(folder), QStringList());
}

// While a replacement holds its folder no recovery touches it; once it is gone without having
// begun, nothing of it is left.
void TestFiles::replacementUnderWayIsLeftAlone()
{
    QTemporaryDir dir;
    {
        // The inner block sets how long the replacement lives. Its work folder exists as soon as
        // it is constructed, before any file has been added.
        platform::files::Replacement replacement(dir.path(), QStringLiteral("tool"));
        QVERIFY(QFileInfo(replacement.workFolder()).isDir());
        QCOMPARE(
            platform::files::recoverReplacement(dir.path(), QStringLiteral("tool"), {}, QStringLiteral("Logs")).outcome,
            Recovery::Outcome::InProgress);
        // Checked again because the recovery clears work folders by their names, and this one must
        // have been spared.
        QVERIFY(QFileInfo(replacement.workFolder()).isDir());
    }
    // Leaving the block destroyed the replacement, which takes its work folder with it when
    // nothing was begun.
    QCOMPARE(hiddenIn(dir.path()), QStringList());
    QCOMPARE(
        platform::files::recoverReplacement(dir.path(), QStringLiteral("tool"), {}, QStringLiteral("Logs")).outcome,
        Recovery::Outcome::NothingToDo);
}

void TestFiles::onlyOwnLeftoversAreCleared_data()
{
    QTest::addColumn<QString>("name"); // in the folder
    QTest::addColumn<QString>("kind"); // "dir", "file" or "link" (to a folder of the user's)
    QTest::addColumn<bool>("setAside"); // a journal that cannot be used is set aside first
    QTest::addColumn<bool>("cleared");

    // Each name is tried both with and without a journal to set aside, 16 rows in all. The names
    // to clear end in six letters or digits, as in Ab12Cd; the user's end in something else:
    // "carpeta" has seven letters, "notas" five.
    for (const bool setAside : {false, true}) {
        const char* const when = setAside ? ", journal set aside" : ", nothing interrupted";
        // Returns a pointer because a lambda's deduced return type drops references, and a
        // QTestData cannot be copied. QtTest keeps its own copy of the row's name, so the
        // temporary string may go.
        const auto row = [&](const char* what) {
            return &QTest::newRow(qPrintable(QString::fromLatin1(what) + QLatin1String(when)));
        };
        *row("a work folder") << ".tool-Ab12Cd"
                              << "dir" << setAside << true;
        *row("a journal's temporary file") << ".tool-journal-Zz99Yy"
                                           << "file" << setAside << true;
        *row("a restore's temporary file") << ".tool-restore-Q1w2E3"
                                           << "file" << setAside << true;
        *row("a test file for room") << ".tool-prueba-Xy34Zw"
                                     << "file" << setAside << true;
        *row("a link in a work folder's place") << ".tool-Xy12Zz"
                                                << "link" << setAside << true;
        *row("the user's notes") << ".tool-notas.txt"
                                 << "file" << setAside << false;
        *row("the user's folder of a longer name") << ".tool-carpeta"
                                                   << "dir" << setAside << false;
        *row("the user's file of a temporary file's beginning") << ".tool-journal-notas"
                                                                << "file" << setAside << false;
    }
}

// A recovery clears from the folder only what a replacement makes there, by its names and kinds,
// moving work folders into the archive when it sets a journal aside; a user's own file or folder of
// a like beginning stays where it is, untouched, and a link is never followed.
void TestFiles::onlyOwnLeftoversAreCleared()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, setAside);
    QFETCH(bool, cleared);
    QTemporaryDir dir;
    QTemporaryDir user;
    const QString folder = dir.path();
    const QString path = folder + u'/' + name;
    QVERIFY(write(user.filePath(QStringLiteral("precious")), "keep me"));
    if (kind == QLatin1String("dir")) {
        QVERIFY(QDir().mkpath(path));
        QVERIFY(write(path + QStringLiteral("/inside"), "inside"));
    } else if (kind == QLatin1String("file")) {
        QVERIFY(write(path, "the user's notes"));
    } else {
        // The link takes the name of a work folder, so clearing it must remove the link alone and
        // leave the user's folder behind it as it was.
        QVERIFY(QFile::link(user.path(), path));
    }
    // An empty journal is enough to make the recovery set it aside.
    if (setAside)
        QVERIFY(write(folder + QStringLiteral("/.tool.journal"), QByteArray()));
    const QMap<QString, QByteArray> before = contentsOf(folder);

    const Recovery recovery = platform::files::recoverReplacement(
        folder, QStringLiteral("tool"), [](const QString&, qint64) { return CommitmentState::Reached; },
        QStringLiteral("Logs"));

    QCOMPARE(recovery.outcome, setAside ? Recovery::Outcome::SetAside : Recovery::Outcome::NothingToDo);
    QFileInfo after(path);
    // exists() follows links, so isSymLink() is asked as well: a link left in place counts as
    // present even if its target has gone.
    QCOMPARE(after.exists() || after.isSymLink(), !cleared);
    if (!cleared) {
        const QMap<QString, QByteArray> now = contentsOf(folder);
        // Only the entry itself and what lies under it are compared, since the journal and the
        // archive folder may rightly change. A lost entry reads as empty bytes, which differ from
        // "<dir>" and from the texts written here.
        for (auto entry = before.cbegin(); entry != before.cend(); ++entry) {
            if (entry.key().startsWith(name))
                QCOMPARE(now.value(entry.key()), entry.value());
        }
    }
    // A work folder is moved into the archive with its contents, under its name without the dot:
    // ".tool-Ab12Cd" becomes "tool-Ab12Cd".
    if (setAside && cleared && kind == QLatin1String("dir"))
        QCOMPARE(read(recovery.archive + u'/' + name.mid(1) + QStringLiteral("/inside")), QByteArray("inside"));
    QCOMPARE(read(user.filePath(QStringLiteral("precious"))), QByteArray("keep me"));
}

// Each update set aside adds a folder to the archive; the archive keeps the newest three by the time
// in their names, the one just made always among them (whatever the clock said), and nothing of
// another name.
void TestFiles::setAsideFoldersKeepTheNewestThree()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString logs = folder + QStringLiteral("/Logs");
    // Four dated folders, one of them dated far ahead, and one whose ending is no time and so must
    // not be counted or removed. The ending "-2" marks a second folder of the same second, newer
    // than the one without it.
    const QStringList earlier {
        QStringLiteral("tool-interrumpida-20260101-000000"),
        QStringLiteral("tool-interrumpida-20260102-000000"),
        QStringLiteral("tool-interrumpida-20260102-000000-2"),
        QStringLiteral("tool-interrumpida-20991231-000000"),
        QStringLiteral("tool-interrumpida-notas"),
    };
    for (const QString& name : earlier)
        QVERIFY(QDir().mkpath(logs + u'/' + name));
    // A dated name on a plain file: only folders count as archives, so it stays although its date
    // is the oldest.
    QVERIFY(write(logs + QStringLiteral("/tool-interrumpida-20200101-000000"), "a file, no folder"));
    QVERIFY(write(folder + QStringLiteral("/.tool.journal"), "not a journal"));

    // Called directly with the reason as text, without a recovery first finding the journal
    // unusable.
    const Recovery recovery = platform::files::setAsideReplacement(folder, QStringLiteral("tool"),
                                                                   QStringLiteral("Logs"), QStringLiteral("dañado"));

    QCOMPARE(recovery.outcome, Recovery::Outcome::SetAside);
    QVERIFY(QFileInfo(recovery.archive).isDir());
    QStringList left = QDir(logs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    // The new folder's name depends on the clock, so it is taken out before the comparison with
    // fixed names.
    left.removeOne(QFileInfo(recovery.archive).fileName());
    // With the new one there were five dated folders. It stays together with 20991231 and
    // 20260102-000000-2, which makes three, so 20260101 and the first 20260102 are removed.
    QCOMPARE(
        left,
        (QStringList {QStringLiteral("tool-interrumpida-20200101-000000"),
                      QStringLiteral("tool-interrumpida-20260102-000000-2"),
                      QStringLiteral("tool-interrumpida-20991231-000000"), QStringLiteral("tool-interrumpida-notas")}));
}
