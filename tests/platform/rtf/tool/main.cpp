// planora_metafile_draw <wmf|emf> <picture> [<out.png>]: the metafile drawn by the editor's converter at
// 400 × 400 pixels within its budget, as scripts/convertidores-metafile compares it with other
// converters. Exit code 0 when something was drawn (written to out.png when given), 1 when the picture
// was drawn blank, 2 when it was not drawn (not understood, or beyond its budget), 3 when the file
// cannot be read.
// planora_metafile_draw --emf-plus <folder>: writes there two EMF files holding EMF+ records, a dual
// one (doble.emf, its drawing in EMF records too) and one of EMF+ records alone (solo-emfplus.emf).
#include "../metafilebytes.h"
#include "platform/rtf/metafile.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A red square on a white frame, after an EMF+ comment: a dual file holds its drawing in both.
int writeEmfPlus(const QString& folder)
{
    using namespace metafilebytes;
    const auto file = [](bool dual) {
        const QByteArray comment = emfPlusComment(dual);
        Emf emf;
        emf.record(70, {comment.size()}, comment);
        if (dual)
            emf.nullPen().solidBrush(Red).record(43, {0, 0, 50, 50});
        return emf.bytes();
    };
    const bool written
        = writeFile(folder + "/doble.emf", file(true)) && writeFile(folder + "/solo-emfplus.emf", file(false));
    return written ? 0 : 3;
}

bool blank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--emf-plus"))
        return writeEmfPlus(arguments.at(2));
    if (arguments.size() < 3 || arguments.size() > 4
        || (arguments.at(1) != QLatin1String("wmf") && arguments.at(1) != QLatin1String("emf"))) {
        std::fprintf(stderr, "usage: planora_metafile_draw <wmf|emf> <picture> [<out.png>] | --emf-plus <folder>\n");
        return 3;
    }
    QFile picture(arguments.at(2));
    if (!picture.open(QIODevice::ReadOnly))
        return 3;
    using platform::rtf::detail::MetafileKind;
    const MetafileKind kind = arguments.at(1) == QLatin1String("wmf") ? MetafileKind::Wmf : MetafileKind::Emf;
    const std::optional<QImage> image = platform::rtf::detail::drawMetafile(picture.readAll(), kind, QSize(400, 400));
    if (!image)
        return 2;
    if (arguments.size() == 4)
        image->save(arguments.at(3), "PNG");
    return blank(*image) ? 1 : 0;
}
