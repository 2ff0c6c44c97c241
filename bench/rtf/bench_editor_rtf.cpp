// Opening a large document in the editor as its user does, with its progress and Cancelar: the time
// from asking for the file to the document shown (read, and its start laid out and drawn; the layout
// goes on between events), then to the document laid out whole with the longest the window kept an
// event waiting meanwhile, typing at its end (each key from its press to the window drawn again), the
// first save over the file as the user makes it with "Guardar" (the check of what it would lose,
// begun off the window's thread when the file was read, waited for with its progress shown, then the
// file written with the window answering; the longest the window kept an event waiting meanwhile), the size of the
// saved document against the original's, the program's CPU time and its peak memory.
//   bench_editor_rtf escribir texto|fotos <MB> <file.rtf>   writes a document of about that size
//   bench_editor_rtf abrir <file.rtf>                       opens it, then as above (one file a run:
//                                                           the peak is the run's)
//   bench_editor_rtf guardar <file.rtf>                     opens it and saves it at once, as soon as
//                                                           it is shown: the first save's worst case
//   bench_editor_rtf parrafos <folder>                      writes into folder and opens documents of one
//                                                           long paragraph of 6,000 and 24,000 runs (plain
//                                                           and bold, bookmarks crossed, bookmarks of one
//                                                           name): the CPU time must grow with the runs
//                                                           (4x), within 5.5x
// A text document is paragraphs of formatted contract text, a table and a list now and then; a
// picture document is photographs 2400 by 1800 at the size Word states them, with a caption each.
#include "contracts/frmEditorRTF.h"
#include "photograph.h"
#include "platform/rtf/rtf.h"
#include "platform/ui/dialogcontract.h"
#include "platform/ui/dialogservice.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>

#include <sys/resource.h>
#include <time.h>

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

// User and system time of this process.
qint64 cpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

// Processor time of the calling thread (the window's).
qint64 threadCpuMs()
{
    timespec time {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

// The user's answers: "Guardar" of the untitled document writes over the file it was read from.
class SaveOverTheFile : public platform::ui::UnattendedDialogService
{
public:
    explicit SaveOverTheFile(QString path)
        : m_path(std::move(path))
    { }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return m_path; }

private:
    QString m_path;
};

struct FirstSave
{
    qint64 ms = 0;
    qint64 longestWait = 0; // the longest a timer ticking every 20 ms waited meanwhile
    qint64 longestWaitCpu = 0; // the window thread's processor time in that longest stretch
    qint64 cpuMs = 0; // the process's processor time, every thread's
};

struct Opened
{
    frmEditorRTF* editor = nullptr;
    QElapsedTimer clock; // started as the file was asked for
    qint64 shownMs = 0;
    qint64 shownCpuMs = 0; // the process's processor time until shown
    qint64 shownWindowCpuMs = 0; // the window thread's
};

// The file opened in the editor as a command-line file, until its start is laid out and drawn.
Opened openAsTheUserDoes(const QString& path)
{
    Opened opened;
    const qint64 cpuBefore = cpuMs();
    const qint64 windowCpuBefore = threadCpuMs();
    opened.clock.start();
    frmEditorRTF::abrirDocumento(path);
    opened.editor = frmEditorRTF::abierto();
    QApplication::processEvents();
    opened.editor->grab();
    opened.shownMs = opened.clock.elapsed();
    opened.shownCpuMs = cpuMs() - cpuBefore;
    opened.shownWindowCpuMs = threadCpuMs() - windowCpuBefore;
    return opened;
}

// The editor's "Guardar", from the click to the file written: the save may wait for the check, the
// window answering meanwhile, and then writes the file, handling events as it goes.
FirstSave saveAsTheUserDoes(frmEditorRTF* editor)
{
    FirstSave save;
    const qint64 cpuBefore = cpuMs();
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer tick;
    tick.start();
    qint64 tickCpu = threadCpuMs();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        save.longestWait = std::max(save.longestWait, tick.restart());
        save.longestWaitCpu = std::max(save.longestWaitCpu, threadCpuMs() - std::exchange(tickCpu, threadCpuMs()));
    });
    ticker.start(20);
    editor->findChild<QAction*>(QStringLiteral("mnuArchivoGuardar"))->trigger();
    while (editor->ocupado())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ticker.stop();
    save.ms = clock.elapsed();
    save.longestWait = std::max(save.longestWait, tick.elapsed());
    save.longestWaitCpu = std::max(save.longestWaitCpu, threadCpuMs() - tickCpu);
    save.cpuMs = cpuMs() - cpuBefore;
    return save;
}

// Opens the file and saves it at once, as soon as it is shown.
int saveAtOnce(const QString& path)
{
    frmEditorRTF::mostrar();
    QApplication::processEvents();
    const Opened opened = openAsTheUserDoes(path);
    const QByteArray size = QByteArray::number(qRound(QFile(path).size() / (1024.0 * 1024.0)));
    const FirstSave save = saveAsTheUserDoes(opened.editor);
    std::printf(
        "%s: shown in %lld ms (%lld ms of CPU, %lld ms of it the window's thread), saved at once in %lld ms (%lld ms "
        "of CPU; an event waited "
        "%lld ms at most, the window's thread working %lld ms of CPU at most between two ticks), peak %lld MB\n",
        qPrintable(path), opened.shownMs, opened.shownCpuMs, opened.shownWindowCpuMs, save.ms, save.cpuMs,
        save.longestWait, save.longestWaitCpu, peakKilobytes() / 1024);
    std::printf(
        "RATIO\teditor: %s MB contract text saved as soon as shown, shown (CPU ms)\t%lld\t-\t-\tunder 2500 ms\n",
        size.constData(), opened.shownCpuMs);
    std::printf("RATIO\teditor: %s MB contract text saved as soon as shown, first save\t%lld\t-\t-\t-\n",
                size.constData(), save.ms);
    std::printf(
        "RATIO\teditor: %s MB contract text saved as soon as shown, first save (CPU ms)\t%lld\t-\t-\tunder 5000 "
        "ms\n",
        size.constData(), save.cpuMs);
    std::printf("RATIO\teditor: %s MB contract text saved as soon as shown, longest work of the window's thread "
                "between two ticks (CPU ms)\t%lld\t-\t-\tunder 100 ms\n",
                size.constData(), save.longestWaitCpu);
    return 0;
}

// One paragraph of `runs` runs of a shape, with no blank between them (one word, as long as the
// paragraph): plain and bold in turn, bookmarks each crossing the next, or bookmarks all of one name.
QByteArray longParagraph(const QByteArray& shape, int runs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs22 ";
    for (int i = 0; i < runs; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (shape == "negritas")
            rtf += i % 2 ? "{\\b dato}" : "texto";
        else if (shape == "cruzados")
            rtf += "{\\*\\bkmkstart m" + n + "}texto"
                + (i > 0 ? "{\\*\\bkmkend m" + QByteArray::number(i - 1) + "}" : "");
        else
            rtf += "{\\*\\bkmkstart marca}texto{\\*\\bkmkend marca}";
    }
    return rtf + "\\par}";
}

// The CPU time the editor takes to open the file and show it laid out.
qint64 openCpuMs(const QString& path)
{
    const qint64 start = cpuMs();
    frmEditorRTF::abrirDocumento(path);
    frmEditorRTF* editor = frmEditorRTF::abierto();
    while (editor->ocupado())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    editor->grab();
    const qint64 ms = cpuMs() - start;
    // The next document is read into an empty editor.
    editor->findChild<QAction*>(QStringLiteral("mnuArchivoNuevo"))->trigger();
    QApplication::processEvents();
    return ms;
}

// Documents of one long paragraph at two sizes, each opened in the editor: its CPU time must grow
// with the runs, not with their square.
int longParagraphs(const QDir& folder)
{
    frmEditorRTF::mostrar();
    QApplication::processEvents();
    for (const QByteArray& shape : {QByteArray("negritas"), QByteArray("cruzados"), QByteArray("una marca")}) {
        qint64 ms[2] = {};
        for (int size = 0; size < 2; ++size) {
            const int runs = size == 0 ? 6000 : 24000;
            const QString path = folder.filePath(QString::fromLatin1(shape).remove(u' ') + QString::number(runs)
                                                 + QStringLiteral(".rtf"));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(longParagraph(shape, runs)) < 0)
                return 1;
            file.close();
            // The least of three, as other work on the machine only adds to it.
            ms[size] = std::numeric_limits<qint64>::max();
            for (int time = 0; time < 3; ++time)
                ms[size] = std::min(ms[size], std::max<qint64>(openCpuMs(path), 1));
        }
        const double ratio = double(ms[1]) / double(ms[0]);
        std::printf("one paragraph of runs (%s): 6,000 in %lld ms of CPU, 24,000 in %lld ms (x%.2f)\n",
                    shape.constData(), ms[0], ms[1], ratio);
        std::printf("RATIO\teditor: opening one paragraph of 24,000 runs (%s, CPU ms)\t%lld\t%lld\t%.2f\twithin "
                    "5.5x 6,000's\n",
                    shape.constData(), ms[1], ms[0], ratio);
    }
    frmEditorRTF::abierto()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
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
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("parrafos")) {
        platform::ui::installDialogService(std::make_unique<platform::ui::UnattendedDialogService>());
        return longParagraphs(QDir(arguments.at(2)));
    }
    if (arguments.size() != 3
        || (arguments.at(1) != QLatin1String("abrir") && arguments.at(1) != QLatin1String("guardar"))) {
        std::fprintf(stderr,
                     "usage: bench_editor_rtf escribir texto|fotos <MB> <file.rtf> | abrir <file.rtf> | "
                     "guardar <file.rtf> | parrafos <folder>\n");
        return 2;
    }
    platform::ui::installDialogService(std::make_unique<SaveOverTheFile>(arguments.at(2)));
    if (arguments.at(1) == QLatin1String("guardar"))
        return saveAtOnce(arguments.at(2));
    frmEditorRTF::mostrar();
    QApplication::processEvents();
    const qint64 before = peakKilobytes();

    const Opened opened = openAsTheUserDoes(arguments.at(2));
    frmEditorRTF* editor = opened.editor;
    const QElapsedTimer& clock = opened.clock;
    const qint64 shownMs = opened.shownMs;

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

    // The peak of opening and typing, the check's document read again among it.
    const qint64 peak = peakKilobytes() / 1024;
    const double megabytes = QFile(arguments.at(2)).size() / (1024.0 * 1024.0);
    const FirstSave save = saveAsTheUserDoes(editor);
    const qint64 savedBytes = QFile(arguments.at(2)).size();
    const qint64 savePeak = peakKilobytes() / 1024;
    const qint64 cpu = cpuMs();
    std::printf("%s: %.1f MB, %d paragraphs, %.0f px high: shown in %lld ms, laid out whole in %lld ms (an event "
                "waited %lld ms at most), slowest of %lld keys typed at the end %lld ms, peak %lld MB (%lld MB "
                "before), first save %lld ms (an event waited %lld ms at most; peak then %lld MB) as %.1f MB (%.2f "
                "of the original), CPU %lld ms\n",
                qPrintable(arguments.at(2)), megabytes, doc->blockCount(), laidOut.height(), shownMs, wholeMs,
                longestWait, qint64(typed.size()), slowestKey, peak, before / 1024, save.ms, save.longestWait, savePeak,
                savedBytes / (1024.0 * 1024.0), savedBytes / (megabytes * 1024.0 * 1024.0), cpu);
    const QByteArray size = QByteArray::number(qRound(megabytes));
    std::printf("RATIO\teditor: %s MB contract text shown\t%lld\t-\t-\tunder 5000 ms\n", size.constData(), shownMs);
    std::printf("RATIO\teditor: %s MB contract text laid out whole\t%lld\t-\t-\t-\n", size.constData(), wholeMs);
    std::printf("RATIO\teditor: %s MB contract text, longest wait while laid out\t%lld\t-\t-\t-\n", size.constData(),
                longestWait);
    std::printf("RATIO\teditor: typing at the end of %s MB, slowest key\t%lld\t-\t-\tunder 50 ms\n", size.constData(),
                slowestKey);
    std::printf("RATIO\teditor: %s MB contract text, first save\t%lld\t-\t-\tunder 5000 ms\n", size.constData(),
                save.ms);
    std::printf("RATIO\teditor: %s MB contract text, longest wait during the first save\t%lld\t-\t-\t-\n",
                size.constData(), save.longestWait);
    std::printf("RATIO\teditor: %s MB contract text saved, size against the original\t%.3f\t-\t-\t-\n",
                size.constData(), savedBytes / (megabytes * 1024.0 * 1024.0));
    std::printf("RATIO\teditor: %s MB contract text, CPU ms\t%lld\t-\t-\t-\n", size.constData(), cpu);
    std::printf("RATIO\teditor: %s MB contract text, peak MB\t%lld\t-\t-\t-\n", size.constData(), peak);
    return 0;
}
