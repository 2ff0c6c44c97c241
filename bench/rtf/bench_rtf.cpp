// Reading RTF as the editor opens it: list paragraphs at two sizes, of Word's lists and of WordPad's
// numbering (the time per paragraph must not grow with the document), and section words stated
// many times after many kept groups (nor the time per word), hidden paragraph marks, fields and
// bookmarks, old-style numbering of each paragraph's own start, and contracts of clauses with a fee
// table each, opened and saved (the CPU time must grow with their number, not faster),
// and a 20 MB document of photographs against decoding its pictures alone; one table of thousands of
// rows opened and saved, and drawn at its end against plain text of that size; a contract saved in
// steps with hidden paragraph marks against the same without them (the longest step). Besides its details it prints one
// tab-separated line per goal: RATIO <work> <ours> <reference or -> <ratio or -> <goal>.
#include "photograph.h"
#include "platform/rtf/listlabels.h"
#include "platform/rtf/rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>

#include <time.h>

namespace {

QByteArray listDocument(int items)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n"
                     "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1"
                     "\\levelfollow0{\\leveltext \\'02\\'00.;}{\\levelnumbers \\'01;}\\fi-360\\li720}\\listid1}}\n"
                     "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n";
    for (int i = 0; i < items; ++i) {
        rtf += "{\\listtext " + QByteArray::number(i + 1) + ".\\tab}\\pard\\ls1\\ilvl0\\fi-360\\li720 Elemento "
            + QByteArray::number(i) + " de la lista\\par\n";
    }
    return rtf + '}';
}

// WordPad's numbering, which states no list table: each item says its kind of number.
QByteArray wordPadDocument(int items)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; i < items; ++i) {
        rtf += "\\pard{\\pntext\\f0 " + QByteArray::number(i + 1)
            + ".\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360{\\pntxta .}}\\fi-360\\li720 Elemento "
            + QByteArray::number(i) + " de la lista\\par\n";
    }
    return rtf + '}';
}

// Old-style numbering whose every paragraph states its own start (\pnstart), as documents joined
// from pieces are written: each paragraph its own {\*\pn} group, kept as read, body lists and outline
// levels by turns.
QByteArray legacyNumberingDocument(int items)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; i < items; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        const QByteArray level = i % 2 == 0 ? "\\pnlvlbody" : "\\pnlvl1";
        rtf += "\\pard{\\pntext\\f0 " + n + ".\\tab}{\\*\\pn" + level + "\\pndec\\pnstart" + n
            + "\\pnindent360{\\pntxta .}}\\fi-360\\li720 Elemento " + n + " de la lista\\par\n";
    }
    return rtf + '}';
}

// A file that keeps as many groups before its text as it states section words, each of its
// section's words stated again and again: the words go back once, in their group among the kept.
QByteArray sectionWordsDocument(int items)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; i < items; ++i)
        rtf += "{\\*\\zzguardado " + QByteArray::number(i) + "}";
    for (int i = 0; i < items; ++i)
        rtf += "\\sectd\\sbknone";
    return rtf + "\\pard Texto\\par}";
}

// Paragraphs each ending in a hidden mark, every one joined to the next, as a hostile document
// wrote them.
QByteArray hiddenMarksDocument(int marks)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; i < marks; ++i)
        rtf += "{\\v a\\par}";
    return rtf + "\\pard Fin\\par}";
}

// Clauses each referring to another by a field of its own.
QByteArray fieldsDocument(int fields)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; i < fields; ++i) {
        const QByteArray n = QByteArray::number(i);
        rtf += "\\pard Seg\\'fan la cl\\'e1usula {\\field{\\*\\fldinst REF clausula" + n + " \\\\h}{\\fldrslt " + n
            + "}}.\\par\n";
    }
    return rtf + '}';
}

// One long paragraph of references to clauses, each a field of its own.
QByteArray fieldsParagraphDocument(int fields)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n\\pard Seg\\'fan las cl\\'e1usulas";
    for (int i = 0; i < fields; ++i) {
        const QByteArray n = QByteArray::number(i);
        rtf += " {\\field{\\*\\fldinst REF clausula" + n + " \\\\h}{\\fldrslt " + n + "}},\n";
    }
    return rtf + " y siguientes.\\par}";
}

// Clauses each marked by a bookmark of its own.
QByteArray bookmarksDocument(int bookmarks)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; i < bookmarks; ++i) {
        const QByteArray n = QByteArray::number(i);
        rtf += "\\pard {\\*\\bkmkstart clausula" + n + "}Cl\\'e1usula " + n + "{\\*\\bkmkend clausula" + n
            + "}: el promotor abonar\\'e1 los honorarios.\\par\n";
    }
    return rtf + '}';
}

// A contract of clauses, each with a fee table as word processors write one: a heading row merged
// across, a row per fee with its amount, and the total; each table's own figures.
QByteArray contractDocument(int clauses)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;"
                     "\\red217\\green217\\blue217;}\n";
    const QByteArray borders = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                               "\\clbrdrr\\brdrs\\brdrw10";
    const QByteArray row = "\\trowd\\trgaph108\\trleft0\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3";
    for (int i = 0; i < clauses; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        rtf += "\\pard\\plain\\qj\\sb120\\sa120\\f0\\fs22 Cl\\'e1usula " + n
            + ". El promotor abonar\\'e1 al arquitecto los honorarios que se indican, en los plazos "
              "acordados.\\par\n";
        rtf += row + "\\clmgf\\clcbpat2" + borders + "\\cellx4500\\clmrg\\clcbpat2" + borders + "\\cellx9000\n"
            + "\\pard\\plain\\intbl\\qc\\f0\\fs20\\b Honorarios de la cl\\'e1usula " + n
            + "\\cell\\pard\\plain\\intbl\\cell\\pard\\plain\\intbl" + row + "\\clmgf\\clcbpat2" + borders
            + "\\cellx4500\\clmrg\\clcbpat2" + borders + "\\cellx9000\\row\n";
        for (int fee = 0; fee < 3; ++fee) {
            rtf += row + borders + "\\cellx4500" + borders + "\\cellx9000\n\\pard\\plain\\intbl\\f0\\fs20 Fase "
                + QByteArray::number(fee + 1) + "\\cell\\pard\\plain\\intbl\\qr\\f0\\fs20 "
                + QByteArray::number((i * 37 + fee * 1000) % 9000 + 100) + ",00 \\'80\\cell\\pard\\plain\\intbl"
                + "\\row\n";
        }
        rtf += row + borders + "\\cellx4500" + borders + "\\cellx9000\n\\pard\\plain\\intbl\\f0\\fs20\\b Total\\cell"
            + "\\pard\\plain\\intbl\\qr\\f0\\fs20\\b " + QByteArray::number((i * 111) % 27000 + 300)
            + ",00 \\'80\\cell\\pard\\plain\\intbl\\row\n";
    }
    return rtf + '}';
}

// One table of rows of three cells, as a fee table of a long works contract, between two paragraphs.
QByteArray tableDocument(int rows)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n\\pard Presupuesto de la obra\\par\n";
    for (int row = 0; row < rows; ++row) {
        const QByteArray n = QByteArray::number(row + 1);
        rtf += "\\trowd\\trgaph108\\clbrdrb\\brdrs\\brdrw10\\cellx3000\\clbrdrb\\brdrs\\brdrw10\\cellx7000"
               "\\cellx9000\\pard\\intbl Partida "
            + n + "\\cell\\pard\\intbl Unidad de obra n\\'famero " + n + "\\cell\\pard\\intbl\\qr "
            + QByteArray::number((row * 37) % 9000 + 100) + ",00 \\'80\\cell\\row\n";
    }
    return rtf + "\\pard Fin del presupuesto\\par}";
}

// The same text as paragraphs, three to a row.
QByteArray plainOfTable(int rows)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n\\pard Presupuesto de la obra\\par\n";
    for (int row = 0; row < rows; ++row) {
        const QByteArray n = QByteArray::number(row + 1);
        rtf += "\\pard Partida " + n + "\\par\\pard Unidad de obra n\\'famero " + n + "\\par\\pard\\qr "
            + QByteArray::number((row * 37) % 9000 + 100) + ",00 \\'80\\par\n";
    }
    return rtf + "\\pard Fin del presupuesto\\par}";
}

// A contract of clauses, one in every `markEvery` ending in a hidden paragraph mark (none for 0).
QByteArray clausesDocument(int clauses, int markEvery)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; i < clauses; ++i) {
        rtf += "\\pard Cl\\'e1usula " + QByteArray::number(i + 1)
            + ". El promotor abonar\\'e1 al arquitecto los honorarios acordados";
        rtf += markEvery > 0 && i % markEvery == markEvery - 1 ? "{\\v\\par}" : "\\par\n";
    }
    return rtf + '}';
}

// The CPU time of the calling thread, in microseconds.
qint64 threadCpuUs()
{
    timespec time {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000000 + time.tv_nsec / 1000;
}

// The CPU time of the longest step of writing `doc` in steps of 40 ms, as the editor saves, in
// microseconds.
qint64 longestWritingStep(const QTextDocument& doc)
{
    platform::rtf::Writing writing(doc);
    qint64 longest = 0;
    for (;;) {
        const qint64 start = threadCpuUs();
        const platform::rtf::Writing::State state = writing.writeUntil(QDeadlineTimer(40));
        longest = std::max(longest, threadCpuUs() - start);
        if (state != platform::rtf::Writing::State::Going)
            break;
    }
    return std::max<qint64>(longest, 1);
}

// The CPU time of the process, in milliseconds.
qint64 cpuMs()
{
    timespec time {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

// The least CPU time of the runs of `work`.
qint64 leastCpuOf(int times, const std::function<void()>& work)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < times; ++i) {
        const qint64 start = cpuMs();
        work();
        best = std::min(best, cpuMs() - start);
    }
    return std::max<qint64>(best, 1);
}

qint64 bestOf(int times, const std::function<void()>& work)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < times; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        best = std::min(best, clock.elapsed());
    }
    return std::max<qint64>(best, 1);
}

void read(const QByteArray& rtf)
{
    QTextDocument doc;
    platform::rtf::read(rtf, &doc);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList ratios;

    const auto listGrowth
        = [&](const QString& kind, const QString& unit, const std::function<QByteArray(int)>& document) {
              const QByteArray small = document(10000);
              const QByteArray large = document(40000);
              const qint64 smallMs = bestOf(3, [&] { read(small); });
              const qint64 largeMs = bestOf(3, [&] { read(large); });
              const double growth = (double(largeMs) / 40000) / (double(smallMs) / 10000);
              out << QStringLiteral("%1: 10,000 in %2 ms, 40,000 in %3 ms; time per %4 x%5\n")
                         .arg(kind)
                         .arg(smallMs)
                         .arg(largeMs)
                         .arg(unit)
                         .arg(growth, 0, 'f', 2);
              ratios << QStringLiteral("RATIO\treading 40,000 %1, per %2\t%3\t%4\t%5\twithin 1.5x 10,000's")
                            .arg(kind)
                            .arg(unit)
                            .arg(largeMs)
                            .arg(smallMs * 4)
                            .arg(growth, 0, 'f', 2);
          };
    listGrowth(QStringLiteral("list paragraphs"), QStringLiteral("paragraph"), listDocument);
    listGrowth(QStringLiteral("paragraphs of WordPad's numbering"), QStringLiteral("paragraph"), wordPadDocument);
    listGrowth(QStringLiteral("section words after as many kept groups"), QStringLiteral("word"), sectionWordsDocument);

    // Opening and saving documents of some thousands of a construct and four times as many: the CPU
    // time must grow with their number (4x), within 5.5x.
    const auto openAndSave = [](const QByteArray& rtf) {
        QTextDocument doc;
        platform::rtf::read(rtf, &doc);
        const QByteArray saved = platform::rtf::write(doc);
        Q_ASSERT(!saved.isEmpty());
    };
    const auto cpuGrowth = [&](const QString& kind, int few, const std::function<QByteArray(int)>& document) {
        const QByteArray small = document(few);
        const QByteArray large = document(4 * few);
        const qint64 fewMs = leastCpuOf(3, [&] { openAndSave(small); });
        const qint64 manyMs = leastCpuOf(3, [&] { openAndSave(large); });
        out << QStringLiteral("%1, opened and saved: %2 in %3 ms of CPU, %4 in %5 ms (x%6)\n")
                   .arg(kind)
                   .arg(few)
                   .arg(fewMs)
                   .arg(4 * few)
                   .arg(manyMs)
                   .arg(double(manyMs) / double(fewMs), 0, 'f', 2);
        ratios << QStringLiteral("RATIO\topening and saving %1 %2 (CPU ms)\t%3\t%4\t%5\twithin 5.5x %6's")
                      .arg(4 * few)
                      .arg(kind)
                      .arg(manyMs)
                      .arg(fewMs)
                      .arg(double(manyMs) / double(fewMs), 0, 'f', 2)
                      .arg(few);
    };
    cpuGrowth(QStringLiteral("hidden paragraph marks"), 5000, hiddenMarksDocument);
    cpuGrowth(QStringLiteral("fields"), 5000, fieldsDocument);
    cpuGrowth(QStringLiteral("fields in one paragraph"), 10000, fieldsParagraphDocument);
    cpuGrowth(QStringLiteral("paragraphs of old-style numbering, each of its own start"), 5000,
              legacyNumberingDocument);
    cpuGrowth(QStringLiteral("bookmarks"), 5000, bookmarksDocument);
    cpuGrowth(QStringLiteral("clauses with a fee table each"), 1000, contractDocument);
    cpuGrowth(QStringLiteral("rows of one table"), 5000, tableDocument);

    // Saving in steps as the editor does: the longest step of a contract with hidden paragraph marks
    // against the same contract without them, within 2x.
    {
        QTextDocument marked;
        platform::rtf::read(clausesDocument(20000, 1000), &marked);
        QTextDocument unmarked;
        platform::rtf::read(clausesDocument(20000, 0), &unmarked);
        const qint64 markedUs = longestWritingStep(marked);
        const qint64 unmarkedUs = longestWritingStep(unmarked);
        out << QStringLiteral("saving 20,000 clauses in steps: longest step %1 us of CPU with 20 hidden marks, "
                              "%2 us without\n")
                   .arg(markedUs)
                   .arg(unmarkedUs);
        ratios << QStringLiteral("RATIO\tlongest step saving 20,000 clauses with 20 hidden marks (CPU us)\t%1\t%2\t%3"
                                 "\twithin 2x without them")
                      .arg(markedUs)
                      .arg(unmarkedUs)
                      .arg(double(markedUs) / double(unmarkedUs), 0, 'f', 2);
    }

    // The list labels drawn at the end of a document of a 20,000-row table, as after each key typed
    // there (they walked every cell of the table, seconds a key): the CPU time of a repaint, against
    // plain text of the same paragraphs.
    {
        constexpr int Repaints = 200;
        const auto drawnAtEnd = [](const QByteArray& rtf) {
            QTextDocument doc;
            platform::rtf::read(rtf, &doc);
            doc.setTextWidth(800);
            const qreal height = doc.documentLayout()->documentSize().height();
            const QRectF exposed(0, height - 600, 800, 600);
            QImage image(800, 600, QImage::Format_RGB32);
            return leastCpuOf(3, [&] {
                QPainter painter(&image);
                painter.translate(0, -exposed.top());
                for (int key = 0; key < Repaints; ++key)
                    platform::rtf::drawOwnLabels(painter, doc, exposed);
            });
        };
        const qint64 tableMs = drawnAtEnd(tableDocument(20000));
        const qint64 plainMs = drawnAtEnd(plainOfTable(20000));
        const double perRepaint = double(tableMs) / Repaints;
        out << QStringLiteral("%1 repaints at the end: %2 ms of CPU after a 20,000-row table, %3 ms in plain text\n")
                   .arg(Repaints)
                   .arg(tableMs)
                   .arg(plainMs);
        ratios << QStringLiteral("RATIO\tlist labels of a repaint at the end of a 20,000-row table (CPU ms)\t%1\t%2\t-"
                                 "\tunder 5 ms a repaint (plain text's alongside)")
                      .arg(perRepaint, 0, 'f', 2)
                      .arg(double(plainMs) / Repaints, 0, 'f', 2);
    }

    QList<QByteArray> photos;
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; rtf.size() < 20 * 1024 * 1024; ++i) {
        photos.append(photograph(i));
        rtf += "\\pard Fotograf\\'eda " + QByteArray::number(i + 1)
            + ":\\par\\pard {\\pict\\jpegblip\\picw2400\\pich1800" + "\\picwgoal9000\\pichgoal6750\n"
            + photos.last().toHex() + "}\\par\n";
    }
    rtf += '}';
    const qint64 photosMs = bestOf(3, [&] { read(rtf); });
    const qint64 decodeMs = bestOf(3, [&] {
        for (const QByteArray& photo : std::as_const(photos)) {
            QImage image;
            image.loadFromData(QByteArray::fromHex(photo.toHex()), "JPEG");
        }
    });
    out << QStringLiteral("%1 MB with %2 photographs: %3 ms; their pictures decoded alone %4 ms\n")
               .arg(rtf.size() / (1024.0 * 1024.0), 0, 'f', 1)
               .arg(photos.size())
               .arg(photosMs)
               .arg(decodeMs);
    ratios << QStringLiteral("RATIO\treading 20 MB of photographs\t%1\t%2\t%3\twithin 1.5x decoding them alone")
                  .arg(photosMs)
                  .arg(decodeMs)
                  .arg(double(photosMs) / double(decodeMs), 0, 'f', 2);
    ratios << QStringLiteral("RATIO\treading 20 MB of photographs (ms)\t%1\t-\t-\tunder 2000 ms").arg(photosMs);

    for (const QString& line : std::as_const(ratios))
        out << line << '\n';
    return 0;
}
