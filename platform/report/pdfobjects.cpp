/*
 * Numbers the objects of a PDF file, writes them to a device and closes the file with the table
 * that locates them. An object's life is reserve, which gives its number, then one of the write
 * methods, where begin records the current offset under that number. finish comes last, since it
 * turns the recorded offsets into the cross-reference table. All output goes through put, whose
 * byte count is the source of those offsets; bytes sent to the device by another way would shift
 * every later entry.
 */
#include "pdfobjects.h"

#include <QIODevice>
#include <QString>

#include <algorithm>
#include <charconv>

#include <zlib.h>

namespace platform::report {

namespace {

// Chosen by measurement on a listing of 348 pages (9.6 MB of content): level 2 compresses it in
// 30 ms, level 1 in 28 ms (5 % larger), level 3 in 38 ms (3 % smaller), the default 6 in 112 ms
// (15 % smaller).
constexpr int CompressionLevel = 2;

void appendInteger(std::string& text, qint64 value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

} // namespace

PdfObjects::PdfObjects(QIODevice& device)
    : m_device(device)
{
    // The comment's bytes above 127 tell transfer programs the file is binary.
    put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

int PdfObjects::reserve()
{
    // Numbers start at 1, so object id has its offset at index id - 1.
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

void PdfObjects::begin(int id)
{
    m_offsets[size_t(id - 1)] = m_offset;
    std::string head;
    appendInteger(head, id);
    head += " 0 obj\n";
    put(head);
}

void PdfObjects::write(int id, std::string_view body)
{
    begin(id);
    put(body);
    put("\nendobj\n");
}

void PdfObjects::writeStream(int id, std::string_view dictionary, std::string_view data)
{
    begin(id);
    std::string head = "<<";
    head += dictionary;
    head += " /Length ";
    appendInteger(head, qint64(data.size()));
    head += " >>\nstream\n";
    put(head);
    put(data);
    put("\nendstream\nendobj\n");
}

void PdfObjects::writeCompressedStream(int id, std::string_view dictionary, std::string_view data)
{
    // The buffer is a member so that its memory serves the next stream too. compressBound gives
    // the worst case; compress2 then lowers size to the bytes really used, and only those are
    // written.
    m_compressed.resize(compressBound(uLong(data.size())));
    uLongf size = uLongf(m_compressed.size());
    if (compress2(reinterpret_cast<Bytef*>(m_compressed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  uLong(data.size()), CompressionLevel)
        != Z_OK) {
        // The data goes out plain, and so without the /Filter entry.
        writeStream(id, dictionary, data);
        return;
    }
    std::string withFilter(dictionary);
    withFilter += " /Filter /FlateDecode";
    writeStream(id, withFilter, std::string_view(m_compressed.data(), size));
}

void PdfObjects::finish(int catalog, int info)
{
    // Taken before the table is put out: startxref must give the offset where "xref" begins.
    const qint64 table = m_offset;
    std::string text = "xref\n0 ";
    // One more than the objects reserved, for the free entry of object 0 that heads the table.
    appendInteger(text, qint64(m_offsets.size()) + 1);
    text += "\n0000000000 65535 f \n";
    for (const qint64 offset : m_offsets) {
        // Ten digits of offset, zero-padded.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, std::max<qint64>(offset, 0)).ptr;
        // An entry must be exactly 20 bytes, as readers find it by multiplication: offset 1234
        // gets six zeros in front, and the ten characters appended after it complete the entry.
        text.append(size_t(std::max<qint64>(10 - (end - digits), 0)), '0');
        text.append(digits, end);
        text += " 00000 n \n";
    }
    text += "trailer\n<< /Size ";
    appendInteger(text, qint64(m_offsets.size()) + 1);
    text += " /Root ";
    appendInteger(text, catalog);
    text += " 0 R /Info ";
    appendInteger(text, info);
    text += " 0 R >>\nstartxref\n";
    appendInteger(text, table);
    text += "\n%%EOF\n";
    put(text);
}

void PdfObjects::put(std::string_view bytes)
{
    // A failed write is reported when the file is committed.
    m_device.write(bytes.data(), qint64(bytes.size()));
    m_offset += qint64(bytes.size());
}

// Each UTF-16 unit gives four digits, highest first, so "A" becomes <FEFF0041>; a character beyond
// the Basic Multilingual Plane gives its two surrogates. Hexadecimal needs no escaping of
// parentheses or backslashes.
std::string pdfTextString(const QString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string result = "<FEFF";
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        for (int shift = 12; shift >= 0; shift -= 4)
            result += hex[(unit >> shift) & 0xF];
    }
    result += '>';
    return result;
}

} // namespace platform::report
