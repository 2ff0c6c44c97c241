// Fields whose groups a damaged file cut short or filled oddly: words stated on a field's own group
// (its flags, or any word a damage put there) are in force in its result, so a save that opens the
// field again in front of text read without them states the text's properties again inside the
// result. The copy reads back as the document was shown, and saved again it is the same bytes.
#include "platform/rtf/fields.h"
#include "platform/rtf/keptwords.h"
#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace rtftest;

namespace {

// Each run as the editor holds it: its text, whether it is bold, the words kept with it and how many
// fields it stands in.
QStringList runsOf(const QTextDocument& doc)
{
    QStringList runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            runs.append(
                QStringLiteral("%1|%2|%3|%4")
                    .arg(it.fragment().text(), format.fontWeight() > QFont::Medium ? u"b"_qs : u""_qs,
                         format.stringProperty(platform::rtf::detail::KeptCharacterWordsProperty))
                    .arg(platform::rtf::detail::fieldChainOf(format.property(platform::rtf::detail::FieldChainProperty))
                             .size()));
        }
        runs.append(QStringLiteral("¶"));
    }
    return runs;
}

} // namespace

void TestRtf::damagedFieldReadsBackAsShown_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArrayList>("kept"); // what the first save must still write

    // A truncated file: an unknown word on the field's group, the result reset by \plain.
    QTest::newRow("unknown word on a field cut short")
        << QByteArray("{\\rtf{\\field\\t{\\fldrslt\\plain d") << QByteArrayList {"{\\field\\t{\\fldrslt ", " d}}"};
    QTest::newRow("field flag, result reset")
        << rtf("{\\field\\fldedit{\\*\\fldinst PAGE}{\\fldrslt\\plain 7}}\\par")
        << QByteArrayList {"{\\field\\fldedit{\\*\\fldinst PAGE}{\\fldrslt ", "7}}"};
    QTest::newRow("bold on the field's group, result reset")
        << rtf("{\\field\\b{\\*\\fldinst PAGE}{\\fldrslt\\plain 7}}\\par")
        << QByteArrayList {"{\\field\\b{\\*\\fldinst PAGE}{\\fldrslt "};
    QTest::newRow("field flag kept by the result's text")
        << rtf("{\\field\\fldlock{\\*\\fldinst PAGE}{\\fldrslt 7}}\\par")
        << QByteArrayList {"{\\field\\fldlock{\\*\\fldinst PAGE}{\\fldrslt "};
    // A contents field whose entry's page number lost its closing groups: the entry's link and the
    // next paragraph go on inside the contents field, its group flagged.
    QTest::newRow("contents entry cut short")
        << rtf("{\\field\\fldedit{\\*\\fldinst TOC \\\\o \"1-2\"}{\\fldrslt \\pard\\plain "
               "{\\field{\\*\\fldinst HYPERLINK \\\\l \"_Toc1\"}{\\fldrslt {\\b 1. Objeto}\\tab "
               "{\\field{\\*\\fldinst PAGEREF _Toc1}{\\fldrslt 1\\par\\pard\\plain Fdo.: Cano}}}}}}\\par")
        << QByteArrayList {"{\\field\\fldedit{\\*\\fldinst TOC \\\\o \"1-2\"}{\\fldrslt ", "HYPERLINK", "PAGEREF",
                           "Fdo.: Cano"};
    QTest::newRow("fields nested, the outer one flagged")
        << rtf("{\\field\\flddirty{\\*\\fldinst TOC}{\\fldrslt\\plain "
               "{\\field{\\*\\fldinst HYPERLINK \\\\l \"_Toc1\"}{\\fldrslt uno}} dos}}\\par")
        << QByteArrayList {"{\\field\\flddirty{\\*\\fldinst TOC}{\\fldrslt ", "HYPERLINK", "uno}}", "dos}}"};
}

void TestRtf::damagedFieldReadsBackAsShown()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArrayList, kept);

    const auto doc = readDocument(data);
    const QByteArray once = platform::rtf::write(*doc);
    for (const QByteArray& piece : std::as_const(kept))
        QVERIFY2(once.contains(piece), once.constData());
    const auto again = readDocument(once);
    QCOMPARE(runsOf(*again), runsOf(*doc));
    QCOMPARE(platform::rtf::write(*again), once);
}
