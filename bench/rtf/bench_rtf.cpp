// Reading RTF as the editor opens it: list paragraphs at two sizes, of Word's lists and of WordPad's
// numbering (the time per paragraph must not grow with the document), and section words stated
// many times after many kept groups (nor the time per word), hidden paragraph marks, fields and
// bookmarks, old-style numbering of each paragraph's own start, and contracts of clauses with a fee
// table each, opened and saved (the CPU time must grow with their number, not faster),
// and a 20 MB document of photographs against decoding its pictures alone. Besides its details it prints one
// tab-separated line per goal: RATIO <work> <ours> <reference or -> <ratio or -> <goal>.
#include "photograph.h"
#include "platform/rtf/rtf.h"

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
