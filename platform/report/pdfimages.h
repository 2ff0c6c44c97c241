#pragma once

#include <QHash>
#include <QString>

#include <string>

class QImage;

namespace platform::report {

class PdfObjects;

// The pictures of one document as image objects, each source written once: a JPEG file as it is
// (DCTDecode), any other picture as compressed RGB samples with its alpha as a soft mask.
class PdfImages
{
public:
    explicit PdfImages(PdfObjects& objects)
        : m_objects(objects)
    { }

    // The resource name of the picture from source (its image as read), written on first use.
    const std::string& nameOf(const QString& source, const QImage& image);
    // The entries of the resources' /XObject dictionary.
    std::string entries() const;

private:
    int write(const QString& source, const QImage& image);
    bool writeJpeg(int id, const QString& source, const QImage& image);

    struct Written
    {
        std::string name;
        int id = 0;
    };
    PdfObjects& m_objects;
    QHash<QString, Written> m_images;
    std::string m_entries;
};

} // namespace platform::report
