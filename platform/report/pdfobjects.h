#pragma once

#include <QByteArray>

#include <string>
#include <vector>

class QIODevice;

namespace platform::report {

// The body, cross-reference table and trailer of a PDF 1.4 file written in order to a device:
// objects are numbered when reserved and may be written later, in any order.
class PdfObjects
{
public:
    // Writes the file's header.
    explicit PdfObjects(QIODevice& device);

    int reserve();
    // Writes object id whole: "id 0 obj <body> endobj".
    void write(int id, std::string_view body);
    // Writes object id as a stream: its dictionary's entries (without /Length) and its data.
    void writeStream(int id, std::string_view dictionary, std::string_view data);
    // The same, the data compressed (FlateDecode).
    void writeCompressedStream(int id, std::string_view dictionary, std::string_view data);
    // Writes the cross-reference table and the trailer. Every reserved object must be written.
    void finish(int catalog, int info);

private:
    void begin(int id);
    void put(std::string_view bytes);

    QIODevice& m_device;
    std::string m_compressed;
    qint64 m_offset = 0;
    std::vector<qint64> m_offsets; // by object number - 1; -1 while not written
};

// A PDF text string: UTF-16BE with its byte-order mark, in hexadecimal.
std::string pdfTextString(const QString& text);

} // namespace platform::report
