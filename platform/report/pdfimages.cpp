/*
 * Turns pictures into PDF image objects and gives out the resource names by which page content
 * refers to them. nameOf looks the source up and, on a miss, has write put out the object:
 * writeJpeg copies a JPEG's bytes if it can, otherwise the samples are compressed. The lookup goes
 * by source alone, so another image under a known source gets the first one's name. The dictionary
 * entries grow with each new source and are complete only once the last picture has been named.
 */
#include "pdfimages.h"

#include "pdfobjects.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

namespace platform::report {

namespace {

std::string dimensions(const QImage& image)
{
    return " /Type /XObject /Subtype /Image /Width " + std::to_string(image.width()) + " /Height "
        + std::to_string(image.height()) + " /BitsPerComponent 8";
}

} // namespace

const std::string& PdfImages::nameOf(const QString& source, const QImage& image)
{
    auto it = m_images.find(source);
    if (it == m_images.end()) {
        Written written;
        // Counted before the insertion, so the first source becomes Im1 and the second Im2.
        written.name = "Im" + std::to_string(m_images.size() + 1);
        written.id = write(source, image);
        m_entries += "/" + written.name + " " + std::to_string(written.id) + " 0 R ";
        it = m_images.insert(source, written);
    }
    return it->name;
}

std::string PdfImages::entries() const
{
    return m_entries;
}

int PdfImages::write(const QString& source, const QImage& image)
{
    // One number serves both ways of writing: when writeJpeg gives up it has written nothing, and
    // the samples below take the same id.
    const int id = m_objects.reserve();
    if (writeJpeg(id, source, image))
        return id;
    std::string dictionary = dimensions(image) + " /ColorSpace /DeviceRGB";
    if (image.hasAlphaChannel()) {
        const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
        std::string samples;
        samples.reserve(size_t(image.width()) * size_t(image.height()));
        // Copied row by row because QImage pads its scan lines to four bytes and PDF samples at 8
        // bits have no padding: an RGB row 5 pixels wide holds 15 bytes of samples in 16.
        for (int y = 0; y < alpha.height(); ++y)
            samples.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), size_t(alpha.width()));
        const int mask = m_objects.reserve();
        m_objects.writeCompressedStream(mask, dimensions(image) + " /ColorSpace /DeviceGray", samples);
        dictionary += " /SMask " + std::to_string(mask) + " 0 R";
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::string samples;
    samples.reserve(size_t(rgb.width()) * size_t(rgb.height()) * 3);
    for (int y = 0; y < rgb.height(); ++y)
        samples.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), size_t(rgb.width()) * 3);
    m_objects.writeCompressedStream(id, dictionary, samples);
    return id;
}

bool PdfImages::writeJpeg(int id, const QString& source, const QImage& image)
{
    // A JPEG file's own bytes, when its colours are ones a viewer decodes without help.
    if (QImageReader::imageFormat(source) != "jpeg")
        return false;
    // Judged by the format of the decoded image; with any other format the null space sends the
    // picture to the sample path.
    const char* space = image.format() == QImage::Format_Grayscale8                         ? "/DeviceGray"
        : image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ? "/DeviceRGB"
                                                                                            : nullptr;
    QFile file(source);
    if (!space || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    m_objects.writeStream(id, dimensions(image) + " /ColorSpace " + space + " /Filter /DCTDecode",
                          std::string_view(bytes.constData(), size_t(bytes.size())));
    return true;
}

} // namespace platform::report
