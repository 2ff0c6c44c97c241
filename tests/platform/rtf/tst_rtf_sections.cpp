/*
 * Reads small RTF documents into a QTextDocument, writes them back and compares the two, chiefly
 * by counting control words, so that a construct dropped or doubled by a save shows up. One test
 * runs the same body over a table of documents, each with the words to count. The others look at
 * sections: which words a section's break carries in the text document, where they land in the
 * output, and what editing the paragraph that holds a break does to it. Each test reads its own
 * document, so none depends on another having run.
 */
#include "platform/rtf/rtf.h"
#include "platform/rtf/sections.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using namespace rtftest;

namespace {

// How often a control word stands in RTF: as itself, not as the start of a longer word.
int occurrences(const QByteArray& rtf, const QString& word)
{
    // The word is passed without its backslash or number. The lookahead bars only a further small
    // letter, so \cols2 counts as "cols" while \colsx567 does not, and "sect" is found twice in
    // ThreeSections, not in its three \sectd or in \sectlinegrid360. A name with a capital in it
    // must be given whole: "trfts" would also match \trftsWidth1.
    const QRegularExpression pattern(QRegularExpression::escape(u'\\' + word) + QStringLiteral("(?![a-z])"));
    // Latin-1 turns each byte into one character, so the conversion cannot fail or join bytes,
    // whatever the document holds.
    return int(QString::fromLatin1(rtf).count(pattern));
}

// A document of three sections as Word writes one, each section's break a paragraph of its own: the first with a title
// page of its own header and footer, the second landscape in two columns running on from the first's page, the third
// portrait again on a new page.
const char* const ThreeSections
    = "\\paperw11906\\paperh16838\\margl1701\\margr1701\\margt1417\\margb1417"
      "\\sectd\\linex0\\headery708\\footery708\\colsx708\\endnhere\\titlepg\\sectlinegrid360\\sectdefaultcl\\sftnbj "
      "{\\headerf \\pard\\plain Portada\\par}{\\footerf \\pard\\plain Pie de portada\\par}"
      "{\\header \\pard\\plain Contrato\\par}"
      "\\pard\\plain Primera secci\\'f3n.\\par Sigue.\\par"
      "\\sect\\sectd\\sbknone\\lndscpsxn\\pgwsxn16838\\pghsxn11906\\cols2\\colsx567\\linebetcol "
      "\\pard\\plain Segunda, apaisada.\\par"
      "\\sect\\sectd\\sbkpage\\pgwsxn11906\\pghsxn16838\\pgnrestart\\pgnstarts3 "
      "\\pard\\plain Tercera.\\par";

} // namespace

// Words are listed without backslash or number. List only words the document holds: one it lacks
// compares 0 with 0 and checks nothing.
void TestRtf::constructsKeptAsOften_data()
{
    // Column names and types must match the QFETCH calls of the test body, which looks them up by
    // name at run time.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("words");

    // "header" must come back once: neither \headerf nor \headery708 counts for it.
    QTest::newRow("sections: breaks, page, columns, title page, page numbers")
        << rtf(ThreeSections)
        << QStringList {"sect",       "sectd",     "sbknone",    "sbkpage",       "lndscpsxn", "pgwsxn",  "pghsxn",
                        "cols",       "colsx",     "linebetcol", "titlepg",       "headerf",   "footerf", "header",
                        "pgnrestart", "pgnstarts", "endnhere",   "sectdefaultcl", "sftnbj"};
    // The later sections state no \sectd and so keep the two columns. Writing what they inherit
    // would bring \cols back more than the once it was read.
    QTest::newRow("a section that goes on with what the one before set (no \\sectd)")
        << rtf("\\sectd\\cols2 \\pard Uno\\par\\sect\\sbknone\\pard Dos\\par\\sect\\pard Tres\\par")
        << QStringList {"sect", "sectd", "cols", "sbknone"};
    QTest::newRow("heading rows") << rtf(
        "\\trowd\\trhdr\\cellx3000\\pard\\intbl Partida\\cell\\row\\trowd\\trhdr\\cellx3000\\pard\\intbl "
        "Obra\\cell\\row\\trowd\\cellx3000\\pard\\intbl Cimientos\\cell\\row\\pard Fin\\par")
                                  << QStringList {"trhdr", "row", "cell"};
    // Each note has its mark twice, in the text and at the start of the note itself, so two notes
    // make four \chftn. The endnote is a \footnote too, told apart only by \ftnalt.
    QTest::newRow("notes and their marks")
        << rtf("\\pard Uno{\\super\\chftn{\\footnote\\pard{\\super\\chftn} Nota.\\par}} dos{\\super\\chftn"
               "{\\footnote\\ftnalt\\pard{\\super\\chftn} Final.\\par}}\\par")
        << QStringList {"chftn", "footnote", "ftnalt", "super"};
    // An inner row is defined after its cells, inside \nesttableprops. The four \nestcell do not
    // count as \cell, of which the outer row has two.
    QTest::newRow("a table inside a cell, as the office suite writes it")
        << rtf("\\trowd\\cellx3000\\cellx6000\\pard\\intbl Estructura\\cell\\pard\\intbl\\itap2 Forjados\\nestcell "
               "1.200\\nestcell{\\*\\nesttableprops\\trowd\\cellx1500\\cellx3000\\nestrow}{\\nonesttables\\par}"
               "\\pard\\intbl\\itap2 Pilares\\nestcell 800\\nestcell{\\*\\nesttableprops\\trowd\\cellx1500\\cellx3000"
               "\\nestrow}{\\nonesttables\\par}\\pard\\intbl Total\\cell\\row\\pard Fin\\par")
        << QStringList {"nestcell", "nestrow", "nesttableprops", "nonesttables", "cell", "row"};
    QTest::newRow("a square-wrapped picture")
        << rtf("\\pard {\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1500\\shpbottom750\\shpwr2\\shpwrk0"
               "\\shpbxcolumn\\shpbypara{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picw10\\pich10 00}}}}}Texto\\par")
        << QStringList {"shp", "shpinst", "shpwr", "shpwrk", "pict", "shpbxcolumn"};
    // The unknown words stand in a row's definition, a cell's, a paragraph's, a group of a run and
    // the middle of plain text, as each place could lose them separately.
    QTest::newRow("words the reader does not know, of paragraphs, runs and cells")
        << rtf("\\trowd\\trftsWidth1\\clftsWidth3\\clwWidth4536\\cellx4536\\pard\\intbl\\pararsid3 A\\cell\\row"
               "\\pard\\pararsid5\\aspalpha\\zzpalabra {\\rtlch\\af1\\ltrch\\insrsid7 Uno} dos \\zzotra1 tres\\par")
        << QStringList {"trftsWidth", "clftsWidth", "clwWidth", "pararsid", "aspalpha", "zzpalabra",
                        "rtlch",      "af",         "ltrch",    "insrsid",  "zzotra"};
    QTest::newRow("the document's own words the reader does not know")
        << rtf("\\deflang1034\\hyphauto1\\viewscale120\\formshade \\pard Uno\\par")
        << QStringList {"deflang", "hyphauto", "viewscale", "formshade", "rtf"};
    // \v covers the paragraph mark alone, and \outl a paragraph with no text to carry it. \cs is
    // counted twice, once in the style sheet and once where the style is used.
    QTest::newRow("a hidden paragraph mark, an empty paragraph's words, a character style")
        << rtf("{\\stylesheet{\\s0 Normal;}{\\*\\cs10\\b Fuerte;}}\\pard Uno{\\v\\par}\\pard\\plain\\outl\\par"
               "\\pard\\plain{\\cs10 Dos}\\par")
        << QStringList {"v", "outl", "cs", "par"};
    // \pgbrdrhead and \pgbrdrfoot come before \sectd, the four sides after it. Three sides are
    // \brdrs and one \brdrdb, so a side written in another's style changes both counts.
    QTest::newRow("page borders, as the other word processor writes them in its first section")
        << rtf("\\pgbrdrhead\\pgbrdrfoot\\sectd\\pgbrdrt\\brdrs\\brdrw12\\brsp24 \\pgbrdrl\\brdrs\\brdrw12\\brsp24 "
               "\\pgbrdrb\\brdrdb\\brdrw12\\brsp24 \\pgbrdrr\\brdrs\\brdrw12\\brsp24 \\pard Uno\\par")
        << QStringList {"pgbrdrhead", "pgbrdrfoot", "pgbrdrt", "pgbrdrl", "pgbrdrb",
                        "pgbrdrr",    "brdrs",      "brdrdb",  "brsp"};
    QTest::newRow("page borders of a later section, as the office suite writes them")
        << rtf("\\pard Uno\\par\\sect\\sectd\\sbknone\\pgbrdrt\\brdrs\\brdrw30\\brdrcf1\\brsp170"
               "\\pgbrdrb\\brdrs\\brdrw30\\brdrcf1\\brsp170 \\pard Dos\\par")
        << QStringList {"sect", "pgbrdrt", "pgbrdrb", "brdrs", "brdrw", "brdrcf", "brsp"};
    // The breaks stand inside a paragraph, ahead of a \pard, and in a group with nothing else in
    // its paragraph. An extra paragraph made to hold one would raise \par above four.
    QTest::newRow("page and column breaks")
        << rtf("\\sectd\\cols2 \\pard Uno\\column Dos\\par \\column\\pard Tres\\par{\\page}\\par\\pard Cuatro\\page "
               "Cinco\\par")
        << QStringList {"column", "page", "par", "cols"};
    // Row borders and a cell border are counted apart: a row's border spread over its cells would
    // raise \clbrdrt above one.
    QTest::newRow("a row's borders, as the other word processor writes them")
        << rtf("\\trowd\\trgaph108\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 "
               "\\clbrdrt\\brdrs\\brdrw10 \\cellx3000\\cellx6000\\pard\\intbl A\\cell B\\cell\\row\\pard Fin\\par")
        << QStringList {"trbrdrt", "trbrdrl", "trbrdrh", "clbrdrt", "brdrs", "brdrw"};
    QTest::newRow("a comment and its mark")
        << rtf("\\pard Uno {\\*\\atnid E}{\\*\\atnauthor Estudio}\\chatn{\\*\\annotation\\pard Revisar.\\par}dos\\par")
        << QStringList {"chatn", "annotation", "atnid", "atnauthor"};
    // The group closes before \par, yet the border belongs to the whole paragraph, including the
    // bold run outside the group. It must come back once, not once for each run.
    QTest::newRow("a paragraph's border in a group of its text, as the office suite writes it")
        << rtf("\\pard\\plain\\ql{\\loch\\box\\brdrs\\brdrw30\\brdrcf1\\brsp170\\loch Uno}{\\b dos}\\par"
               "\\pard\\plain{\\loch\\brdrb\\brdrdb\\brdrw10 Tres}\\par\\pard Cuatro\\par")
        << QStringList {"box", "brdrb", "brdrs", "brdrdb", "brdrw", "brdrcf", "brsp"};
    QTest::newRow("a section ending the document")
        << rtf("\\sectd\\lndscpsxn \\pard Uno\\par\\sect}") << QStringList {"sect", "sectd", "lndscpsxn"};
}

// Every construct of the document goes back as often as it was read.
void TestRtf::constructsKeptAsOften()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, words);

    const auto doc = readDocument(document);
    const QByteArray written = platform::rtf::write(*doc);
    // The first word that differs ends the test for that row of data, so the message carries the
    // whole output. Counts cannot show that a word moved, which is why the document is also read
    // again below.
    for (const QString& word : words)
        QVERIFY2(occurrences(written, word) == occurrences(document, word),
                 qPrintable(QStringLiteral("\\%1: %2 written, %3 read\n%4")
                                .arg(word)
                                .arg(occurrences(written, word))
                                .arg(occurrences(document, word))
                                .arg(QString::fromLatin1(written))));
    checkRewriteIsStable(*doc);
    QCOMPARE(dump(*readDocument(written)), dump(*doc));
}

// Each section's words go back where the section starts; its page is the first section's only for
// the editor, and a section that starts a page ends the page before it in print.
void TestRtf::sectionsShown()
{
    const auto doc = readDocument(rtf(ThreeSections));
    // Each \sect follows a \par, so it ends an empty paragraph of its own: the two empty texts.
    // Header and footer texts are not among the body's blocks.
    QCOMPARE(blockTexts(*doc), (QStringList {"Primera sección.", "Sigue.", "", "Segunda, apaisada.", "", "Tercera."}));
    QVERIFY(!platform::rtf::changesOnSave(*doc));
    // The second section is landscape and 16838 wide. Either value here would mean that a later
    // section had overwritten the first one's page.
    QCOMPARE(platform::rtf::pageSetup(*doc)->landscape, false);
    QCOMPARE(platform::rtf::pageSetup(*doc)->paperWidth, 11906);

    using platform::rtf::detail::SectionBreakProperty;
    QStringList breaks;
    // A break is a property of the block that ends a section, but its value is the words of the
    // section that follows. Each entry reads "text|words|page or runs on".
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (format.hasProperty(SectionBreakProperty))
            breaks << block.text() + u'|' + format.property(SectionBreakProperty).toString() + u'|'
                    + (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter ? QStringLiteral("page")
                                                                                     : QStringLiteral("runs on"));
    }
    // Two entries for three sections, as no break comes before the first. \sbknone leaves the page
    // running on, while \sbkpage sets a page break after the block.
    QCOMPARE(
        breaks,
        (QStringList {"|\\sectd\\sbknone\\lndscpsxn\\pgwsxn16838\\pghsxn11906\\cols2\\colsx567\\linebetcol|runs on",
                      "|\\sectd\\sbkpage\\pgwsxn11906\\pghsxn16838\\pgnrestart\\pgnstarts3|page"}));

    const QByteArray written = platform::rtf::write(*doc);
    const qsizetype first = written.indexOf("\\sectd\\linex0\\headery708\\footery708\\colsx708\\endnhere\\titlepg");
    // The first section's words have no break to hang on, so they are looked for in the output,
    // ahead of the first text. A missing string gives -1 and fails either comparison.
    QVERIFY2(first > 0 && first < written.indexOf("Primera"), written.constData());
    // The line break after \sect is part of what is matched, so a change in how the writer breaks
    // lines fails here too.
    QVERIFY2(written.contains("\\sect\r\n\\sectd\\sbknone\\lndscpsxn"), written.constData());
    QVERIFY2(written.contains("\\sect\r\n\\sectd\\sbkpage"), written.constData());
}

// A paragraph that ends a section and is split by an edit ends it once, after its second half; one
// that is removed takes the break with it.
void TestRtf::sectionBreakEdited()
{
    // Here \sect itself ends the paragraph, so the break sits on a block with text.
    const auto doc = readDocument(rtf("\\sectd \\pard Uno dos\\sect\\sectd\\lndscpsxn \\pard Tres\\par"));
    QTextCursor cursor(doc->begin());
    cursor.movePosition(QTextCursor::NextWord);
    // insertBlock gives the new block the format of the one it splits, break property included.
    // Both halves then carry the break, and the writer must put it out for the last one only.
    cursor.insertBlock();
    QCOMPARE(blockTexts(*doc), (QStringList {"Uno ", "dos", "Tres"}));
    QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(occurrences(written, QStringLiteral("sect")), 1);
    QVERIFY2(written.contains("dos\\sect"), written.constData());

    cursor.movePosition(QTextCursor::Start);
    // Selects nine characters: "Uno " and "dos" with the separator after each, stopping just
    // before "Tres".
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 2);
    cursor.removeSelectedText();
    written = platform::rtf::write(*doc);
    QCOMPARE(occurrences(written, QStringLiteral("sect")), 0);
    // The second section's words were held by the removed break, so its landscape page goes as
    // well.
    QCOMPARE(occurrences(written, QStringLiteral("lndscpsxn")), 0);
}

// A page word among a section's words (the office suite states the gutter there) goes back among
// them as well as in the document's page set-up: a \sectd after the document's words would
// otherwise take it away from the section.
void TestRtf::pageWordsAmongSectionWords()
{
    const auto doc
        = readDocument(rtf("\\paperw11906\\sectd\\sbknone\\marglsxn850\\gutter567\\margtsxn1557 \\pard Uno\\par"));
    // \gutter567 stands after \sectd, and the left margin comes from the section's own
    // \marglsxn850. Both must still reach the page set-up.
    QCOMPARE(platform::rtf::pageSetup(*doc)->gutter, 567);
    QCOMPARE(platform::rtf::pageSetup(*doc)->marginLeft, 850);
    const QByteArray written = platform::rtf::write(*doc);
    // Matched as one string, so \gutter567 must keep its place between the two margins.
    QVERIFY2(written.contains("\\sectd\\sbknone\\marglsxn850\\gutter567\\margtsxn1557"), written.constData());
    // \paperw stands before \sectd, so it must not be repeated among the section's words.
    QCOMPARE(occurrences(written, QStringLiteral("paperw")), 1);
    checkRewriteIsStable(*doc);
}
