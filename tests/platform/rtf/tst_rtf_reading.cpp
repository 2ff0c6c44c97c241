/*
 * Feeds RTF fragments, plain text and sample documents to the reader and compares the resulting
 * QTextDocument with the expected text, character formats, paragraph formats and lists. Each
 * function ending in _data fills a table of rows, and Qt Test runs the function of the same name
 * once per row. Short rows build their input with rtf(), or spell out the whole document where
 * they need a header of their own; the corpus tests load a file through fixture(). Two tests also
 * write the document out and look for given control words in the output. Rows share no state,
 * since each run reads its own document.
 */
#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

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

// Covers decoding of bytes to characters, what counts as text and what is skipped, and where
// paragraphs start.
void TestRtf::readsText_data()
{
    // QFETCH looks columns up by these names and types, so a change here must be made in the test
    // function too. The expected list holds one string per block of the document.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("\\'hh in Windows-1252 by default")
        << rtf("Ma\\'f1ana \\'80 \\'93a\\'94") << QStringList {"Mañana € “a”"};
    // The bytes are Cyrillic letters only in code page 1251; in the default 1252 the same bytes
    // would come out as accented Latin letters.
    QTest::newRow("\\ansicpg names the document's code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}") << QStringList {"Привет"};
    // The code page follows the font in force at each byte: \'e9 under \f0 gives é, while \'cf and
    // \'e8 under \f3 give Cyrillic letters in the same paragraph.
    QTest::newRow("a font's charset names its code page") << rtf("\\f0 a\\'e9 \\f3\\'cf\\'e8") << QStringList {"aé Пи"};
    QTest::newRow("\\cpg names a font's code page")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg1253 Arial Greek;}}\\f0\\'e1\\'e2}") << QStringList {"αβ"};
    // The second byte of 表 is 0x5c, the code of a backslash. It comes once as \'5c and once as an
    // escaped backslash after \'95, and both must join the lead byte before them. A reader that
    // decoded byte by byte, or took the escape as a character of its own, would break the pair.
    QTest::newRow("double-byte code page") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}"
                                                         "\\f0\\'82\\'a0\\'95\\'5c\\'95\\\\}")
                                           << QStringList {"あ表表"};
    // The literal is split after \xf1 because a C++ hex escape takes every hex digit that follows,
    // and the "a" of "ana" is one.
    QTest::newRow("raw 8-bit bytes in the code page") << QByteArray("{\\rtf1\\ansi Ma\xf1"
                                                                    "ana}")
                                                      << QStringList {"Mañana"};
    QTest::newRow("\\u skips one fallback character") << rtf("\\u241?a\\u8364\\'80b") << QStringList {"ña€b"};
    // The parameter is a signed 16-bit number, so 65536 is added to negative ones: -10179 gives
    // 0xD83D and -8704 gives 0xDE00. Together the two halves are U+1F600, and the fallback "?"
    // between them must not part them.
    QTest::newRow("negative \\u, surrogate pair") << rtf("\\u-10179?\\u-8704?") << QStringList {"😀"};
    QTest::newRow("\\uc2 skips two bytes") << rtf("\\uc2\\u12354\\'82\\'a0x") << QStringList {"あx"};
    // The space only ends the control word, so it is neither text nor a fallback character, and
    // the "a" is kept.
    QTest::newRow("\\uc0 skips nothing") << rtf("\\uc0\\u241 a") << QStringList {"ña"};
    // Three characters are due to be skipped, but the opening brace stops the skipping before the
    // first, so both "a" and "b" remain.
    QTest::newRow("fallback ends at a brace") << rtf("\\uc3\\u241{a}b") << QStringList {"ñab"};
    // Inside the group both "x" are skipped. After the closing brace the count is one again, so
    // only "y" goes and "z" stays.
    QTest::newRow("\\uc holds for its group only") << rtf("{\\uc2\\u241 xx}\\u241 yz") << QStringList {"ññz"};
    // \line stays within its block as U+2028, while \par separates blocks. The \par at the very
    // end adds no empty block, hence two strings and not three.
    QTest::newRow("\\par, \\line and \\tab")
        << rtf("a\\par b\\line c\\tab d\\par") << QStringList {"a", QStringLiteral("b\u2028c\td")};
    QTest::newRow("line breaks in the file are not text") << rtf("Con\r\ntrato\n") << QStringList {"Contrato"};
    QTest::newRow("special characters") << rtf(
        "\\~\\-\\_\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote")
                                        << QStringList {QStringLiteral("\u00a0\u00ad\u2011—–•‘’“”")};
    QTest::newRow("escaped braces and backslash") << rtf("\\{x\\}\\\\") << QStringList {"{x}\\"};
    // The whole group goes, inner groups included. Without the \* mark the text would be kept, as
    // the next row shows.
    QTest::newRow("unknown \\* destination skipped")
        << rtf("a{\\*\\unknowndest hidden {nested}}b") << QStringList {"ab"};
    QTest::newRow("unknown control word keeps the text")
        << rtf("a{\\unknownword visible}b") << QStringList {"avisibleb"};
    // Only "Texto", the picture's placeholder U+FFFC and the full stop are expected. The
    // footnote's text and the object's "resultado" are absent although both stand in the middle of
    // the paragraph.
    QTest::newRow("document parts that are not text")
        << rtf("{\\stylesheet{\\s0 Normal;}}{\\info{\\title T\\'edtulo}{\\author A}}{\\header Cabecera}"
               "{\\footer Pie}{\\headerl x}{\\footerf y}{\\*\\listtable{\\list{\\leveltext \\'01\\u8226 ?;}}}"
               "{\\listoverridetable{\\listoverride\\ls1}}Texto{\\footnote Nota}{\\pict\\pngblip 89504e47}"
               "{\\object{\\*\\objdata 0102}{\\result resultado}}{\\*\\bkmkstart m}.")
        << QStringList {QStringLiteral("Texto\uFFFC.")}; // the picture is shown, in its place
    // The four bytes after the delimiting space are {, \, } and x. They must be passed over by
    // count: read as RTF, the brace would open a group and the backslash would escape the next
    // one. Only "b" is text again.
    QTest::newRow("\\bin data skipped") << rtf("a\\bin4 {\\}xb") << QStringList {"ab"};
    QTest::newRow("field result kept, instruction dropped")
        << rtf("Ver {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt {\\ul la web}}} ya")
        << QStringList {"Ver la web ya"};
    // The instruction is dropped for being \fldinst, not for the \* mark, which this group lacks.
    QTest::newRow("field instruction without \\*")
        << rtf("p. {\\field{\\fldinst PAGE}{\\fldrslt 3}}") << QStringList {"p. 3"};
    QTest::newRow("hidden text left out") << rtf("a{\\v oculto}b") << QStringList {"ab"};
    QTest::newRow("tracked deletion left out") << rtf("a{\\deleted borrado}b") << QStringList {"ab"};
    // Text there is lost, which the reading reports (see tst_rtf_unshown.cpp); line ends are not.
    QTest::newRow("line ends after the document's last brace ignored")
        << QByteArray("{\\rtf1 a}\r\n\r\n") << QStringList {"a"};
    QTest::newRow("\\page starts a paragraph") << rtf("a\\page b") << QStringList {"a", "b"};
    // The fonts are told apart by the \f words and semicolons alone, with no group around each. A
    // backslash before a line end acts as \par, and the last one adds no empty block.
    QTest::newRow("font table without inner groups, backslash-newline paragraphs")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil Menlo;}\n"
                      "{\\colortbl;\\red255\\green255\\blue255;}{\\*\\expandedcolortbl;;}\n"
                      "\\pard\\f0\\fs24 \\cf0 Uno\\\nDos\\\n}")
        << QStringList {"Uno", "Dos"};
    // A final line end in plain text does leave an empty last block, unlike a final \par in RTF.
    QTest::newRow("plain text with Windows line ends")
        << QByteArray("Uno\r\nDos\r\n") << QStringList {"Uno", "Dos", ""};
    // The input has no RTF header, so it is taken as text, and its accented letter is read as
    // UTF-8.
    QTest::newRow("plain text loads as text")
        << QByteArray("Primera línea\nSegunda") << QStringList {"Primera línea", "Segunda"};
    // 0xf1 followed by an ASCII letter is not valid UTF-8, so these bytes can only be read in a
    // single-byte code page, where 0x80 is the euro sign.
    QTest::newRow("plain Windows-1252 text") << QByteArray("Ma\xf1"
                                                           "ana 1.000 \x80")
                                             << QStringList {"Mañana 1.000 €"};
    // The size is passed because the text holds zero bytes; without it QByteArray would stop at
    // the first one and keep three bytes of the six.
    QTest::newRow("plain UTF-16 text with byte-order mark") << QByteArray("\xff\xfeh\0i\0", 6) << QStringList {"hi"};
}

// A failed reading is reported as such, before the texts are compared block by block.
void TestRtf::readsText()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, expected);

    // Starts as false, so a reading that never sets it fails the check below.
    bool ok = false;
    const auto doc = readDocument(data, &ok);
    QVERIFY(ok);
    QCOMPARE(blockTexts(*doc), expected);
}

// The expected string gives family and size in points, then marks for what departs from plain
// text: B, I, U, S, sup, fg= and bg=. A colour left at automatic has no mark, which is how a row
// checks that a format has ended.
void TestRtf::readsCharacterFormats_data()
{
    // A bare literal streamed into a row becomes a QString, which suits the two columns below;
    // this column needs a real QByteArray, or the test stops on a type mismatch.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no \\fs is 12 points in the default font") << rtf("x") << "x"
                                                              << "Arial 12";
    // \fs counts half points, so 21 gives 10.5 and the size has to be kept as a fraction.
    QTest::newRow("\\fs21 is 10.5 points") << rtf("\\fs21 x") << "x"
                                           << "Arial 10.5";
    QTest::newRow("\\f picks the family") << rtf("a \\f1 x") << "x"
                                          << "Times New Roman 12";
    QTest::newRow("a font missing from the table is the default one") << rtf("\\f9 x") << "x"
                                                                      << "Arial 12";
    QTest::newRow("\\deff names the default font")
        << QByteArray("{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Georgia;}}x}") << "x"
        << "Georgia 12";
    // Of the two spaces after \b0 the first ends the control word and the second is text.
    QTest::newRow("\\b and \\b0") << rtf("\\b x\\b0  y") << "y"
                                  << "Arial 12";
    QTest::newRow("bold") << rtf("\\b x\\b0  y") << "x"
                          << "Arial 12 B";
    QTest::newRow("italic") << rtf("\\i x") << "x"
                            << "Arial 12 I";
    QTest::newRow("underline") << rtf("\\ul x") << "x"
                               << "Arial 12 U";
    QTest::newRow("double underline reads as underline") << rtf("\\uldb x") << "x"
                                                         << "Arial 12 U";
    QTest::newRow("\\ulnone ends the underline") << rtf("\\ul a\\ulnone x") << "x"
                                                 << "Arial 12";
    QTest::newRow("strikeout") << rtf("\\strike x") << "x"
                               << "Arial 12 S";
    QTest::newRow("colour") << rtf("\\cf1 x") << "x"
                            << "Arial 12 fg=#ff0000";
    // Expecting no fg= mark tells the automatic colour from a stated black, which would show as
    // fg=#000000.
    QTest::newRow("\\cf0 is the automatic colour") << rtf("\\cf1 a\\cf0 x") << "x"
                                                   << "Arial 12";
    QTest::newRow("\\highlight") << rtf("\\highlight2 x") << "x"
                                 << "Arial 12 bg=#0000ff";
    QTest::newRow("\\cb") << rtf("\\cb1 x") << "x"
                          << "Arial 12 bg=#ff0000";
    // An index past the end of the colour table must neither fail nor pick another entry; the text
    // is left without a colour.
    QTest::newRow("colour beyond the table is automatic") << rtf("\\cf7 x") << "x"
                                                          << "Arial 12";
    QTest::newRow("\\plain resets everything") << rtf("\\f1\\fs40\\b\\i\\ul\\strike\\cf1 a\\plain x") << "x"
                                               << "Arial 12";
    QTest::newRow("a group's formatting ends with it") << rtf("{\\b\\fs30 a} x") << "x"
                                                       << "Arial 12";
    QTest::newRow("formatting inside a group") << rtf("{\\b\\fs30 x} a") << "x"
                                               << "Arial 15 B";
    // The size stays at 12: the raised position is a property of its own and is not turned into a
    // smaller font size.
    QTest::newRow("superscript") << rtf("m{\\super 2}") << "2"
                                 << "Arial 12 sup";
    QTest::newRow("font table without inner groups")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\fnil Menlo;}\\f1\\fs20 x}") << "x"
        << "Menlo 10";
    // The number does not fit in 32 bits, so this also checks that reading it does not overflow
    // into a small or negative size. The result is held at 1638 points.
    QTest::newRow("huge size is capped") << rtf("\\fs99999999999 x") << "x"
                                         << "Arial 1638";
}

void TestRtf::readsCharacterFormats()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, word);
    QFETCH(QString, expected);

    QCOMPARE(formatOf(*readDocument(data), word), expected);
}

// Lengths are expected in pixels at 96 to the inch. An inch is 1440 twips, so 15 twips make one
// pixel. Values that are zero are left out of the expected string.
void TestRtf::readsParagraphFormats_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("expected");

    QTest::newRow("centred") << rtf("\\qc x\\par") << "x"
                             << "center";
    QTest::newRow("right") << rtf("\\qr x\\par") << "x"
                           << "right";
    QTest::newRow("justified") << rtf("\\qj x\\par") << "x"
                               << "justify";
    // 720 / 15 = 48 and 360 / 15 = 24. The negative first-line indent keeps its sign and hangs to
    // the left of the paragraph's own indent.
    QTest::newRow("indents in twips") << rtf("\\li720\\ri360\\fi-360 x\\par") << "x"
                                      << "left left=48 right=24 first=-24";
    QTest::newRow("spacing before and after") << rtf("\\sb240\\sa120 x\\par") << "x"
                                              << "left before=16 after=8";
    // With \slmult1 the value is in 240ths of a line: 276 / 240 = 1.15, shown as 115%.
    QTest::newRow("line spacing in lines") << rtf("\\sl276\\slmult1 x\\par") << "x"
                                           << "left line=115%";
    // A negative value means an exact height, and its size gives the length: 360 / 15 = 24 pixels.
    QTest::newRow("exact line spacing") << rtf("\\sl-360\\slmult0 x\\par") << "x"
                                        << "left line=exactly 24";
    // The same number without the minus sign is a minimum height, which is also the meaning when
    // \slmult is not given.
    QTest::newRow("line spacing at least") << rtf("\\sl360 x\\par") << "x"
                                           << "left line=at least 24";
    // The automatic setting wins over the stated \sb100 and \sa100, which alone would give 6.66667
    // pixels. 14 points are 280 twips, and 280 / 15 = 18.6667.
    QTest::newRow("automatic spacing: 14 points") << rtf("\\sbauto1\\sb100\\saauto1\\sa100 x\\par") << "x"
                                                  << "left before=18.6667 after=18.6667";
    QTest::newRow("\\pard resets the paragraph") << rtf("\\qc\\li720 a\\par\\pard x\\par") << "x"
                                                 << "left";
    QTest::newRow("paragraph formatting carries on without \\pard") << rtf("\\qc a\\par x\\par") << "x"
                                                                    << "center";
    // Alignment is taken when \par is met, not when the text begins. The group closes straight
    // after, so a reader that looked at the state later would find the paragraph left-aligned
    // again.
    QTest::newRow("formatting in force at \\par applies") << rtf("x{\\qr\\par}") << "x"
                                                          << "right";
    QTest::newRow("\\pagebb") << rtf("a\\par\\pagebb x\\par") << "x"
                              << "left page-break";
    // Compare \pagebb above, which marks the paragraph itself. Here "x" must not carry a page
    // break as well.
    QTest::newRow("\\page ends its paragraph's page: the next needs no break of its own")
        << rtf("a\\page x\\par") << "x"
        << "left";
    // The value is held at 31680 twips, that is 2112 pixels, and as with the huge font size it
    // must not overflow on the way.
    QTest::newRow("huge indent is capped") << rtf("\\li99999999999 x\\par") << "x"
                                           << "left left=2112";
}

void TestRtf::readsParagraphFormats()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, start);
    QFETCH(QString, expected);

    QCOMPARE(blockFormatOf(*readDocument(data), start), expected);
}

// The words are searched for as one run of bytes in the saved text, so each row must list them in
// the order the writer uses: before, after, then line spacing.
void TestRtf::spacingWrittenAsRead_data()
{
    QTest::addColumn<QByteArray>("words");

    QTest::newRow("before and after") << QByteArray("\\sb240\\sa120");
    // Both the automatic flag and the stated space have to survive, although only the flag shows
    // in the layout.
    QTest::newRow("automatic, with the space stated for other readers")
        << QByteArray("\\sbauto1\\sb100\\saauto1\\sa100");
    QTest::newRow("1.15 lines") << QByteArray("\\sl276\\slmult1");
    QTest::newRow("double") << QByteArray("\\sb120\\sl480\\slmult1");
    QTest::newRow("exactly 18 points") << QByteArray("\\sl-360\\slmult0");
    // \slmult0 is spelled out because the writer states it, even though reading gives the same
    // result without it.
    QTest::newRow("at least 18 points") << QByteArray("\\sl360\\slmult0");
}

// Each fragment includes a neighbouring word, so it checks where the word lands in the output as
// well as that it is there.
void TestRtf::layoutWordsWrittenAsRead_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("default tab stops") << rtf("\\deftab709 \\pard a\\tab b\\par")
                                       << QByteArray("\\deftab709\\viewkind4");
    // The size is written although the input gives none: 24 half points are the default 12 points.
    QTest::newRow("kerned text") << rtf("\\pard\\kerning1 Kerned\\par") << QByteArray("\\fs24\\kerning1 Kerned");
    QTest::newRow("the paragraph's style, by its number")
        << rtf("{\\stylesheet{\\s1\\sb240 heading 1;}}\\pard\\s1 T\\par") << QByteArray("\\pard\\s1\\plain");
    // The style asks for 240 twips above, so \sb0 must be written or that space would come back on
    // the next reading. \sa0 only repeats what the style leaves at nothing, and \plain following
    // directly shows that it is not written.
    QTest::newRow("spacing stated as nothing beside a style")
        << rtf("{\\stylesheet{\\s1\\sb240 heading 1;}}\\pard\\s1\\sb0\\sa0 T\\par")
        << QByteArray("\\pard\\s1\\sb0\\plain");
    // \plain straight after \pard shows that no \s word was written, since the number 7 would
    // refer to nothing in the style sheet.
    QTest::newRow("a style the style sheet lacks is not named")
        << rtf("{\\stylesheet{\\s1 heading 1;}}\\pard\\s7 T\\par") << QByteArray("\\pard\\plain");
    QTest::newRow("a heading's outline level")
        << rtf("\\pard\\outlinelevel1 Apartado\\par") << QByteArray("\\outlinelevel1\\plain");
    // Word swaps the names of top and left padding, so the space above the text travels in \clpadl
    // and the space below in \clpadb. The \clpadf words give the unit, where 3 stands for twips.
    QTest::newRow("space above and below a cell's text, as Word names it")
        << rtf("\\trowd\\clpadfl3\\clpadl28\\clpadfb3\\clpadb57\\cellx2000\\pard\\intbl A\\cell\\row\\pard B\\par")
        << QByteArray("\\clpadfl3\\clpadl28\\clpadfb3\\clpadb57\\cellx");
}

// What changes where the office suite puts the lines goes back as it came: default tab stops,
// kerning, paragraph styles, outline levels, a cell's padding above and below.
void TestRtf::layoutWordsWrittenAsRead()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, written);

    const auto doc = readDocument(data);
    const QByteArray out = platform::rtf::write(*doc);
    // The whole output is printed on failure, since a missing fragment says nothing of what was
    // written instead.
    QVERIFY2(out.contains(written), out.constData());
    // Reading the output and writing it again must give the same bytes, so that repeated saves do
    // not drift.
    QCOMPARE(platform::rtf::write(*readDocument(out)), out);
}

// Paragraph and line spacing go back in the words they were read from, so that other word
// processors lay the lines out as before.
void TestRtf::spacingWrittenAsRead()
{
    QFETCH(QByteArray, words);

    // The joined bytes are a temporary that lives until the end of this statement, so the pointer
    // from constData() holds while the document is read.
    const auto doc = readDocument(rtf(("\\pard" + words + " Texto\\par").constData()));
    const QByteArray written = platform::rtf::write(*doc);
    // Asking for \plain directly after the words also catches extra spacing words added behind
    // them, such as a line spacing that the input never stated.
    QVERIFY2(written.contains(words + "\\plain"), written.constData());
    QCOMPARE(platform::rtf::write(*readDocument(written)), written);
}

// Blocks are joined by "|". One in a list reads "list", the list's number in order of appearance,
// its marker style, its level counted from 1 and then its text. When a paragraph becomes a list
// item the marker written in the file is dropped from its text; otherwise it stays as ordinary
// characters.
void TestRtf::readsBullets_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    // As WordPad writes them: the \pn persists until \pard; \pntext repeats the bullet.
    QTest::newRow("WordPad bullets") << rtf(
        "Antes\\par"
        "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}"
        "\\fi-720\\li720 Uno\\par{\\pntext\\f2\\'B7\\tab}Dos\\par\\pard Fin\\par")
                                     << "Antes|list1:disc/1 Uno|list1:disc/1 Dos|Fin";
    // The numbering is described once, before "Uno". "Dos" has only its \pntext and still joins
    // list 1, because the description holds until the next \pard.
    QTest::newRow("WordPad numbering") << rtf(
        "\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent0{\\pntxta .}}"
        "\\fi-360\\li720 Uno\\par{\\pntext\\f0 2.\\tab}Dos\\par")
                                       << "list1:decimal/1 Uno|list1:decimal/1 Dos";
    QTest::newRow("WordPad letters") << rtf("\\pard{\\pntext a)\\tab}{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxta )}}Uno\\par")
                                     << "list1:lower-alpha/1 Uno";
    // QTextListFormat has no style for ordinals such as 1º, so making a list would change the
    // number shown. The marker and its tab stay in the text instead.
    QTest::newRow("WordPad number kinds without a list style keep their text")
        << rtf("\\pard{\\pntext 1\\'ba\\tab}{\\*\\pn\\pnlvlbody\\pnord}Uno\\par") << QString::fromUtf8("1º\tUno");
    // Word's clauses on three levels: numbers, letters, roman numerals.
    QTest::newRow("Word numbering on three levels")
        << rtf("{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext \\'02\\'00.;}}"
               "{\\listlevel\\levelnfc4{\\leveltext \\'02\\'01);}}{\\listlevel\\levelnfc2{\\leveltext \\'02\\'02.;}}"
               "\\listid77}}{\\*\\listoverridetable{\\listoverride\\listid77\\listoverridecount0\\ls3}}"
               "\\pard\\ls3{\\listtext 1.\\tab}Objeto\\par"
               "\\pard\\ls3\\ilvl1{\\listtext a)\\tab}Alcance\\par"
               "\\pard\\ls3\\ilvl2{\\listtext i.\\tab}Planos\\par"
               "\\pard\\ls3{\\listtext 2.\\tab}Honorarios\\par")
        << "list1:decimal/1 Objeto|list2:lower-alpha/2 Alcance|list3:lower-roman/3 Planos|list1:decimal/1 Honorarios";
    // As Word writes them: \ls refers to the list table, \listtext repeats the bullet.
    QTest::newRow("Word bullets") << rtf(
        "\\pard\\fi-360\\li720\\ls1{\\listtext\\pard\\plain\\f2\\fs24 \\'b7\\tab}Uno\\par"
        "\\pard\\fi-360\\li1440\\ls1\\ilvl1{\\listtext\\pard\\plain\\f1 o\\tab}Dos\\par"
        "\\pard\\fi-360\\li720\\ls1{\\listtext\\pard\\plain\\f2 \\'b7\\tab}Tres\\par")
                                  << "list1:disc/1 Uno|list2:circle/2 Dos|list1:disc/1 Tres";
    // No list table is given in this row, unlike the three-level case above, and the number is
    // kept as typed, with its tab.
    QTest::newRow("Word numbering keeps its numbers as text")
        << rtf("\\pard\\ls2{\\listtext\\pard\\plain 1)\\tab}Uno\\par") << "1)\tUno";
    // U+2022 is 8226, the round bullet. The \'95 after it is its fallback and must be skipped, or
    // the marker would hold two bullets.
    QTest::newRow("Unicode bullet") << rtf("\\pard\\ls1{\\listtext\\u8226\\'95\\tab}Uno\\par") << "list1:disc/1 Uno";
    QTest::newRow("\\ls without its text is a bullet") << rtf("\\pard\\ls1 Uno\\par") << "list1:disc/1 Uno";
    // The same \ls1 returns after an ordinary paragraph and starts a second list. Deeper items in
    // between, as in the cases above, do not end the first one.
    QTest::newRow("a paragraph between ends the list")
        << rtf("\\pard\\ls1 Uno\\par\\pard Medio\\par\\pard\\ls1 Dos\\par")
        << "list1:disc/1 Uno|Medio|list2:disc/1 Dos";
    // The row brings its own font table because the marker depends on the font: \'a7 is a square
    // in Wingdings but a section sign in a text font.
    QTest::newRow("square bullet of Wingdings")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Wingdings;}}"
                      "\\pard\\ls1{\\listtext\\f1 \\'a7\\tab}Uno\\par}")
        << "list1:square/1 Uno";
}

void TestRtf::readsBullets()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);

    QCOMPARE(describeLists(*readDocument(data)), expected);
}
// Expected texts list the blocks of each sample in document order, so a paragraph added to or lost
// from a file shows up as a shifted list.
void TestRtf::corpusText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("formats") << "formats.rtf"
                             << QStringList {"Texto negrita, cursiva, subrayada y tachada.",
                                             "Tamaño diez y medio",
                                             "Letra fija de veinte",
                                             "rojo azul resaltado",
                                             "Acentos: áéíóúüñÑ¿¡€ «comillas» — guion",
                                             "Enlace a la web del contrato aquí."};
    // The strings from "Justificado" to "párrafo." have no commas between them and join into one
    // entry, a single long paragraph.
    QTest::newRow("paragraphs") << "paragraphs.rtf"
                                << QStringList {
                                       "Alineado a la izquierda",
                                       "Centrado",
                                       "Alineado a la derecha",
                                       "Justificado: texto bastante largo para ocupar más de una línea en la "
                                       "página y que se note el reparto de los espacios entre las palabras del "
                                       "párrafo.",
                                       "Sangría izquierda de dos centímetros",
                                       "Primera línea sangrada un centímetro",
                                       "Sangría derecha de tres centímetros",
                                       "Nueva página"};
    // Cells come row by row as blocks of their own between the paragraphs around the table. The
    // empty string between "Visado" and "exento" is an empty cell, which must keep its block.
    QTest::newRow("table: a paragraph per cell")
        << "table.rtf" << QStringList {"Antes de la tabla",  "Concepto", "Importe", "IVA", "Honorarios",
                                       "1.200,00",           "21%",      "Visado",  "",    "exento",
                                       "Después de la tabla"};
    QTest::newRow("unicode") << "unicode.rtf"
                             << QStringList {"Griego: αβγ Ωμέγα",   "Cirílico: Привет мир", "Chino: 建筑师合同",
                                             "Japonés: 契約書です", "Emoji: 🏠📐✅",           "Símbolos: m² ≤ ≥ ± ½ ‰"};
    // Header, footer, footnote, comment and bookmark hold text that is not the body's; the footnote's
    // mark shows its number.
    QTest::newRow("structure") << "structure.rtf"
                               << QStringList {"Contrato de encargo1 profesional.", "Comentario en el texto.",
                                               "Marcador en medio.", "Segundo párrafo", "Fin del documento."};
}

void TestRtf::corpusText()
{
    QFETCH(QString, file);
    QFETCH(QStringList, expected);

    bool ok = false;
    const auto doc = readDocument(fixture(file), &ok);
    QVERIFY(ok);
    QCOMPARE(blockTexts(*doc), expected);
}

// Each word must occur in its file with one format throughout, since the whole format is compared
// as a single string.
void TestRtf::corpusCharacterFormats_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "formats.rtf"
                           << "Texto"
                           << "Liberation Sans 12";
    QTest::newRow("bold") << "formats.rtf"
                          << "negrita"
                          << "Liberation Sans 12 B";
    QTest::newRow("italic") << "formats.rtf"
                            << "cursiva"
                            << "Liberation Sans 12 I";
    QTest::newRow("underline") << "formats.rtf"
                               << "subrayada"
                               << "Liberation Sans 12 U";
    QTest::newRow("strikeout") << "formats.rtf"
                               << "tachada"
                               << "Liberation Sans 12 S";
    QTest::newRow("serif 10.5") << "formats.rtf"
                                << "diez y medio"
                                << "Liberation Serif 10.5";
    QTest::newRow("mono 20") << "formats.rtf"
                             << "fija"
                             << "Liberation Mono 20";
    QTest::newRow("red") << "formats.rtf"
                         << "rojo"
                         << "Liberation Sans 12 fg=#ff0000";
    QTest::newRow("blue") << "formats.rtf"
                          << "azul"
                          << "Liberation Sans 12 fg=#0000ff";
    QTest::newRow("highlight") << "formats.rtf"
                               << "resaltado"
                               << "Liberation Sans 12 bg=#ffff00";
    QTest::newRow("accented text") << "formats.rtf"
                                   << "áéíóúüñÑ¿¡€"
                                   << "Liberation Sans 12";
    // The link's look is expected as ordinary character formatting, an underline and a dark blue,
    // on the text of the field's result.
    QTest::newRow("link text") << "formats.rtf"
                               << "la web del contrato"
                               << "Liberation Sans 12 U fg=#000080";
    // The black here is stated and so appears as fg=, while the plain text of the other sample has
    // an automatic colour and no mark.
    QTest::newRow("bold cell") << "table.rtf"
                               << "21%"
                               << "Liberation Sans 12 B fg=#000000";
    QTest::newRow("CJK") << "unicode.rtf"
                         << "建筑师合同"
                         << "DejaVu Sans 12 fg=#000000";
}

void TestRtf::corpusCharacterFormats()
{
    QFETCH(QString, file);
    QFETCH(QString, word);
    QFETCH(QString, expected);

    QCOMPARE(formatOf(*readDocument(fixture(file)), word), expected);
}

// Paragraphs are found by how their text starts, so two in the same file should not begin alike.
void TestRtf::corpusParagraphFormats_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("expected");

    // 2 cm is 1134 twips, 75.6 pixels; the style gives every paragraph 140 twips after it.
    QTest::newRow("left") << "paragraphs.rtf"
                          << "Alineado a la izquierda"
                          << "left after=9.33333 line=115%";
    QTest::newRow("centre") << "paragraphs.rtf"
                            << "Centrado"
                            << "center after=9.33333 line=115%";
    QTest::newRow("right") << "paragraphs.rtf"
                           << "Alineado a la derecha"
                           << "right after=9.33333 line=115%";
    QTest::newRow("justify") << "paragraphs.rtf"
                             << "Justificado"
                             << "justify after=9.33333 line=115%";
    QTest::newRow("left indent") << "paragraphs.rtf"
                                 << "Sangría izquierda"
                                 << "left left=75.6 after=9.33333 line=115%";
    // One centimetre is 567 twips, and 567 / 15 = 37.8. It moves only the first line, so no left=
    // is expected.
    QTest::newRow("first-line indent") << "paragraphs.rtf"
                                       << "Primera línea"
                                       << "left first=37.8 after=9.33333 line=115%";
    // Three centimetres are 1701 twips, and 1701 / 15 = 113.4.
    QTest::newRow("right indent") << "paragraphs.rtf"
                                  << "Sangría derecha"
                                  << "left right=113.4 after=9.33333 line=115%";
    QTest::newRow("page break") << "paragraphs.rtf"
                                << "Nueva página"
                                << "left after=9.33333 line=115% page-break";
    // The cell's paragraph has neither the space after nor the 115% line spacing seen in the other
    // sample.
    QTest::newRow("table row") << "table.rtf"
                               << "Concepto"
                               << "left";
}

void TestRtf::corpusParagraphFormats()
{
    QFETCH(QString, file);
    QFETCH(QString, start);
    QFETCH(QString, expected);

    QCOMPARE(blockFormatOf(*readDocument(fixture(file)), start), expected);
}
