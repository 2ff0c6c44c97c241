// Opening a large document in the editor as its user does, with its progress and Cancelar: the time
// from asking for the file to the document shown (read, and its start laid out and drawn; the layout
// goes on between events), then to the document laid out whole with the longest the window kept an
// event waiting meanwhile, typing at its end (each key from its press to the window drawn again), the
// program's CPU time and its peak memory. Given another build's bench, it opens the same file with it
// too, and prints its figures beside ours with their ratio.
//   bench_editor_rtf escribir texto|fotos <MB> <file.rtf>              writes a document of about that size
//   bench_editor_rtf abrir <file.rtf> [<reference bench_editor_rtf>]   opens it (one file a run: the peak is the run's)
// A text document is paragraphs of formatted contract text, a table and a list now and then; a
// picture document is photographs 2400 by 1800 at the size Word states them, with a caption each.
#include "contracts/frmEditorRTF.h"
#include "photograph.h"
#include "platform/ui/dialogcontract.h"
#include "platform/ui/dialogservice.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include <sys/resource.h>

namespace {

bool write(const QByteArray& kind, qint64 megabytes, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qint64 size = megabytes * 1024 * 1024;
    file.write("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
               "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;}"
               "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext "
               "\\'02\\'00.;}{\\levelnumbers \\'01;}\\fi-360\\li720}\\listid1}}"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n"
               "\\paperw11906\\paperh16838\\margl1701\\margr1701\\margt1417\\margb1417\n");
    if (kind == "fotos") {
        QList<QByteArray> photos;
        for (int i = 0; i < 6; ++i)
            photos.append(photograph(i, i * 40).toHex());
        for (int i = 0; file.size() < size; ++i) {
            const QByteArray& hex = photos.at(i % photos.size());
            file.write("\\pard\\qc\\f0\\fs20 Fotograf\\'eda " + QByteArray::number(i + 1)
                       + ": estado actual de la fachada\\par\\pard\\qc {\\pict\\jpegblip\\picw2400\\pich1800"
                         "\\picwgoal8504\\pichgoal6378\n");
            for (qsizetype at = 0; at < hex.size(); at += 128)
                file.write(hex.mid(at, 128) + '\n');
            file.write("}\\par\n");
        }
    } else {
        for (int i = 0; file.size() < size; ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            if (i % 50 == 49) {
                file.write("\\trowd\\trgaph108\\cellx3000\\cellx6000\\cellx9000\\pard\\intbl Concepto " + n
                           + "\\cell Cantidad\\cell 1.200,00\\cell\\row\\trowd\\trgaph108\\cellx3000\\cellx6000"
                             "\\cellx9000\\pard\\intbl Honorarios\\cell 1\\cell 3.450,75\\cell\\row\n");
            } else if (i % 10 >= 7) {
                file.write("{\\listtext " + n + ".\\tab}\\pard\\ls1\\fi-360\\li720\\f0\\fs22 Obligaci\\'f3n " + n
                           + " del arquitecto: redactar el proyecto conforme a la normativa vigente.\\par\n");
            } else {
                file.write("\\pard\\qj\\sb120\\sa120\\f1\\fs24 Cl\\'e1usula " + n
                           + ". {\\b El promotor} encarga al arquitecto la redacci\\'f3n del proyecto b\\'e1sico "
                             "y de ejecuci\\'f3n de la obra descrita, con {\\i los honorarios} y plazos que se "
                             "indican, {\\cf2\\ul sin que} quepa otra interpretaci\\'f3n del presente contrato "
                             "que la que resulta de su texto.\\par\n");
            }
        }
    }
    file.write("}");
    return file.error() == QFileDevice::NoError;
}

qint64 peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

qint64 milliseconds(const timeval& time)
{
    return qint64(time.tv_sec) * 1000 + time.tv_usec / 1000;
}

// User and system time of this process, or of the children it waited for.
qint64 cpuMs(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

// What one opening measured.
struct Figures
{
    qint64 shownMs = 0;
    qint64 wholeMs = 0;
    qint64 longestWaitMs = 0;
    qint64 slowestKeyMs = 0;
    qint64 peakMb = 0;
    qint64 cpuMs = 0;
};

// The figures another build's bench printed for the same file, read from its line of details.
std::optional<Figures> reference(const QString& program, const QString& file)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 cpuBefore = cpuMs(RUSAGE_CHILDREN);
    run.start(program, {QStringLiteral("abrir"), file});
    if (!run.waitForFinished(-1) || run.exitCode() != 0)
        return std::nullopt;
    static const QRegularExpression details(
        QStringLiteral("shown in (\\d+) ms, laid out whole in (\\d+) ms \\(an event waited (\\d+) ms at most\\), "
                       "slowest of \\d+ keys typed at the end (\\d+) ms, peak (\\d+) MB"));
    const QRegularExpressionMatch found = details.match(QString::fromLocal8Bit(run.readAllStandardOutput()));
    if (!found.hasMatch())
        return std::nullopt;
    return Figures {found.captured(1).toLongLong(), found.captured(2).toLongLong(), found.captured(3).toLongLong(),
                    found.captured(4).toLongLong(), found.captured(5).toLongLong(), cpuMs(RUSAGE_CHILDREN) - cpuBefore};
}

// One line of the table: ours, the reference's and their ratio when there is one.
void printRatio(const QByteArray& work, qint64 ours, const std::optional<qint64>& theirs, const char* goal)
{
    const QByteArray reference = theirs ? QByteArray::number(*theirs) : QByteArray("-");
    const QByteArray ratio
        = theirs && *theirs > 0 ? QByteArray::number(double(ours) / double(*theirs), 'f', 2) : QByteArray("-");
    std::printf("RATIO\t%s\t%lld\t%s\t%s\t%s\n", work.constData(), ours, reference.constData(), ratio.constData(),
                goal);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 5 && arguments.at(1) == QLatin1String("escribir"))
        return write(arguments.at(2).toLatin1(), arguments.at(3).toLongLong(), arguments.at(4)) ? 0 : 1;
    if (arguments.size() < 3 || arguments.size() > 4 || arguments.at(1) != QLatin1String("abrir")) {
        std::fprintf(stderr,
                     "usage: bench_editor_rtf escribir texto|fotos <MB> <file.rtf> | abrir <file.rtf> "
                     "[<reference bench_editor_rtf>]\n");
        return 2;
    }
    platform::ui::installDialogService(std::make_unique<platform::ui::UnattendedDialogService>());
    frmEditorRTF::mostrar();
    QApplication::processEvents();
    const qint64 before = peakKilobytes();

    QElapsedTimer clock;
    clock.start();
    frmEditorRTF::abrirDocumento(arguments.at(2));
    frmEditorRTF* editor = frmEditorRTF::abierto();
    QApplication::processEvents();
    editor->grab();
    const qint64 shownMs = clock.elapsed();

    // The layout goes on between events, as it does while the user reads and types.
    QTextEdit* text = editor->documento();
    QTextDocument* doc = text->document();
    qint64 longestWait = 0;
    constexpr qint64 LayoutGivenUpMs = 10 * 60 * 1000;
    // The last block keeps the lines and place it had in the empty document until the layout
    // reaches it: the layout is done once that block stands at the foot of what is laid out.
    const auto laidOutWhole = [doc] {
        const QTextLayout* last = doc->lastBlock().layout();
        const qreal foot = last->position().y() + last->boundingRect().height();
        return last->lineCount() > 0
            && foot >= doc->documentLayout()->documentSize().height() - 2 * doc->documentMargin() - 1;
    };
    while (!laidOutWhole() && clock.elapsed() < LayoutGivenUpMs) {
        QElapsedTimer step;
        step.start();
        QApplication::processEvents();
        longestWait = std::max(longestWait, step.elapsed());
    }
    const qint64 wholeMs = clock.elapsed();
    const QSizeF laidOut = doc->documentLayout()->documentSize();

    text->moveCursor(QTextCursor::End);
    QApplication::processEvents();
    qint64 slowestKey = 0;
    const QString typed = QStringLiteral("Firmado en Barcelona");
    for (const QChar letter : typed) {
        QElapsedTimer key;
        key.start();
        const auto code = letter == u' ' ? Qt::Key_Space : Qt::Key(letter.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(text, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(text, &release);
        QApplication::processEvents();
        text->viewport()->repaint();
        slowestKey = std::max(slowestKey, key.elapsed());
    }

    const double megabytes = QFile(arguments.at(2)).size() / (1024.0 * 1024.0);
    const Figures ours {shownMs, wholeMs, longestWait, slowestKey, peakKilobytes() / 1024, cpuMs(RUSAGE_SELF)};
    std::printf("%s: %.1f MB, %d paragraphs, %.0f px high: shown in %lld ms, laid out whole in %lld ms (an event "
                "waited %lld ms at most), slowest of %lld keys typed at the end %lld ms, peak %lld MB (%lld MB "
                "before), CPU %lld ms\n",
                qPrintable(arguments.at(2)), megabytes, doc->blockCount(), laidOut.height(), ours.shownMs, ours.wholeMs,
                ours.longestWaitMs, qint64(typed.size()), ours.slowestKeyMs, ours.peakMb, before / 1024, ours.cpuMs);
    std::optional<Figures> theirs;
    if (arguments.size() == 4) {
        theirs = reference(arguments.at(3), arguments.at(2));
        if (!theirs) {
            std::fprintf(stderr, "the reference bench %s did not measure the file\n", qPrintable(arguments.at(3)));
            return 1;
        }
        std::printf("reference: shown in %lld ms, laid out whole in %lld ms (an event waited %lld ms at most), "
                    "slowest key %lld ms, peak %lld MB, CPU %lld ms\n",
                    theirs->shownMs, theirs->wholeMs, theirs->longestWaitMs, theirs->slowestKeyMs, theirs->peakMb,
                    theirs->cpuMs);
    }
    const auto their = [&](qint64 Figures::*figure) {
        return theirs ? std::optional<qint64>((*theirs).*figure) : std::nullopt;
    };
    const QByteArray size = QByteArray::number(qRound(megabytes));
    const QByteArray contract = "editor: " + size + " MB contract text";
    printRatio(contract + " shown (ms)", ours.shownMs, their(&Figures::shownMs), "under 5000 ms");
    printRatio(contract + " laid out whole (ms)", ours.wholeMs, their(&Figures::wholeMs), "-");
    printRatio(contract + ", longest wait while laid out (ms)", ours.longestWaitMs, their(&Figures::longestWaitMs),
               "-");
    printRatio("editor: typing at the end of " + size + " MB, slowest key (ms)", ours.slowestKeyMs,
               their(&Figures::slowestKeyMs), "under 50 ms");
    printRatio(contract + ", CPU of the run (ms)", ours.cpuMs, their(&Figures::cpuMs), "-");
    printRatio(contract + ", peak MB", ours.peakMb, their(&Figures::peakMb), "-");
    return 0;
}
