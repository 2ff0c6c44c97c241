/*
 * Tests the reading, writing and parsing of an ini profile by putting exact bytes in a real file,
 * calling the functions under test and comparing both the value returned and the bytes left on
 * disk. A "_data" function fills a table and the test of the same name runs once per row. The rows
 * share nothing but the folder member, which is replaced before each run, so no row sees a file
 * from an earlier one. Expected contents are whole files, not fragments, so a stray change to a
 * neighbouring line, a line break or the encoding fails the test.
 */
#include "platform/ini/profile.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using platform::ini::readProfileString;
using platform::ini::writeProfileString;
using testsupport::FileSizeLimit;

namespace {

// How a test makes the write of "inicio.ini" fail.
enum class Failure { NothingWritable, DiskFullMidway, MissingFolder, FolderInThePlace };

// A UTF-16 file as a Windows editor saves it ("Unicode"): the byte-order mark, then the text.
QByteArray utf16(QStringEncoder::Encoding encoding, const QString& text)
{
    // The encoder puts the mark in front of the first text it encodes, so a new one is made for
    // each call. What encode() gives back is worked out as it turns into the returned QByteArray,
    // while the encoder still lives.
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

// These declarations have to stand at global scope, outside the unnamed namespace. They let the
// two enums be stored in a test table by addColumn() and taken out again by QFETCH.
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(platform::ini::ProfileRead::Problem)

// The profile file: Windows' reading and writing rules on a real file in a temporary folder.
class TestIni : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and before each row of one that has a table.
    void init();

    void read_data();
    void read();
    void readingMissingFileCreatesNothing();
    void binaryFileReadsWhateverKeysItHolds_data();
    void binaryFileReadsWhateverKeysItHolds();

    void write_data();
    void write();
    void longValueIsWrittenWholeAndReadCut();
    void lineBreakCannotInjectLines_data();
    void lineBreakCannotInjectLines();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();

    void parse_data();
    void parse();

    void readOnceFromOutside_data();
    void readOnceFromOutside();

private:
    // Needs m_dir, so it can be called only once init() has run.
    QString filePath() const { return m_dir->filePath(QStringLiteral("inicio.ini")); }
    void writeBytes(const QByteArray& bytes) const;
    QByteArray readBytes() const;

    // The folder of the current run. Giving it a new value destroys the old QTemporaryDir, which
    // deletes that folder with all it holds.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestIni::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test skip the test function, so no test goes on with a folder that
    // could not be made.
    QVERIFY(m_dir->isValid());
}

// Opens without the text flag, so CRLF, NUL and lone high bytes reach the disk as given, and an
// older file is emptied first. The file is closed when the function returns, so the code under
// test finds it complete. A failed check returns from this helper alone: the test is marked as
// failed, but its caller goes on.
void TestIni::writeBytes(const QByteArray& bytes) const
{
    QFile file(filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives the same empty array as an empty file. Tests that must tell
// the two apart check for existence or list the folder instead.
QByteArray TestIni::readBytes() const
{
    QFile file(filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One row per reading rule. Plain literals streamed into the QString columns are decoded as UTF-8,
// which is why accented names can be written directly. Nothing found and an empty value are both
// expected as "", since the reader returns the same for both.
void TestIni::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("exact names") << QByteArray("[BD]\nruta=/datos/\n") << "BD"
                                 << "ruta"
                                 << "/datos/";
    QTest::newRow("section without regard to case") << QByteArray("[Opciones]\ninicio=1\n") << "opciones"
                                                    << "inicio"
                                                    << "1";
    QTest::newRow("key without regard to case") << QByteArray("[BD]\nRuta=/x/\n") << "BD"
                                                << "RUTA"
                                                << "/x/";
    // Folding ASCII letters alone would not do here: "ó" in the file must match "Ó" in the name
    // asked for, and the other way round for the key.
    QTest::newRow("accented names without regard to case") << QByteArray("[Sección]\nDirección=a\n") << "SECCIÓN"
                                                           << "dirección"
                                                           << "a";
    // Trimming stops at the first and last visible character, so the blank inside "/x/ y" stays.
    QTest::newRow("blanks around names and value trimmed")
        << QByteArray("  [ BD ]  \n  ruta \t =   /x/ y  \t\n") << "BD"
        << "ruta"
        << "/x/ y";
    QTest::newRow("blanks around the asked names trimmed") << QByteArray("[BD]\nruta=/x/\n") << " BD "
                                                           << " ruta\t"
                                                           << "/x/";
    // "[BD]" and "[bd]" count as the same name, so this also shows that order in the file, not the
    // closer spelling, decides.
    QTest::newRow("first section of a name wins") << QByteArray("[BD]\nruta=a\n[bd]\nruta=b\n") << "BD"
                                                  << "ruta"
                                                  << "a";
    QTest::newRow("first key of a name wins") << QByteArray("[BD]\nruta=a\nRUTA=b\n") << "BD"
                                              << "ruta"
                                              << "a";
    QTest::newRow("CRLF line breaks") << QByteArray("[BD]\r\nruta=/x/\r\n") << "BD"
                                      << "ruta"
                                      << "/x/";
    QTest::newRow("last line without line break") << QByteArray("[BD]\nruta=/x/") << "BD"
                                                  << "ruta"
                                                  << "/x/";
    QTest::newRow("equals sign inside the value") << QByteArray("[BD]\nclave=a=b\n") << "BD"
                                                  << "clave"
                                                  << "a=b";
    QTest::newRow("empty value") << QByteArray("[BD]\nruta=\n") << "BD"
                                 << "ruta"
                                 << "";
    // A name alone on its line reads as empty, like a key with nothing after the equals sign.
    QTest::newRow("key without equals sign") << QByteArray("[BD]\nruta\n") << "BD"
                                             << "ruta"
                                             << "";
    QTest::newRow("key only in another section") << QByteArray("[A]\nruta=1\n[BD]\nx=2\n") << "BD"
                                                 << "ruta"
                                                 << "";
    QTest::newRow("key before any section") << QByteArray("ruta=1\n[BD]\nx=2\n") << "BD"
                                            << "ruta"
                                            << "";
    QTest::newRow("missing section") << QByteArray("[Opciones]\ninicio=1\n") << "BD"
                                     << "ruta"
                                     << "";
    QTest::newRow("commented-out key") << QByteArray("[BD]\n;ruta=1\n") << "BD"
                                       << "ruta"
                                       << "";
    // If the mark were taken as text, the first line would not begin with "[" and the section BD
    // would not be found.
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF[BD]\nruta=/año/\n") << "BD"
                                                << "ruta"
                                                << "/año/";
    // The bytes F3, F1 and 80 stand for "ó", "ñ" and "€" in Windows-1252 and do not form valid
    // UTF-8 here. The euro sign tells that code page from Latin-1, where 80 is a control
    // character. The literal is split after \xF1 because the "a" that follows is a hex digit and
    // would be taken into the escape.
    QTest::newRow("Windows-1252 file") << QByteArray("[Cliente]\r\nDirecci\xF3n=Pza. Espa\xF1"
                                                     "a 1 \x80\r\n")
                                       << "cliente"
                                       << "Dirección"
                                       << "Pza. España 1 €";
    // The encoding is chosen line by line. Were the whole file read as Windows-1252 because of its
    // one comment, the "ñ" of the path, two bytes in UTF-8, would come back as two wrong
    // characters.
    QTest::newRow("one Windows-1252 line leaves the UTF-8 lines UTF-8")
        << QByteArray("[Opciones]\r\n; Espa\xF1"
                      "a\r\n[BD]\r\nruta=/datos_año/\r\n")
        << "BD"
        << "ruta"
        << "/datos_año/";
    QTest::newRow("UTF-16 LE with byte-order mark")
        << utf16(QStringEncoder::Utf16LE, QStringLiteral("[BD]\r\nruta=/datos_año/\r\n")) << "BD"
        << "ruta"
        << "/datos_año/";
    QTest::newRow("UTF-16 BE with byte-order mark")
        << utf16(QStringEncoder::Utf16BE, QStringLiteral("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=/€/\r\n")) << "bd"
        << "RUTA"
        << "/€/";
    // The longest value that comes back uncut; the next rows go past it.
    QTest::newRow("254 characters kept whole") << "[BD]\nruta=" + QByteArray(254, 'a') + '\n'
                                               << "BD"
                                               << "ruta" << QString(254, u'a');
    QTest::newRow("300 characters cut to 254") << "[BD]\nruta=" + QByteArray(300, 'a') + '\n'
                                               << "BD"
                                               << "ruta" << QString(254, u'a');
    // Each "ñ" takes two bytes in UTF-8, so the value has 300 characters in 600 bytes. A cut at
    // 254 bytes would leave 127 characters instead of the 254 expected.
    QTest::newRow("cut counts characters, not bytes") << "[BD]\nruta=" + QString(300, u'ñ').toUtf8() + '\n'
                                                      << "BD"
                                                      << "ruta" << QString(254, u'ñ');
    QTest::newRow("10,000 characters cut to 254") << "[BD]\nruta=" + QByteArray(10'000, 'z') + "\n[X]\ny=1\n"
                                                  << "BD"
                                                  << "ruta" << QString(254, u'z');
}

void TestIni::read()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    writeBytes(content);
    QCOMPARE(readProfileString(filePath(), section, key), expected);
    // Reading must leave the file as it was, byte for byte, whatever its encoding or line breaks.
    QCOMPARE(readBytes(), content);
}

// Reading has no side effects on the disk when there is nothing to read: no file, no missing
// folder and no leftover may appear.
void TestIni::readingMissingFileCreatesNothing()
{
    QCOMPARE(readProfileString(filePath(), QStringLiteral("Opciones"), QStringLiteral("inicio")), QString());
    QVERIFY(!QFile::exists(filePath()));

    const QString inMissingFolder = m_dir->filePath(QStringLiteral("falta/inicio.ini"));
    QCOMPARE(readProfileString(inMissingFolder, QStringLiteral("BD"), QStringLiteral("ruta")), QString());
    // Hidden entries are listed too, so a temporary file with a leading dot would be noticed. An
    // empty list also proves that the folder "falta" was not made on the way.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    // A folder where the file should be reads as a missing file.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("inicio.ini")));
    QCOMPARE(readProfileString(filePath(), QStringLiteral("BD"), QStringLiteral("ruta")), QString());
}

void TestIni::binaryFileReadsWhateverKeysItHolds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    // The fixed seed gives the same bytes on each run, so a failure can be repeated and the
    // expected empty result cannot change by chance.
    QRandomGenerator random(20080314);
    QByteArray noise(64 * 1024, '\0');
    for (char& byte : noise)
        byte = char(random.bounded(256));

    QTest::newRow("random bytes") << noise << "";
    QTest::newRow("zero bytes") << QByteArray(4096, '\0') << "";
    // The length 6 is passed because the literal starts with a NUL, which would otherwise end the
    // array before its first byte. The key sits on a line of its own between the two blocks and
    // must still be found.
    QTest::newRow("key between binary blocks")
        << QByteArray("\x00\x01\xFF\xFE\x81\x8D", 6) + "\n[BD]\nruta=/x/\n" + noise << "/x/";
    // The byte C3 opens a two-byte character and the file ends before the second byte. That may
    // spoil the line of "z" but not the one before it.
    QTest::newRow("truncated UTF-8 sequence") << QByteArray("[BD]\nruta=/x/\nz=\xC3") << "/x/";
}

void TestIni::binaryFileReadsWhateverKeysItHolds()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);

    writeBytes(content);
    QCOMPARE(readProfileString(filePath(), QStringLiteral("BD"), QStringLiteral("ruta")), expected);

    // Writing into such a file still gives a file whose keys read back.
    QVERIFY(writeProfileString(filePath(), QStringLiteral("Opciones"), QStringLiteral("inicio"), QStringLiteral("1")));
    QCOMPARE(readProfileString(filePath(), QStringLiteral("Opciones"), QStringLiteral("inicio")), QStringLiteral("1"));
    // The write went to another section, so what BD gave before must be unchanged, including the
    // empty result for files without that key.
    QCOMPARE(readProfileString(filePath(), QStringLiteral("BD"), QStringLiteral("ruta")), expected);
}

// Each row gives the file before, the write asked for and the complete file after it. "exists"
// tells a missing file from an empty one, which "before" alone cannot, and the first two rows show
// that both end up with the same content.
void TestIni::write_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("creates the file") << false << QByteArray() << "BD"
                                      << "ruta"
                                      << "/x/" << QByteArray("[BD]\nruta=/x/\n");
    QTest::newRow("fills an empty file") << true << QByteArray() << "BD"
                                         << "ruta"
                                         << "/x/" << QByteArray("[BD]\nruta=/x/\n");
    QTest::newRow("replaces the value and keeps every other line")
        << true << QByteArray("; Planora\n[Opciones]\ninicio=0\ncopia=1\n\n[BD]\nruta=/viejo/\nruta_instalacion=/p/\n")
        << "BD"
        << "ruta"
        << "/nuevo/"
        << QByteArray("; Planora\n[Opciones]\ninicio=0\ncopia=1\n\n[BD]\nruta=/nuevo/\nruta_instalacion=/p/\n");
    // The line is kept up to the start of its value, so the indent, the upper case and the blanks
    // around "=" survive. The blanks after the old value go with it: "  INICIO = 0  " becomes "
    // INICIO = 1".
    QTest::newRow("matches without regard to case and keeps the names as written")
        << true << QByteArray("[opciones]\n  INICIO = 0  \n") << "Opciones"
        << "inicio"
        << "1" << QByteArray("[opciones]\n  INICIO = 1\n");
    // The first key is also the one reading returns. Changing the second instead would leave the
    // old value "a" in effect.
    QTest::newRow("replaces only the first of two keys") << true << QByteArray("[BD]\nruta=a\nruta=b\n") << "BD"
                                                         << "ruta"
                                                         << "c" << QByteArray("[BD]\nruta=c\nruta=b\n");
    // The indent stays, while the blanks after the name give way to "=" and the value.
    QTest::newRow("gives a bare key name its value") << true << QByteArray("[BD]\n  ruta  \n") << "BD"
                                                     << "ruta"
                                                     << "/x/" << QByteArray("[BD]\n  ruta=/x/\n");
    // The blank line that parts two sections stays between them: the new key goes below the last
    // line with text, not directly above "[BD]".
    QTest::newRow("new key at the end of its section, before the blank line")
        << true << QByteArray("[Opciones]\ninicio=1\n\n[BD]\nruta=/x/\n") << "Opciones"
        << "copia"
        << "1" << QByteArray("[Opciones]\ninicio=1\ncopia=1\n\n[BD]\nruta=/x/\n");
    // With no line break after "[BD]", one has to be added first, or the header and the key would
    // run together on one line. The new line gets its own break as well.
    QTest::newRow("new key in a section that is the file's last line") << true << QByteArray("[BD]") << "BD"
                                                                       << "ruta"
                                                                       << "/x/" << QByteArray("[BD]\nruta=/x/\n");
    QTest::newRow("new key after a last line without line break") << true << QByteArray("[BD]\nx=1") << "BD"
                                                                  << "ruta"
                                                                  << "/x/" << QByteArray("[BD]\nx=1\nruta=/x/\n");
    QTest::newRow("new section at the end of the file")
        << true << QByteArray("[Opciones]\ninicio=1\n") << "BD"
        << "ruta"
        << "/x/" << QByteArray("[Opciones]\ninicio=1\n[BD]\nruta=/x/\n");
    QTest::newRow("new section after a last line without line break")
        << true << QByteArray("[Opciones]\ninicio=1") << "BD"
        << "ruta"
        << "/x/" << QByteArray("[Opciones]\ninicio=1\n[BD]\nruta=/x/\n");
    // The two new lines take the file's own line break, so the file does not end up with a mixture
    // of both kinds.
    QTest::newRow("CRLF file keeps CRLF, new lines included")
        << true << QByteArray("[Opciones]\r\ninicio=0\r\n") << "BD"
        << "ruta"
        << "/x/" << QByteArray("[Opciones]\r\ninicio=0\r\n[BD]\r\nruta=/x/\r\n");
    QTest::newRow("byte-order mark kept") << true << QByteArray("\xEF\xBB\xBF[BD]\nruta=a\n") << "BD"
                                          << "ruta"
                                          << "b" << QByteArray("\xEF\xBB\xBF[BD]\nruta=b\n");
    // "[roto" has no closing bracket and therefore opens no section, so "ruta=a" below it still
    // belongs to BD and is the line replaced. The line with only a tab and the one without "="
    // must come through unchanged.
    QTest::newRow("comments, odd lines and other sections kept byte for byte")
        << true << QByteArray("[BD]\n; comentario\n\t\n  raro sin igual\n[roto\nruta=a\n[X]\ny=ñ\n") << "bd"
        << "ruta"
        << "/año/" << QByteArray("[BD]\n; comentario\n\t\n  raro sin igual\n[roto\nruta=/año/\n[X]\ny=ñ\n");
    // The old line keeps its single bytes F3 and F1, while the "á" of the new one is written as C3
    // A1. Such a mixed file stays readable because each line is decoded on its own. The literals
    // are split where the next letter, "a" or "d", would count as a hex digit.
    QTest::newRow("Windows-1252 lines keep their bytes, the new line is UTF-8")
        << true
        << QByteArray("[Cliente]\r\nDirecci\xF3n=Espa\xF1"
                      "a\r\n")
        << "Cliente"
        << "Ciudad"
        << "Cádiz"
        << QByteArray("[Cliente]\r\nDirecci\xF3n=Espa\xF1"
                      "a\r\nCiudad=C\xC3\xA1"
                      "diz\r\n");
    // The comment is Windows-1252 and the path UTF-8. Decoding the file and encoding it again as a
    // whole would alter one of them, so just the line of "inicio" may differ.
    QTest::newRow("mixed file: only the written line changes") << true
                                                               << QByteArray("[Opciones]\r\ninicio=1\r\n; Espa\xF1"
                                                                             "a\r\n[BD]\r\nruta=/datos_año/\r\n")
                                                               << "Opciones"
                                                               << "inicio"
                                                               << "0"
                                                               << QByteArray("[Opciones]\r\ninicio=0\r\n; Espa\xF1"
                                                                             "a\r\n[BD]\r\nruta=/datos_año/\r\n");
    QTest::newRow("UTF-16 LE file stays UTF-16 LE")
        << true << utf16(QStringEncoder::Utf16LE, QStringLiteral("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=/año/\r\n"))
        << "Opciones"
        << "inicio"
        << "0" << utf16(QStringEncoder::Utf16LE, QStringLiteral("[Opciones]\r\ninicio=0\r\n[BD]\r\nruta=/año/\r\n"));
    // Both new lines, with their line breaks, must be encoded like the rest. Single bytes added at
    // the end would shift every later pair and make the text unreadable.
    QTest::newRow("UTF-16 BE file gets a new section in UTF-16 BE")
        << true << utf16(QStringEncoder::Utf16BE, QStringLiteral("[BD]\r\nruta=/año/\r\n")) << "Opciones"
        << "inicio"
        << "1" << utf16(QStringEncoder::Utf16BE, QStringLiteral("[BD]\r\nruta=/año/\r\n[Opciones]\r\ninicio=1\r\n"));
}

void TestIni::write()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    // Without this step the fresh folder has no file, which is the case the first row needs.
    if (exists)
        writeBytes(before);
    QVERIFY(writeProfileString(filePath(), section, key, value));
    QCOMPARE(readBytes(), after);
    // The value must read back as it was given, so values in this table have to be at most 254
    // characters long and have no blanks at their ends.
    QCOMPARE(readProfileString(filePath(), section, key), value);
}

void TestIni::longValueIsWrittenWholeAndReadCut()
{
    // 10,000 characters but 10,001 bytes, as the final "ñ" takes two. The odd last character shows
    // that the file holds the value to its very end, while reading returns just the first 254.
    const QString value = QString(9'999, u'x') + u'ñ';
    QVERIFY(writeProfileString(filePath(), QStringLiteral("BD"), QStringLiteral("ruta"), value));
    QCOMPARE(readBytes(), "[BD]\nruta=" + value.toUtf8() + '\n');
    QCOMPARE(readProfileString(filePath(), QStringLiteral("BD"), QStringLiteral("ruta")), QString(254, u'x'));
}

// Each row has a line break in the value, the key or the section name; written as it stands, it
// would turn one setting into several lines.
void TestIni::lineBreakCannotInjectLines_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // The new key would go at the end of Opciones, above the real "[BD]". Since the first section
    // of a name wins, reading BD would then give "/malo/" instead of "/bueno/".
    QTest::newRow("CRLF in the value") << "Opciones"
                                       << "copia"
                                       << "1\r\n[BD]\r\nruta=/malo/";
    QTest::newRow("LF in the value") << "Opciones"
                                     << "copia"
                                     << "1\nruta=/malo/";
    // A lone CR counts as a line break too, even in a file that uses LF.
    QTest::newRow("CR in the value") << "Opciones"
                                     << "copia"
                                     << "1\r[BD]";
    QTest::newRow("line break in the key") << "BD"
                                           << "x\nruta"
                                           << "/malo/";
    // Put between brackets, this name would become two headers, "[X]" and "[BD]", with the key
    // below the second.
    QTest::newRow("line break in the section") << "X]\n[BD"
                                               << "ruta"
                                               << "/malo/";
}

void TestIni::lineBreakCannotInjectLines()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    const QByteArray before("[Opciones]\ninicio=1\n[BD]\nruta=/bueno/\n");
    writeBytes(before);
    // The write is refused as a whole: it returns false and does not store a shortened or cleaned
    // value. The two checks below confirm that the file and the value in effect are the old ones.
    QVERIFY(!writeProfileString(filePath(), section, key, value));
    QCOMPARE(readBytes(), before);
    QCOMPARE(readProfileString(filePath(), QStringLiteral("BD"), QStringLiteral("ruta")), QStringLiteral("/bueno/"));
}

void TestIni::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<Failure>("failure");

    QTest::newRow("nothing can be written") << Failure::NothingWritable;
    QTest::newRow("disk full midway") << Failure::DiskFullMidway;
    QTest::newRow("folder missing") << Failure::MissingFolder;
    QTest::newRow("a folder in the file's place") << Failure::FolderInThePlace;
}

void TestIni::failedWriteKeepsOldFile()
{
    QFETCH(Failure, failure);

    const QByteArray before("[Opciones]\r\ninicio=1\r\n");
    // Long enough to cross the 1000 limit of the disk-full case: with the other text, the new file
    // would take 10,021 bytes.
    const QString big(10'000, u'x');
    const QString section = QStringLiteral("Opciones");
    const QString key = QStringLiteral("inicio");
    const QDir folder(m_dir->path());
    // Lists hidden entries as well, so that a temporary file left by a failed write shows up under
    // any name.
    const auto entries = [&] {
        return folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };

    switch (failure) {
    case Failure::NothingWritable: {
        writeBytes(before);
        // Starts as true, so the check below can pass only if the write itself reported failure.
        bool written = true;
        {
            // The inner braces end the limit before the checks run, so it covers the write and
            // nothing else.
            const FileSizeLimit limit(0);
            written = writeProfileString(filePath(), section, key, big);
        }
        QVERIFY(!written);
        break;
    }
    case Failure::DiskFullMidway: {
        writeBytes(before);
        bool written = true;
        {
            // Lets the write begin but not finish, which is the case where writing straight over
            // the old file would leave it cut short.
            const FileSizeLimit limit(1000);
            written = writeProfileString(filePath(), section, key, big);
        }
        QVERIFY(!written);
        break;
    }
    // The missing folder must not be created. There was no old file here, so the case returns
    // before the common checks, which expect one.
    case Failure::MissingFolder:
        QVERIFY(!writeProfileString(m_dir->filePath(QStringLiteral("falta/inicio.ini")), section, key, big));
        QCOMPARE(entries(), QStringList());
        return;
    // The folder must neither be replaced nor removed. It has no bytes to compare, so this case
    // returns early as well.
    case Failure::FolderInThePlace:
        QVERIFY(folder.mkdir(QStringLiteral("inicio.ini")));
        QVERIFY(!writeProfileString(filePath(), section, key, big));
        QCOMPARE(entries(), QStringList {QStringLiteral("inicio.ini")});
        QVERIFY(QFileInfo(filePath()).isDir());
        return;
    }
    // Reached by the two cases that began with a file: its old content must be complete, not
    // emptied and not half replaced.
    QCOMPARE(readBytes(), before);
    QCOMPARE(entries(), QStringList {QStringLiteral("inicio.ini")}); // no temporary file left behind
}

// The expected lines are written as parse() builds them, with "|" between the parts. "key||copia|"
// is therefore a key outside any section with an empty value.
void TestIni::parse_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines"); // kind, section, key and value of each line

    QTest::newRow("sections, keys, a comment and a blank line, CRLF")
        << QByteArray("; puesto 2\r\n[Opciones]\r\n inicio = 1 \r\n\r\n[ BD ]\r\nruta=/srv/datos/\r\n")
        << QStringList {QStringLiteral("comment"),
                        QStringLiteral("section|Opciones"),
                        QStringLiteral("key|Opciones|inicio|1"),
                        QStringLiteral("blank"),
                        QStringLiteral("section|BD"),
                        QStringLiteral("key|BD|ruta|/srv/datos/")};
    QTest::newRow("a key before any section, an empty value")
        << QByteArray("copia=\n[Opciones]\n")
        << QStringList {QStringLiteral("key||copia|"), QStringLiteral("section|Opciones")};
    // Three lines that are neither a key nor a header for the parser. A bare name counts as
    // "other" here, although writing can still turn such a line into a key.
    QTest::newRow("no =, no name, a section without ]")
        << QByteArray("[BD]\nruta\n=/x/\n[BD\n")
        << QStringList {QStringLiteral("section|BD"), QStringLiteral("other"), QStringLiteral("other"),
                        QStringLiteral("other")};
    // The cut to 254 characters belongs to readProfileString(); the parser returns all 300.
    QTest::newRow("a value longer than the reader keeps is whole")
        << QByteArray("[BD]\nruta=" + QByteArray(300, 'a') + '\n')
        << QStringList {QStringLiteral("section|BD"), QStringLiteral("key|BD|ruta|") + QString(300, u'a')};
    // Both lines have a name and an "=", yet a control character makes them "other", so their
    // values are not offered as settings. The NUL is added as its own array because it would end a
    // literal.
    QTest::newRow("a NUL or an escape inside a line")
        << QByteArray("[BD]\nruta=/x" + QByteArray(1, '\0') + "/\nrutaPdf=\x1b[31m/\n")
        << QStringList {QStringLiteral("section|BD"), QStringLiteral("other"), QStringLiteral("other")};
    QTest::newRow("Windows-1252 line") << QByteArray("[BD]\nruta=/Documentos/Direcci\xf3n/\n")
                                       << QStringList {QStringLiteral("section|BD"),
                                                       QStringLiteral("key|BD|ruta|/Documentos/Dirección/")};
    QTest::newRow("UTF-16 with its mark")
        << utf16(QStringEncoder::Utf16LE, QStringLiteral("[BD]\r\nruta=/ñ/\r\n"))
        << QStringList {QStringLiteral("section|BD"), QStringLiteral("key|BD|ruta|/ñ/")};
}

// Each line as the reader sees it, so that a caller can tell a file the program wrote from any other.
void TestIni::parse()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);

    QStringList parsed;
    int number = 0;
    for (const auto& line : platform::ini::parseProfile(content)) {
        // Lines are numbered from 1 without gaps, and blank or unusable ones count too, so a
        // number can be used to find the line in the file.
        QCOMPARE(line.number, ++number);
        switch (line.kind) {
        case platform::ini::ProfileLine::Kind::Blank:
            parsed.append(QStringLiteral("blank"));
            break;
        case platform::ini::ProfileLine::Kind::Comment:
            parsed.append(QStringLiteral("comment"));
            break;
        case platform::ini::ProfileLine::Kind::Section:
            parsed.append(QStringLiteral("section|") + line.section);
            break;
        case platform::ini::ProfileLine::Kind::Key:
            parsed.append(QStringList {QStringLiteral("key"), line.section, line.key, line.value}.join(u'|'));
            break;
        case platform::ini::ProfileLine::Kind::Other:
            parsed.append(QStringLiteral("other"));
            break;
        }
    }
    QCOMPARE(parsed, lines);
}

// Nothing here needs a window or a font, so the program runs without a GUI. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestIni)
#include "tst_ini.moc"

void TestIni::readOnceFromOutside_data()
{
    using Problem = platform::ini::ProfileRead::Problem;
    QTest::addColumn<QByteArray>("content"); // "<pipe>", "<folder>", "<none>": no regular file
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QString>("ruta");

    const QByteArray ruta = "[BD]\r\nruta=/datos/\r\n";
    // One comment line of exactly 64 bytes: 2 for "; ", 60 letters and 2 for the line break. It
    // adds size without adding keys.
    const QByteArray filler = "; " + QByteArray(60, 'x') + "\r\n";
    QTest::newRow("settings") << ruta << Problem::None << "/datos/";
    QTest::newRow("UTF-16 with its mark")
        << utf16(QStringEncoder::Utf16LE, QString::fromUtf8(ruta)) << Problem::None << "/datos/";
    // The settings take 20 bytes, so the filler is padded or cut to the limit less 20, and the
    // file has exactly the size still accepted.
    QTest::newRow("exactly the limit") << ruta
            + filler.repeated(platform::ini::MaxProfileBytes / filler.size())
                  .leftJustified(platform::ini::MaxProfileBytes - ruta.size(), ' ', true)
                                       << Problem::None << "/datos/";
    // 20 bytes of settings and the limit less 19 in blanks: one byte more than is allowed. The key
    // at the top is not returned, as a file that is too large is refused whole.
    QTest::newRow("one byte over the limit")
        << ruta + QByteArray(platform::ini::MaxProfileBytes - ruta.size() + 1, ' ') << Problem::TooLarge << "";
    QTest::newRow("3 MB") << ruta + filler.repeated(3 * 1024 * 1024 / filler.size()) << Problem::TooLarge << "";
    QTest::newRow("NUL-filled") << QByteArray(4096, '\0') << Problem::NotText << "";
    // The key itself is intact, but one NUL anywhere makes the file count as no text. This is
    // stricter than readProfileString(), which still finds keys among binary data. The length 5
    // keeps the bytes after the NUL.
    QTest::newRow("a key after a NUL") << QByteArray("x\0y\r\n", 5) + ruta << Problem::NotText << "";
    QTest::newRow("escape characters") << ruta + "clave=\x1b[2J\r\n" << Problem::NotText << "";
    QTest::newRow("missing") << QByteArray("<none>") << Problem::Missing << "";
    // Opening a pipe for reading normally waits for a writer. As none ever comes, a reader that
    // waited would hang the test here.
    QTest::newRow("a named pipe nobody writes to") << QByteArray("<pipe>") << Problem::NotRegularFile << "";
    QTest::newRow("a folder") << QByteArray("<folder>") << Problem::NotRegularFile << "";
}

// A settings file from outside is read whole and once, within its limit and without waiting; one that
// is no text, too large or no regular file reads as empty and says why.
void TestIni::readOnceFromOutside()
{
    using Problem = platform::ini::ProfileRead::Problem;
    QFETCH(QByteArray, content);
    QFETCH(Problem, problem);
    QFETCH(QString, ruta);

    if (content == "<pipe>")
        QCOMPARE(::mkfifo(QFile::encodeName(filePath()).constData(), 0600), 0);
    else if (content == "<folder>")
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("inicio.ini")));
    else if (content != "<none>")
        writeBytes(content);

    const auto read = platform::ini::readProfileFile(filePath());

    QCOMPARE(read.problem, problem);
    // Asked with the case of both names changed, so this also checks that the snapshot ignores
    // case as the file reader does.
    QCOMPARE(read.snapshot.value(QStringLiteral("bd"), QStringLiteral("RUTA")), ruta);
    // A missing file is an ordinary state and carries no explanation, just like success. The other
    // problems must come with a text.
    QCOMPARE(read.detail.isEmpty(), problem == Problem::None || problem == Problem::Missing);
    // For a file that is accepted, the snapshot and the direct reader must agree, so callers may
    // use either one.
    if (problem == Problem::None)
        QCOMPARE(read.snapshot.value(QStringLiteral("BD"), QStringLiteral("ruta")),
                 readProfileString(filePath(), QStringLiteral("BD"), QStringLiteral("ruta")));
}
