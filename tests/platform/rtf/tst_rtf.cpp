/*
 * Tests the detection, reading and writing of RTF through platform::rtf. Each slot ending in _data
 * fills a table of rows, and Qt Test then runs the slot of the same name once for every row. Round
 * trips build a document in memory, write it, read the bytes back and compare textual descriptions
 * of both documents, made by the helpers in rtftest. Damaged and randomly altered input follows,
 * where the demands are that loading ends, leaves a usable document, and that what was loaded can
 * be written and read again.
 */
#include "tst_rtf.h"

#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <map>
#include <memory>
using namespace rtftest;

void TestRtf::detectsRtf_data()
{
    // QFETCH in the test looks columns up by name and type, so both must agree with what is
    // declared here.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("expected");

    QTest::newRow("header") << QByteArray("{\\rtf1\\ansi x}") << true;
    QTest::newRow("after a UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}") << true;
    QTest::newRow("after blanks and a line break") << QByteArray(" \r\n{\\rtf1 x}") << true;
    QTest::newRow("plain text") << QByteArray("Contrato de obra") << false;
    // Only a header at the start counts, with at most a byte-order mark or blanks in front of it.
    QTest::newRow("plain text mentioning rtf later") << QByteArray("see {\\rtf1}") << false;
    // The data ends inside the control word, so it is not yet a header.
    QTest::newRow("cut header") << QByteArray("{\\rt") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestRtf::detectsRtf()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, expected);
    QCOMPARE(platform::rtf::looksLikeRtf(data), expected);
}

// Each row is a single paragraph: a piece of text with its character format, the paragraph's
// format, and the style and level of its list. Most rows change one property, so a failing row
// names what was lost.
void TestRtf::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTextCharFormat>("chr");
    QTest::addColumn<QTextBlockFormat>("block");
    QTest::addColumn<int>("listStyle"); // 0: not a list item
    QTest::addColumn<int>("listLevel");

    // Build a format inside the row itself: the lambda passed in sets properties on a fresh one.
    const auto chars = [](auto&& set) {
        QTextCharFormat format;
        set(format);
        return format;
    };
    const auto blocks = [](auto&& set) {
        QTextBlockFormat format;
        set(format);
        return format;
    };
    const QTextCharFormat plain;
    const QTextBlockFormat body;
    const QString word = QStringLiteral("contrato");

    QTest::newRow("font family") << word << chars([](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("Times New Roman")});
    }) << body << 0 << 0;
    QTest::newRow("size 8") << word << chars([](QTextCharFormat& f) { f.setFontPointSize(8); }) << body << 0 << 0;
    // RTF states sizes in half-points, so 10.5 is a whole number there, 21, and must come back
    // without rounding.
    QTest::newRow("half-point size 10.5")
        << word << chars([](QTextCharFormat& f) { f.setFontPointSize(10.5); }) << body << 0 << 0;
    QTest::newRow("size 72") << word << chars([](QTextCharFormat& f) { f.setFontPointSize(72); }) << body << 0 << 0;
    QTest::newRow("bold") << word << chars([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }) << body << 0 << 0;
    QTest::newRow("italic") << word << chars([](QTextCharFormat& f) { f.setFontItalic(true); }) << body << 0 << 0;
    QTest::newRow("underline") << word << chars([](QTextCharFormat& f) { f.setFontUnderline(true); }) << body << 0 << 0;
    QTest::newRow("strikeout") << word << chars([](QTextCharFormat& f) { f.setFontStrikeOut(true); }) << body << 0 << 0;
    QTest::newRow("bold italic underline strikeout in Courier New 9.5") << word << chars([](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("Courier New")});
        f.setFontPointSize(9.5);
        f.setFontWeight(QFont::Bold);
        f.setFontItalic(true);
        f.setFontUnderline(true);
        f.setFontStrikeOut(true);
    }) << body << 0 << 0;
    QTest::newRow("colour") << word << chars([](QTextCharFormat& f) { f.setForeground(QColor(0xc0, 0x10, 0x20)); })
                            << body << 0 << 0;
    QTest::newRow("background") << word << chars([](QTextCharFormat& f) { f.setBackground(QColor(Qt::yellow)); })
                                << body << 0 << 0;
    QTest::newRow("superscript") << QStringLiteral("2") << chars([](QTextCharFormat& f) {
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    }) << body << 0 << 0;
    QTest::newRow("centred") << word << plain << blocks([](QTextBlockFormat& f) { f.setAlignment(Qt::AlignHCenter); })
                             << 0 << 0;
    QTest::newRow("right aligned") << word << plain
                                   << blocks([](QTextBlockFormat& f) { f.setAlignment(Qt::AlignRight); }) << 0 << 0;
    QTest::newRow("justified") << word << plain << blocks([](QTextBlockFormat& f) { f.setAlignment(Qt::AlignJustify); })
                               << 0 << 0;
    // Values that are whole in RTF's twips, at 15 to a pixel: 48 becomes 720, 30 becomes 450 and
    // -24 becomes -360. The negative first line makes a hanging indent.
    QTest::newRow("left, right and hanging first-line indents") << word << plain << blocks([](QTextBlockFormat& f) {
        f.setLeftMargin(48);
        f.setRightMargin(30);
        f.setTextIndent(-24);
    }) << 0 << 0;
    QTest::newRow("space before and after") << word << plain << blocks([](QTextBlockFormat& f) {
        f.setTopMargin(16);
        f.setBottomMargin(8);
    }) << 0 << 0;
    // RTF counts proportional spacing in 240ths of a line, so 150 % is 360.
    QTest::newRow("one and a half lines")
        << word << plain
        << blocks([](QTextBlockFormat& f) { f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); }) << 0 << 0;
    // A fixed height is a different kind from a proportional one, and dump names the kind, so a
    // mix-up between them shows.
    QTest::newRow("lines exactly 20 pixels high")
        << word << plain << blocks([](QTextBlockFormat& f) { f.setLineHeight(20, QTextBlockFormat::FixedHeight); }) << 0
        << 0;
    QTest::newRow("page break before") << word << plain << blocks([](QTextBlockFormat& f) {
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }) << 0 << 0;
    // Qt numbers its list styles below zero, ListDisc being -1, which leaves 0 free to mean that
    // the paragraph is in no list.
    QTest::newRow("bullet") << word << plain << body << int(QTextListFormat::ListDisc) << 1;
    QTest::newRow("nested bullet") << word << plain << body << int(QTextListFormat::ListDisc) << 2;
    QTest::newRow("circle bullet") << word << plain << body << int(QTextListFormat::ListCircle) << 1;
    QTest::newRow("square bullet") << word << plain << body << int(QTextListFormat::ListSquare) << 3;
    // The paragraph's own margin and indent are kept apart from the list's level, and both have to
    // come back.
    QTest::newRow("bullet with its own margin and alignment") << word << plain << blocks([](QTextBlockFormat& f) {
        f.setLeftMargin(20);
        f.setTextIndent(6);
        f.setAlignment(Qt::AlignRight);
    }) << int(QTextListFormat::ListDisc) << 1;
    QTest::newRow("Spanish letters and the euro") << QStringLiteral("áéíóúüñÑ¿¡€ «ÁÉÍÓÚÜ»") << plain << body << 0 << 0;
    QTest::newRow("emoji and CJK beyond 16 bits")
        << QStringLiteral("🏠📐 建筑师合同 Привет") << chars([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); })
        << body << 0 << 0;
    // Braces and backslashes must be escaped in running text. The semicolon ends entries in the
    // font and colour tables but is an ordinary character here.
    QTest::newRow("RTF's own special characters")
        << QStringLiteral("{llaves} \\barra\\ ;punto y coma;") << plain << body << 0 << 0;
    // The line separator is how QTextDocument holds a break inside a paragraph, so this stays a
    // single paragraph.
    QTest::newRow("tab, line break, no-break space, soft and non-breaking hyphens")
        << QStringLiteral("a\tb") + QChar(QChar::LineSeparator) + QStringLiteral("c") + QChar(QChar::Nbsp)
            + QStringLiteral("d") + QChar(QChar::SoftHyphen) + QStringLiteral("e") + QChar(0x2011) + QStringLiteral("f")
        << plain << body << 0 << 0;
    // With no text there is no run to compare; the format shows in the "mark" line that dump
    // writes for empty paragraphs.
    QTest::newRow("empty paragraph keeps the font typed into it") << QString() << chars([](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("Arial")});
        f.setFontPointSize(11);
        f.setFontWeight(QFont::Bold);
    }) << body << 0 << 0;
    QTest::newRow("empty bullet item") << QString() << plain << body << int(QTextListFormat::ListDisc) << 1;
}

void TestRtf::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QTextCharFormat, chr);
    QFETCH(QTextBlockFormat, block);
    QFETCH(int, listStyle);
    QFETCH(int, listLevel);

    // The case's paragraph stands between two plain ones, so that nothing leaks into its neighbours.
    const auto doc = newDocument();
    QTextCursor cursor(doc.get());
    cursor.insertText(QStringLiteral("Antes"));
    // The character format becomes that of the new block itself, which is all that carries it when
    // the case has no text.
    cursor.insertBlock(block, chr);
    // The list is created while the cursor stands in the new block, so it holds this paragraph
    // alone.
    if (listStyle != 0) {
        QTextListFormat list;
        list.setStyle(QTextListFormat::Style(listStyle));
        list.setIndent(listLevel);
        cursor.createList(list);
    }
    // Plain words on both sides put the tested run next to unformatted ones, so an effect that is
    // not switched off in time shows in the dump. The row's text is skipped when empty, to keep
    // the paragraph without any run.
    if (!text.isEmpty()) {
        cursor.insertText(QStringLiteral("Un "), QTextCharFormat());
        cursor.insertText(text, chr);
        cursor.insertText(QStringLiteral(" aquí"), QTextCharFormat());
    }
    // Fresh formats are passed because a plain insertBlock() would carry the case's alignment,
    // margins and list into the last paragraph.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("Después"));

    const QByteArray written = platform::rtf::write(*doc);
    bool ok = false;
    const auto back = readDocument(written, &ok);
    QVERIFY(ok);
    // The document built above is the expected value, so nothing has to be spelled out per row; a
    // failure prints both dumps.
    QCOMPARE(dump(*back), dump(*doc));
}

void TestRtf::paragraphsSurviveRoundTrip_data()
{
    QTest::addColumn<QStringList>("paragraphs");

    QTest::newRow("one paragraph") << QStringList {"Contrato"};
    // A QTextDocument has at least one block, so an empty one reads as a list with one empty
    // string, not as an empty list.
    QTest::newRow("empty document") << QStringList {""};
    // Tells apart a paragraph mark that ends a paragraph from one that separates two: confusing
    // them would add or drop the last empty one.
    QTest::newRow("trailing empty paragraph") << QStringList {"Contrato", ""};
    QTest::newRow("leading empty paragraph") << QStringList {"", "Contrato"};
    QTest::newRow("blank paragraphs between") << QStringList {"Uno", "", "", "Dos"};
}

void TestRtf::paragraphsSurviveRoundTrip()
{
    QFETCH(QStringList, paragraphs);

    const auto doc = newDocument();
    // setPlainText starts a block at each line feed, so the joined list gives one paragraph per
    // entry.
    doc->setPlainText(paragraphs.join(u'\n'));
    const auto back = readDocument(platform::rtf::write(*doc));
    QCOMPARE(blockTexts(*back), paragraphs);
}

void TestRtf::writerEscapesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    // Characters of the code page the writer declares go as its bytes; others as Unicode.
    QTest::newRow("letter with accent") << QStringLiteral("ñ") << QByteArray("\\'f1");
    // The euro sign is byte 0x80 in code page 1252.
    QTest::newRow("euro sign") << QStringLiteral("€") << QByteArray("\\'80");
    QTest::newRow("letter outside the code page") << QStringLiteral("Ω") << QByteArray("\\u937?");
    QTest::newRow("character above 0x7fff is negative") << QStringLiteral("\uffe1") << QByteArray("\\u-31?");
    // U+1F600 is the pair D83D DE00; less 65536 each, 55357 and 56832 become -10179 and -8704.
    QTest::newRow("emoji as a surrogate pair") << QStringLiteral("😀") << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("braces and backslash") << QStringLiteral("{a}\\") << QByteArray("\\{a\\}\\\\");
    // The space ends the control word and is not text; without it the word would run on into the
    // letter as \tabb.
    QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray("a\\tab b");
}

void TestRtf::writerEscapesText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);

    const auto doc = newDocument();
    doc->setPlainText(text);
    const QByteArray written = platform::rtf::write(*doc);
    // The escaped text is looked for anywhere in the output, since the header and the run's
    // formatting surround it.
    QVERIFY2(written.contains(expected), written.constData());
}

// Non-ASCII characters stand in the text and in the name of a font as well, so the font table has
// to be escaped too and not only the body.
void TestRtf::writerOutputIsAscii()
{
    const auto doc = newDocument();
    doc->setPlainText(QStringLiteral("Señor Muñoz, 1.200 € ¿sí? 建筑 🏠"));
    QTextCursor cursor(doc.get());
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Fuente Ñandú")});
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);

    const QByteArray written = platform::rtf::write(*doc);
    QVERIFY(written.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    QVERIFY(written.endsWith("}\r\n"));
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    for (const char c : written)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, written.constData());
    // The description begins with the family, here two words, followed by the size; the first two
    // space-separated parts are therefore the family's name.
    QCOMPARE(formatOf(*readDocument(written), QStringLiteral("Muñoz")).section(u' ', 0, 1),
             QStringLiteral("Fuente Ñandú"));
}

void TestRtf::writtenBulletsReadFromEitherForm_data()
{
    // A regular expression for what is taken out of the written bytes before they are read; empty
    // leaves them whole.
    QTest::addColumn<QString>("leftOut");

    QTest::newRow("both forms") << QString();
    // A reader that knows only one of the two forms sees the bullets all the same.
    QTest::newRow("WordPad form only") << QStringLiteral("\\\\ls1");
    // Matches a whole {\*\pn\...} group, including the one group nested inside it, so that its
    // removal leaves the braces balanced.
    QTest::newRow("Word form only") << QStringLiteral("\\{\\\\\\*\\\\pn\\\\[^{]*\\{[^}]*\\}\\}");
}

void TestRtf::writtenBulletsReadFromEitherForm()
{
    QFETCH(QString, leftOut);

    const auto doc = newDocument();
    QTextCursor cursor(doc.get());
    cursor.insertText(QStringLiteral("Antes"));
    cursor.insertBlock();
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("Uno"));
    // Called without a format, insertBlock keeps the current one and so stays in the list; the
    // call with a fresh QTextBlockFormat below leaves it.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Dos"));
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("Fin"));

    QString written = QString::fromLatin1(platform::rtf::write(*doc));
    if (!leftOut.isEmpty()) {
        // Makes sure that the expression matched something. If the writer's form changed and it no
        // longer did, the row would otherwise pass on the full output.
        const qsizetype before = written.size();
        written.remove(QRegularExpression(leftOut));
        QVERIFY(written.size() < before);
    }
    // Both items must share list1: two lists of one item each would read as list1 and list2.
    QCOMPARE(describeLists(*readDocument(written.toLatin1())),
             QStringLiteral("Antes|list1:disc/1 Uno|list1:disc/1 Dos|Fin"));
}
// Data without an RTF header is read too, as plain text, and both ways of loading have to leave
// the undo history in the same state.
void TestRtf::loadingIsNotAnEditToUndo_data()
{
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("RTF") << rtf("Cargado\\par");
    QTest::newRow("plain text") << QByteArray("Cargado");
}

void TestRtf::loadingIsNotAnEditToUndo()
{
    QFETCH(QByteArray, data);

    const auto doc = newDocument();
    doc->setPlainText(QStringLiteral("antes"));
    // An edit before loading gives the document something to undo, so the check after loading
    // proves that the history was emptied.
    QTextCursor(doc.get()).insertText(QStringLiteral("cambio "));
    QVERIFY(doc->isUndoAvailable());

    QVERIFY(platform::rtf::read(data, doc.get()));
    QVERIFY(!doc->isUndoAvailable());
    // A reader that switched undo off and left it so would pass the check above, hence this second
    // one.
    QVERIFY(doc->isUndoRedoEnabled());
    QCOMPARE(blockTexts(*doc), QStringList {"Cargado"});
}

void TestRtf::noDocumentToReadInto()
{
    QString error = QStringLiteral("stale");
    // With no document to fill, reading has to answer false instead of using the null pointer.
    QVERIFY(!platform::rtf::read(rtf("x"), nullptr, &error));
    QVERIFY(!error.isEmpty());
}

// The corpus under data/ was written by a real word processor: each .rtf was converted from the
// .html or .fodt beside it with
//   soffice --headless [--infilter="HTML (StarWriter)"] --convert-to "rtf:Rich Text Format" <source>
void TestRtf::damagedInput_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("wellFormed");
    QTest::addColumn<QStringList>("expected");

    // The braces balance, so it is the depth alone that makes this input damaged. What stands
    // inside is given up, and the text after it is still read: "a" and " c" remain.
    const int deep = 100000;
    QTest::newRow("nesting far too deep")
        << QByteArray("{\\rtf1 a") + QByteArray(deep, '{') + "b" + QByteArray(deep, '}') + " c}" << false
        << QStringList {"a c"};
    // Groups left open at the end count as damage, but the text read up to there is kept.
    QTest::newRow("missing closing braces")
        << QByteArray("{\\rtf1{\\b negrita {\\i x") << false << QStringList {"negrita x"};
    QTest::newRow("cut inside the font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << false << QStringList {""};
    QTest::newRow("cut inside \\'hh") << QByteArray("{\\rtf1 a\\'e") << false << QStringList {"a"};
    QTest::newRow("cut after a backslash") << QByteArray("{\\rtf1 a\\") << false << QStringList {"a"};
    // Extra closing braces after the document has ended are ignored and are not damage, unlike
    // missing ones.
    QTest::newRow("stray closing braces at the end") << QByteArray("{\\rtf1 a}}}}") << true << QStringList {"a"};
    QTest::newRow("huge numbers") << rtf("\\uc2147483647\\u99999999 a{}\\fs-99999999999\\li-99999999999 b\\par") << true
                                  << QStringList {"\ufffdb"};
    // The stated length swallows all that is left, closing brace included, so the text ends at "a"
    // and the input counts as damaged.
    QTest::newRow("\\bin longer than the file") << rtf("a\\bin2147483647 bcd") << false << QStringList {"a"};
    // These codes would split a paragraph or put a null into the text, so they are dropped and one
    // paragraph remains.
    QTest::newRow("newline and paragraph separator as \\u")
        << rtf("a\\u10?b\\u8233?c\\u0?d") << true << QStringList {"abcd"};
    // As unsigned numbers these are U+FDD0, U+FDD1, U+FFFC and U+FEFF. QTextDocument marks the
    // limits of frames with the first two and the place of an object with the third, so as plain
    // text they would confuse its structure.
    QTest::newRow("document markers as \\u") << rtf("a\\u-560?\\u-559?\\u-4?\\u-257?b") << true << QStringList {"ab"};
    // A high half with no low half after it, then a low one on its own: each is replaced by
    // U+FFFD, and the letters around them stay.
    QTest::newRow("lone surrogates") << rtf("a\\u-10179?b\\u-8704?c") << true << QStringList {"a\ufffdb\ufffdc"};
    // Control characters are dropped, while 0xFF and 0xFE are letters of the code page. The null
    // byte is added separately because it would end a string literal.
    QTest::newRow("binary garbage") << QByteArray("{\\rtf1 a\x01\x02\x7f") + QByteArray(1, '\0') + "\xff\xfe z}" << true
                                    << QStringList {"aÿþ z"};
    // The word runs to the end of the data, so the group around it is never closed; the earlier
    // text is kept.
    QTest::newRow("control word without end")
        << QByteArray("{\\rtf1 a\\") + QByteArray(100000, 'x') << false << QStringList {"a"};
    QTest::newRow("header only") << QByteArray("{\\rtf1") << false << QStringList {""};
    // A picture that cannot be drawn at its stated size still takes its place in the text, as the
    // object character U+FFFC, and does not make the document malformed.
    QTest::newRow("metafile of a huge stated size")
        << rtf("a{\\pict\\wmetafile8\\picw2147483647\\pich-2147483647 0100}b\\par") << true << QStringList {"a\uFFFCb"};
    QTest::newRow("picture of a huge stated size")
        << rtf("a{\\pict\\emfblip\\picwgoal0\\picw99999999999\\pich99999999999 0100}b\\par") << true
        << QStringList {"a\uFFFCb"};
}

void TestRtf::damagedInput()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, wellFormed);
    QFETCH(QStringList, expected);

    const auto doc = newDocument();
    QString error;
    QCOMPARE(platform::rtf::read(data, doc.get(), &error), wellFormed);
    // The message and the result have to agree: text on failure, none on success.
    QCOMPARE(error.isEmpty(), wellFormed);
    QCOMPARE(blockTexts(*doc), expected);
    // Whatever was salvaged must itself be a document that the writer can handle.
    checkRewriteIsStable(*doc);
}

void TestRtf::fuzzTruncatedAndMutated_data()
{
    QTest::addColumn<QByteArray>("data");

    // Each .rtf file in the folder becomes a row, so a new one is covered without a change here.
    const QStringList files = QDir(QStringLiteral(RTF_TEST_DATA)).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << fixture(file);
    // The writer's own output is altered as well, since it holds forms that the files may not.
    const auto doc = readDocument(fixture(QStringLiteral("lists.rtf")));
    QTest::newRow("our own output") << platform::rtf::write(*doc);
    const auto tables = readDocument(fixture(QStringLiteral("table.rtf")));
    QTest::newRow("our own tables") << platform::rtf::write(*tables);
}

// Every prefix of a file (every byte near its start, then at even steps) and seeded random
// mutations of it load without crashing or hanging, and what was loaded can be written and read again.
void TestRtf::fuzzTruncatedAndMutated()
{
    QFETCH(QByteArray, data);

    QList<qsizetype> cuts;
    // The first 400 bytes, where the header and its tables begin, are cut at each length from 0
    // on.
    for (qsizetype length = 0; length < std::min<qsizetype>(data.size(), 400); ++length)
        cuts.append(length);
    // Keeps the number of further cuts near 200 whatever the size: 20000 bytes give a step of 100
    // and cuts at 400, 500 and so on to 19900.
    const qsizetype step = std::max<qsizetype>(1, data.size() / 200);
    for (qsizetype length = 400; length < data.size(); length += step)
        cuts.append(length);
    for (const qsizetype length : std::as_const(cuts)) {
        const auto doc = readDocument(data.left(length));
        QVERIFY(doc->blockCount() >= 1);
        // Writing and reading again is done for a sample only, to limit the time: among the first
        // 400 lengths that is 0, 97, 194, 291 and 388.
        if (length % 97 == 0)
            checkRewriteIsStable(*doc);
        // A failed check inside checkRewriteIsStable leaves only that function, so the loop has to
        // be stopped here.
        if (QTest::currentTestFailed())
            return;
    }

    // Bits of syntax to drop into the data. Several are words cut before their number, so that
    // they take up whatever bytes follow; others open a group that nothing closes.
    static const QByteArray pieces[] = {"{",
                                        "}",
                                        "\\",
                                        "\\'",
                                        "\\u-",
                                        "\\uc9 ",
                                        "\\bin99999 ",
                                        "\\*",
                                        "\\par",
                                        "\\ls",
                                        "{\\pntext ",
                                        "\\fs",
                                        "-",
                                        "99999999999",
                                        ";",
                                        "\\'ff",
                                        QByteArray(1, '\0'),
                                        "\\cell",
                                        "\\row",
                                        "\\trowd",
                                        "\\cellx-5",
                                        "\\clmrg",
                                        "\\clvmrg",
                                        "\\intbl",
                                        "\\nestcell",
                                        "\\itap2",
                                        "{\\*\\nesttableprops "};
    // A fixed seed gives the same alterations on each run, so a failure can be repeated. The
    // rounds share the generator, so the input of one round depends on the draws of those before
    // it.
    QRandomGenerator random(20240613);
    for (int round = 0; round < 300; ++round) {
        QByteArray mutated = data;
        // From one to eight edits. The loop below also stops once a removal has emptied the data,
        // as there would be no position left to draw.
        const int edits = 1 + int(random.bounded(8));
        for (int e = 0; e < edits && !mutated.isEmpty(); ++e) {
            const qsizetype at = random.bounded(int(mutated.size()));
            switch (random.bounded(4)) {
            case 0:
                mutated[at] = char(random.bounded(256));
                break;
            case 1:
                mutated.insert(at, pieces[random.bounded(int(std::size(pieces)))]);
                break;
            case 2:
                // Takes out up to 63 bytes, fewer when the end of the data comes first.
                mutated.remove(at, random.bounded(64));
                break;
            default:
                // Copies up to 199 bytes from one place to another, which repeats groups, table
                // rows or halves of them where they do not belong.
                mutated.insert(at, mutated.mid(random.bounded(int(mutated.size())), random.bounded(200)));
                break;
            }
        }
        // Whether reading reports success is not looked at, since an altered file may or may not
        // still be well formed.
        const auto doc = readDocument(mutated);
        QVERIFY(doc->blockCount() >= 1);
        checkRewriteIsStable(*doc);
        if (QTest::currentTestFailed())
            return;
    }

    // Pictures of absurd sizes, fields and styles dropped anywhere: read and written without a
    // fault (the sanitizer run watches the arithmetic), and what is written reads whole.
    static const QByteArray stated[] = {"{\\pict\\wmetafile8\\picw2147483647\\pich2147483647 01}",
                                        "{\\pict\\emfblip\\picw-2147483647\\pich99999999999 01}",
                                        "\\picw2147483647 ",
                                        "\\pich-2147483647 ",
                                        "{\\field{\\*\\fldinst PAGE}{\\fldrslt ",
                                        "{\\field ",
                                        "\\fldrslt ",
                                        "\\s1 ",
                                        "\\cs1 "};
    QRandomGenerator placed(20261214);
    for (int round = 0; round < 100; ++round) {
        // The data only grows in these rounds, so no check for emptiness is needed between
        // insertions.
        QByteArray mutated = data;
        for (int e = 0; e < 4; ++e)
            mutated.insert(placed.bounded(int(mutated.size())), stated[placed.bounded(int(std::size(stated)))]);
        const auto doc = readDocument(mutated);
        QVERIFY(doc->blockCount() >= 1);
        bool ok = false;
        // Only the result of the second reading counts here, and its document is discarded: what
        // the writer produces must be well formed even when its source was not.
        readDocument(platform::rtf::write(*doc), &ok);
        QVERIFY(ok);
    }
}

// Supplies main, which creates Qt's application object before any test runs; fonts and text
// documents rely on it.
QTEST_MAIN(TestRtf)
