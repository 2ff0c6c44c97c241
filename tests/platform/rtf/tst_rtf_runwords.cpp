/*
 * Checks that RTF control words for runs and paragraphs survive a read and a write, and that those
 * an editor can show reach the QTextDocument's formats. Most tests read a small RTF body with
 * readDocument, then either compare how often a word stands in the input and in what
 * platform::rtf::write gives back, or turn the formats into a short string and compare that. The
 * string helpers sit in the unnamed namespace, and the table-driven tests take their rows from the
 * _data function of the same name. Each test reads its own document, so none depends on another
 * having run. The last tests cover edits, hidden text, fixture files and the bound on kept words.
 */
#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace rtftest;

namespace {

// How often the control word stands in the RTF, with any parameter: \ul counts neither \uldb nor \ulnone.
qsizetype countWord(const QByteArray& rtf, const QByteArray& word)
{
    // The lookahead refuses just a lower-case letter, so a digit, space, brace or backslash may
    // follow: \brdrw10 counts for brdrw, and \caps0 counts for caps as much as \caps does. The
    // word goes into the pattern unescaped and must therefore be plain letters.
    const QRegularExpression pattern(QStringLiteral("\\\\%1(?![a-z])").arg(QString::fromLatin1(word)));
    // Latin-1 gives every byte one character, so no byte of the RTF can fail to decode and disturb
    // the count.
    return QString::fromLatin1(rtf).count(pattern);
}

// The names end up in the expected strings of the tests. NoUnderline would come out as "other",
// which is why effectsOf tests for it before asking.
QString underlineName(QTextCharFormat::UnderlineStyle style)
{
    switch (style) {
    case QTextCharFormat::SingleUnderline:
        return QStringLiteral("single");
    case QTextCharFormat::DashUnderline:
        return QStringLiteral("dash");
    case QTextCharFormat::DotLine:
        return QStringLiteral("dot");
    case QTextCharFormat::DashDotLine:
        return QStringLiteral("dash-dot");
    case QTextCharFormat::DashDotDotLine:
        return QStringLiteral("dash-dot-dot");
    case QTextCharFormat::WaveUnderline:
        return QStringLiteral("wave");
    default:
        return QStringLiteral("other");
    }
}

// The effects the run holding `word` shows beyond its font: underline kind, capitals, letter
// spacing in pixels, strike-through.
QString effectsOf(const QTextDocument& doc, const QString& word)
{
    // The search starts at the top, ignores case and also matches inside longer words, so a test
    // has to pick a word whose first match is the run it means.
    const QTextCursor found = doc.find(word);
    if (found.isNull())
        return QStringLiteral("<%1 not found>").arg(word);
    QTextCursor inside(found);
    // charFormat() describes the character before the cursor. At the start of the match that would
    // be the character ahead of the word, perhaps in another run; one position further it is the
    // word's first letter.
    inside.setPosition(found.selectionStart() + 1);
    const QTextCharFormat format = inside.charFormat();
    QStringList effects;
    if (format.underlineStyle() != QTextCharFormat::NoUnderline)
        effects << QStringLiteral("underline %1").arg(underlineName(format.underlineStyle()));
    if (format.fontCapitalization() == QFont::AllUppercase)
        effects << QStringLiteral("caps");
    else if (format.fontCapitalization() == QFont::SmallCaps)
        effects << QStringLiteral("small caps");
    // A spacing of zero looks the same as none, so a run that states it explicitly is not
    // reported.
    if (format.hasProperty(QTextFormat::FontLetterSpacing) && format.fontLetterSpacing() != 0)
        effects << QStringLiteral("spacing %1").arg(number(format.fontLetterSpacing()));
    if (format.fontStrikeOut())
        effects << QStringLiteral("struck");
    return effects.join(u", ");
}

QString tabTypeName(QTextOption::TabType type)
{
    switch (type) {
    case QTextOption::LeftTab:
        return QStringLiteral("left");
    case QTextOption::RightTab:
        return QStringLiteral("right");
    case QTextOption::CenterTab:
        return QStringLiteral("centre");
    case QTextOption::DelimiterTab:
        return QStringLiteral("decimal");
    }
    // Reached just for a value outside the four kinds. With no default in the switch, a compiler
    // can point out a kind added to the enum and not handled here.
    return QString();
}

// The first paragraph's tab stops: kind and position in twips.
QString tabsOf(const QTextDocument& doc)
{
    QStringList tabs;
    // Positions are held in pixels of 15 twips each. 7000 twips become 466.67 pixels, which times
    // 15 may miss 7000 by a fraction, so the product is rounded rather than cut off.
    for (const QTextOption::Tab& tab : doc.begin().blockFormat().tabPositions())
        tabs << QStringLiteral("%1 %2").arg(tabTypeName(tab.type)).arg(qRound(tab.position * 15));
    return tabs.join(u", ");
}

} // namespace

// Each row gives a body and the words to count in it. A word missing from the body would compare 0
// with 0, so the list should name words the body really holds.
void TestRtf::wordsWrittenBackWithTheirText_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QList<QByteArray>>("words");

    // Here \tx stands four times and \tb twice. The bar tabs stand on both sides of the last \tx,
    // so neither kind may swallow or double the other.
    QTest::newRow("tab stops of every kind with leaders, and a bar tab")
        << QByteArray("\\pard\\tqr\\tldot\\tx9000\\tqc\\tx4500\\tqdec\\tlhyph\\tx7000\\tb1000\\tx1200\\tb3000 "
                      "Cap\\'edtulo\\tab 3\\par")
        << QList<QByteArray> {"tqr", "tqc", "tqdec", "tldot", "tlhyph", "tx", "tb"};
    QTest::newRow("keep with next and together, widows")
        << QByteArray("\\pard\\keepn\\keep\\widctlpar T\\'edtulo\\par\\pard\\keep Cl\\'e1usula\\par")
        << QList<QByteArray> {"keepn", "keep", "widctlpar"};
    QTest::newRow("paragraph borders, spacing to the text and shading")
        << QByteArray(
               "\\pard\\brdrb\\brdrs\\brdrw10\\brsp20\\brdrt\\brdrdb\\brdrw15\\brdrcf2\\cbpat1\\shading2000\\cfpat2 "
               "Recuadro\\par\\pard\\box\\brdrdot\\brdrw5 Caja\\par")
        << QList<QByteArray> {"brdrb", "brdrt", "box",    "brdrs", "brdrdb",  "brdrdot",
                              "brdrw", "brsp",  "brdrcf", "cbpat", "shading", "cfpat"};
    QTest::newRow("capitals, small capitals and letter spacing")
        << QByteArray("\\pard {\\caps may\\'fasculas} {\\scaps versalitas} {\\expnd4\\expndtw20 espaciado}\\par")
        << QList<QByteArray> {"caps", "scaps", "expnd", "expndtw"};
    QTest::newRow("underline kinds") << QByteArray(
        "\\pard {\\uldb doble} {\\uld puntos} {\\ulwave onda} {\\ulw palabras} {\\uldash rayas} "
        "{\\ul simple}\\par") << QList<QByteArray> {"uldb", "uld", "ulwave", "ulw", "uldash", "ul"};
    QTest::newRow("double strike, outline, shadow, embossed")
        << QByteArray(
               "\\pard {\\striked1 doble} {\\strike simple} {\\outl contorno} {\\shad sombra} {\\embo relieve}\\par")
        << QList<QByteArray> {"striked", "strike", "outl", "shad", "embo"};
    QTest::newRow("character shading and border")
        << QByteArray("\\pard {\\chshdng2500\\chcfpat1\\chcbpat2 sombreado} {\\chbrdr\\brdrs\\brdrw10 borde} fin\\par")
        << QList<QByteArray> {"chshdng", "chcfpat", "chcbpat", "chbrdr", "brdrs", "brdrw"};
    QTest::newRow("languages") << QByteArray(
        "\\pard {\\lang1034\\langfe1034\\noproof espa\\'f1ol} {\\lang2057 English}\\par")
                               << QList<QByteArray> {"lang", "langfe", "noproof"};
    QTest::newRow("hidden text") << QByteArray("\\pard Visible {\\v oculto }y m\\'e1s.\\par")
                                 << QList<QByteArray> {"v"};
    // revauth does not count \revauthdel, since a letter follows it, so the marks of the deletion
    // and of the insertion are checked apart.
    QTest::newRow("tracked deletion and insertion")
        << QByteArray("\\pard El plazo es de {\\deleted\\revauthdel1\\revdttmdel1234 tres}"
                      "{\\revised\\revauth1\\revdttm1234 cuatro} meses.\\par")
        << QList<QByteArray> {"deleted", "revauthdel", "revdttmdel", "revised", "revauth", "revdttm"};
    QTest::newRow("tracked change of formatting")
        << QByteArray("\\pard {\\b\\crauth1\\crdate1234{\\*\\oldcprops\\plain\\f0} negrita}\\par")
        << QList<QByteArray> {"crauth", "crdate", "oldcprops"};
    // The closing \pard\par puts a plain paragraph after the table, outside the cells whose words
    // are counted.
    QTest::newRow("words of a table cell's paragraph")
        << QByteArray("\\trowd\\cellx3000\\cellx6000\\pard\\intbl\\keepn\\tqr\\tx2800 {\\caps a}\\cell\\pard\\intbl "
                      "{\\v b}c\\cell\\row\\pard\\par")
        << QList<QByteArray> {"keepn", "tqr", "tx", "caps", "v"};
}

// What the editor shows and what it only keeps go back as often as they were read, each with the
// text it belongs to, and a second save writes the same.
void TestRtf::wordsWrittenBackWithTheirText()
{
    QFETCH(QByteArray, body);
    QFETCH(QList<QByteArray>, words);

    const QByteArray original = rtf(body.constData());
    const auto doc = readDocument(original);
    const QByteArray written = platform::rtf::write(*doc);
    // Equality catches a word written twice as well as one dropped. Turning an effect off with a
    // zero parameter, such as \caps0, would also add to the count and fail. The message carries
    // the whole output, since the word alone would not show what went wrong.
    for (const QByteArray& word : words)
        QVERIFY2(countWord(written, word) == countWord(original, word), (word + " in " + written).constData());
    checkRewriteIsStable(*doc);
}

// An empty string in the last column means the word must show no effect at all, which is how the
// rows that turn something off are checked.
void TestRtf::effectsShown_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("effects");

    QTest::newRow("all capitals") << QByteArray("{\\caps texto}") << "texto"
                                  << "caps";
    QTest::newRow("small capitals") << QByteArray("{\\scaps texto}") << "texto"
                                    << "small caps";
    QTest::newRow("capitals turned off") << QByteArray("{\\caps\\caps0 texto}") << "texto"
                                         << "";
    // Both words state a spacing and the twips win: 30 / 15 is 2 pixels, whereas \expnd4, in
    // quarter points, would be 1 point or about 1.33 pixels.
    QTest::newRow("letter spacing in twips") << QByteArray("{\\expnd4\\expndtw30 texto}") << "texto"
                                             << "spacing 2";
    // Without \expndtw the quarter points count: 6 quarters are 1.5 points, 30 twips, so 2 pixels.
    QTest::newRow("letter spacing in quarter points") << QByteArray("{\\expnd6 texto}") << "texto"
                                                      << "spacing 2";
    QTest::newRow("dotted") << QByteArray("{\\uld texto}") << "texto"
                            << "underline dot";
    QTest::newRow("dashed") << QByteArray("{\\uldash texto}") << "texto"
                            << "underline dash";
    QTest::newRow("wavy") << QByteArray("{\\ulwave texto}") << "texto"
                          << "underline wave";
    QTest::newRow("double, as single") << QByteArray("{\\uldb texto}") << "texto"
                                       << "underline single";
    QTest::newRow("underline ended") << QByteArray("{\\uld\\ulnone texto}") << "texto"
                                     << "";
    QTest::newRow("double strike") << QByteArray("{\\striked1 texto}") << "texto"
                                   << "struck";
    QTest::newRow("double strike ended") << QByteArray("{\\striked1\\striked0 texto}") << "texto"
                                         << "";
    // The run states nothing but \cs10, so both effects can come only from the style sheet's
    // entry.
    QTest::newRow("from a character style")
        << QByteArray("{\\stylesheet{\\s0 Normal;}{\\*\\cs10\\scaps\\uld Versal;}}\\pard{\\cs10 texto}\\par") << "texto"
        << "underline dot, small caps";
}

void TestRtf::effectsShown()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, word);
    QFETCH(QString, effects);

    const auto doc = readDocument(rtf(body.constData()));
    // All effects are compared as one string, so an effect too many fails just as a missing one
    // does.
    QCOMPARE(effectsOf(*doc, word), effects);
}

void TestRtf::tabStopsShown_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("tabs");

    QTest::newRow("left") << QByteArray("\\pard\\tx1440 a\\tab b\\par") << "left 1440";
    // The stops are listed as the file states them, not sorted by position: 7000 comes after 9000.
    // Each kind applies to the \tx that follows it.
    QTest::newRow("every kind, in their order")
        << QByteArray("\\pard\\tqc\\tx4500\\tqr\\tldot\\tx9000\\tqdec\\tx7000 a\\par")
        << "centre 4500, right 9000, decimal 7000";
    QTest::newRow("a bar tab is no stop") << QByteArray("\\pard\\tb1000\\tx2000 a\\par") << "left 2000";
    QTest::newRow("a new paragraph forgets them") << QByteArray("\\pard\\tx1440\\pard a\\par") << "";
    // \tqr only sets the kind for a coming \tx; as none follows before the text, no stop may be
    // made.
    QTest::newRow("a kind without position is none") << QByteArray("\\pard\\tqr a\\par") << "";
}

void TestRtf::tabStopsShown()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, tabs);

    const auto doc = readDocument(rtf(body.constData()));
    QCOMPARE(tabsOf(*doc), tabs);
}

// A word the user can change follows the edit; the words kept with the text stay.
void TestRtf::editedEffectsFollowTheEdit()
{
    const auto doc = readDocument(
        rtf("\\pard\\keepn\\tqr\\tldot\\tx9000\\tx2000 {\\uldb\\outl doble}\\tab 3\\par\\pard {\\scaps otro}\\par"));
    QTextCursor cursor = doc->find(QStringLiteral("doble"));
    QTextCharFormat dashed;
    dashed.setUnderlineStyle(QTextCharFormat::DashUnderline);
    // Merging sets the underline and leaves the run's other properties in place; setting the whole
    // format would drop what was kept for \outl too.
    cursor.mergeCharFormat(dashed);
    // setBlockFormat replaces the paragraph's whole format, so the edit starts from a copy of the
    // present one. A fresh format would lose what stands for \keepn.
    QTextBlockFormat block = doc->begin().blockFormat();
    // The division must be in floating point: 2000 / 15 in whole numbers is 133 pixels, which is
    // 1995 twips and not the \tx2000 looked for below.
    block.setTabPositions({QTextOption::Tab(2000 / 15.0, QTextOption::LeftTab)});
    QTextCursor(doc->begin()).setBlockFormat(block);
    cursor = doc->find(QStringLiteral("otro"));
    QTextCharFormat plain;
    // MixedCase has to be set explicitly. A format left at its defaults holds no capitalization
    // property, so merging it would leave the small capitals as they are.
    plain.setFontCapitalization(QFont::MixedCase);
    cursor.mergeCharFormat(plain);

    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(countWord(written, "uldb"), 0);
    QCOMPARE(countWord(written, "uldash"), 1);
    QCOMPARE(countWord(written, "outl"), 1);
    QCOMPARE(countWord(written, "keepn"), 1);
    QCOMPARE(countWord(written, "tldot"), 0); // its stop is gone
    QCOMPARE(countWord(written, "tqr"), 0);
    QVERIFY(written.contains("\\tx2000"));
    QCOMPARE(countWord(written, "scaps"), 0);
}

// Hidden text and tracked deletions are not shown and stay where they were; an insertion shows as
// text and stays an insertion.
void TestRtf::hiddenTextAndRevisionsKept()
{
    const auto doc = readDocument(rtf("\\pard Plazo de {\\deleted\\revauthdel1 tres }{\\revised\\revauth1 cuatro }"
                                      "meses{\\v  (nota interna)}.\\par\\pard {\\v Oculto}\\par\\pard Fin\\par"));
    // The second paragraph holds nothing but hidden text and still shows as an empty paragraph,
    // hence the two line breaks before "Fin".
    QCOMPARE(doc->toPlainText(), QStringLiteral("Plazo de cuatro meses.\n\nFin"));
    const platform::rtf::Unshown unshown = platform::rtf::unshownContent(*doc);
    QVERIFY(unshown.trackedChanges);
    QVERIFY(unshown.hiddenText);
    // Being hidden is not being lost: the two flags above report content the editor does not show,
    // while this one would report content a save does not write back.
    QVERIFY(!platform::rtf::changesOnSave(*doc));

    const QByteArray written = platform::rtf::write(*doc);
    // The closing brace is part of the search, so the deletion's group must end right after its
    // text and not take in the insertion that follows.
    const qsizetype deleted = written.indexOf("\\deleted\\revauthdel1 tres }");
    const qsizetype inserted = written.indexOf("\\revised\\revauth1 cuatro ");
    // Two spaces follow \v: the first ends the control word, the second is the hidden text's own
    // and must go back as well.
    const qsizetype note = written.indexOf("\\v  (nota interna)}");
    const qsizetype end = written.indexOf(".\\par");
    // indexOf gives -1 for text not found. The first test rules that out for the deletion, and the
    // rising order then rules it out for the other three.
    QVERIFY2(deleted > 0 && deleted < inserted && inserted < note && note < end, written.constData());
    QCOMPARE(written.count("Oculto"), 1);
    QCOMPARE(written.count("tres"), 1);
    checkRewriteIsStable(*doc);
}

// A field whose result is only hidden text goes back whole, its hidden text once.
void TestRtf::hiddenFieldResultWrittenOnce()
{
    const auto doc = readDocument(rtf("\\pard a {\\field{\\*\\fldinst XE \"x\"}{\\fldrslt {\\v marca}}} b\\par"));
    // The spaces before and after the field both remain, with nothing shown between them.
    QCOMPARE(doc->toPlainText(), QStringLiteral("a  b"));
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count("marca"), 1);
    QCOMPARE(written.count("\\fldinst XE"), 1);
}

// Each row names a fixture file and the words to count in it; the test below requires the file to
// hold each of them at least once.
void TestRtf::corpusConstructsKept_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<QByteArray>>("words");

    // Written by the office suite from efectos.fodt.
    QTest::newRow("office suite") << "efectos.rtf"
                                  << QList<QByteArray> {
                                         "tqr",     "tqc",     "tqdec",   "tldot",     "tlul",    "tx",   "keepn",
                                         "keep",    "brdrb",   "brdrt",   "box",       "brdrdb",  "brsp", "cbpat",
                                         "caps",    "scaps",   "uldb",    "uld",       "ulwave",  "ulw",  "uldash",
                                         "striked", "expndtw", "outl",    "shad",      "chcbpat", "v",    "deleted",
                                         "revised", "revauth", "revdttm", "revauthdel"};
    // As the other common word processor writes: sizes on every run, revisions with their authors.
    QTest::newRow("word processor") << "revisiones.rtf"
                                    << QList<QByteArray> {"tqr",     "tqc",     "tqdec",      "tldot",   "tlul",
                                                          "tx",      "keepn",   "keep",       "brdrt",   "brdrl",
                                                          "brdrb",   "brdrr",   "brsp",       "cbpat",   "caps",
                                                          "scaps",   "uldb",    "ulwave",     "ulw",     "striked",
                                                          "expndtw", "outl",    "shad",       "chshdng", "chcbpat",
                                                          "v",       "deleted", "revauthdel", "revised", "revauth"};
}

// Documents of the office suite and of the other common word processor keep every construct of
// their runs and paragraphs as often as they hold it.
void TestRtf::corpusConstructsKept()
{
    QFETCH(QString, file);
    QFETCH(QList<QByteArray>, words);

    const QByteArray original = fixture(file);
    const auto doc = readDocument(original);
    const QByteArray written = platform::rtf::write(*doc);
    for (const QByteArray& word : words) {
        // Without this check a word absent from the fixture would pass as 0 equal to 0, and a
        // changed fixture could empty the test unnoticed.
        QVERIFY2(countWord(original, word) > 0, word.constData());
        QVERIFY2(countWord(written, word) == countWord(original, word), word.constData());
    }
    QVERIFY(!platform::rtf::changesOnSave(*doc));
    QCOMPARE(effectsOf(*doc, QString::fromUtf8("versalitas")), QStringLiteral("small caps"));
    QCOMPARE(effectsOf(*doc, QStringLiteral("ondulado")), QStringLiteral("underline wave"));
    QCOMPARE(effectsOf(*doc, QStringLiteral("doble tachado")), QStringLiteral("struck"));
    // Of the tracked change, the deleted word must stay out of the shown text and the inserted one
    // must be in it.
    QVERIFY(!doc->toPlainText().contains(QStringLiteral("tres")));
    QVERIFY(doc->toPlainText().contains(QStringLiteral("cuatro")));
}

// What the office suite's document shows: the index's stops with the right one last, the amounts'
// centred and decimal stops, the boxed paragraph's shading.
void TestRtf::corpusTabStopsAndShadingShown()
{
    const auto doc = readDocument(fixture(QStringLiteral("efectos.rtf")));
    // Walks all blocks, those in table cells included, and returns the format of the first whose
    // text begins with `start`. If none does, the default format has no tab stops and no grey
    // background, so the comparisons below fail.
    const auto blockStarting = [&doc](const QString& start) {
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            if (block.text().startsWith(start))
                return block.blockFormat();
        }
        return QTextBlockFormat();
    };
    // Names the kinds alone, in the order held and without positions, so the expected strings do
    // not depend on the fixture's measurements.
    const auto kinds = [](const QTextBlockFormat& format) {
        QStringList names;
        for (const QTextOption::Tab& tab : format.tabPositions())
            names << tabTypeName(tab.type);
        return names.join(u' ');
    };
    QCOMPARE(kinds(blockStarting(QStringLiteral("1."))), QStringLiteral("left right"));
    QCOMPARE(kinds(blockStarting(QStringLiteral("Concepto"))), QStringLiteral("centre decimal"));
    QCOMPARE(blockStarting(QString::fromUtf8("Cláusula")).background().color(), QColor(0xdd, 0xdd, 0xdd));
    QCOMPARE(effectsOf(*doc, QString::fromUtf8("mayúsculas")), QStringLiteral("caps"));
    QCOMPARE(effectsOf(*doc, QStringLiteral("de puntos")), QStringLiteral("underline dot"));
    // Only the presence of a spacing is checked here; effectsShown checks amounts with values of
    // its own.
    QVERIFY(effectsOf(*doc, QStringLiteral("espaciado")).startsWith(QStringLiteral("spacing ")));
}

// A paragraph stating border words without end keeps a bounded share of them and says that saving
// changes it; a word stated again takes the place of the same word.
void TestRtf::keptWordsBounded()
{
    // The order matters: the border words come first to use up the paragraph's room, so that
    // \keepn, stated later, finds none left.
    QByteArray body = "\\pard\\brdrb";
    for (int i = 0; i < 5000; ++i)
        body += "\\brdrs\\brdrw10";
    for (int i = 0; i < 5000; ++i)
        body += "\\keepn\\lang1034\\lang3082";
    body += " texto\\par";
    const auto doc = readDocument(rtf(body.constData()));
    QVERIFY(platform::rtf::changesOnSave(*doc));
    const QByteArray written = platform::rtf::write(*doc);
    // The border words alone take 5000 times 14 bytes, 70000 in all, so an output under 12288
    // bytes shows that they were cut.
    QVERIFY(written.size() < 3 * 4096);
    QCOMPARE(countWord(written, "keepn"), 0); // no room left for it in the paragraph
    QCOMPARE(countWord(written, "lang"), 1); // the run's words have room of their own

    // The counterpart within bounds: \keepn and \lang are each stated twice with another word
    // between, and repeating them must not count as a change on saving.
    const auto settings = readDocument(rtf("\\pard\\keepn\\keep\\keepn {\\lang1034\\outl\\lang3082 texto}\\par"));
    QVERIFY(!platform::rtf::changesOnSave(*settings));
    const QByteArray once = platform::rtf::write(*settings);
    QCOMPARE(countWord(once, "keepn"), 1);
    QCOMPARE(countWord(once, "keep"), 1);
    QCOMPARE(countWord(once, "lang"), 1);
    // Of the two languages the later one, 3082, must remain, and replacing the earlier must not
    // take \outl, which stands between them, away with it.
    QVERIFY2(once.contains("\\lang3082") && once.contains("\\outl"), once.constData());
}
