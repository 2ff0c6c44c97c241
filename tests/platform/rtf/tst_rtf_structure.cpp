#include "platform/rtf/rtf.h"
#include "rtfdocuments.h"
#include "tst_rtf.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using namespace rtftest;

namespace {

QList<QTextTable*> tablesIn(const QTextFrame& frame)
{
    QList<QTextTable*> tables;
    for (QTextFrame* child : frame.childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables << table;
    }
    return tables;
}

// A row of two cells, a heading when `heading` says so.
QByteArray row(const char* first, const char* second, bool heading)
{
    return QByteArray("\\trowd\\trgaph108") + (heading ? "\\trhdr" : "") + "\\cellx3000\\cellx6000\\pard\\intbl "
        + first + "\\cell " + second + "\\cell\\row ";
}

} // namespace

void TestRtf::tableHeaderRows_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("headerRows");
    QTest::addColumn<bool>("changesOnSave");

    QTest::newRow("none") << row("a", "b", false) + row("c", "d", false) << 0 << false;
    QTest::newRow("the first") << row("Partida", "Importe", true) + row("c", "d", false) << 1 << false;
    QTest::newRow("the first two") << row("Obra", "", true) + row("Partida", "Importe", true) + row("c", "d", false)
                                   << 2 << false;
    QTest::newRow("one after the body: lost, and the user told")
        << row("a", "b", false) + row("Partida", "Importe", true) << 0 << true;
}

// Heading rows the table begins with are the table's heading, repeated at the top of each page in
// print, and go back as heading rows.
void TestRtf::tableHeaderRows()
{
    QFETCH(QByteArray, body);
    QFETCH(int, headerRows);
    QFETCH(bool, changesOnSave);

    const auto doc = readDocument(rtf(body + "\\pard Fin\\par"));
    const QList<QTextTable*> tables = tablesIn(*doc->rootFrame());
    QCOMPARE(tables.size(), 1);
    QCOMPARE(tables.front()->format().headerRowCount(), headerRows);
    QCOMPARE(platform::rtf::changesOnSave(*doc), changesOnSave);
    const QByteArray written = platform::rtf::write(*doc);
    QCOMPARE(written.count("\\trhdr"), headerRows);
    QCOMPARE(tablesIn(*readDocument(written)->rootFrame()).front()->format().headerRowCount(), headerRows);
}
