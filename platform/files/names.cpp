/*
 * Converts file names between raw bytes and QString without losing bytes that are not UTF-8.
 * Decoding takes one valid sequence at a time and turns a byte that starts none into a lone low
 * surrogate; encoding turns such surrogates back into single bytes. sameFile uses the encoding to
 * ask the system about two paths.
 */
#include "platform/files/names.h"

#include <sys/stat.h>

namespace platform::files {

namespace {

constexpr char16_t EscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence that starts at i, or 0 when it is not one.
qsizetype validSequence(QByteArrayView bytes, qsizetype i, char32_t* codePoint)
{
    const auto byte = [&bytes](qsizetype at) {
        return static_cast<unsigned char>(bytes[at]);
    };
    const unsigned char lead = byte(i);
    qsizetype length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (qsizetype k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    // The minimum refuses a value written with more bytes than it needs, and surrogates are
    // refused because the escapes use them. For E2 82 AC the value goes from 0x02 to 0x82 to
    // 0x20AC, which is at least 0x800, so the length is 3.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *codePoint = value;
    return length;
}

bool isEscapedByte(QChar c)
{
    return c.unicode() >= EscapeBase + 0x80 && c.unicode() <= EscapeBase + 0xFF;
}

} // namespace

QString fileNameFromBytes(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        if (const qsizetype length = validSequence(bytes, i, &codePoint); length > 0) {
            name.append(QStringView(QChar::fromUcs4(codePoint)));
            i += length;
        } else {
            // Only this one byte is escaped, and decoding resumes at the next. A stray 0xE9
            // becomes 0xDCE9; bytes below 0x80 never get here.
            name.append(QChar(char16_t(EscapeBase + static_cast<unsigned char>(bytes[i]))));
            ++i;
        }
    }
    return name;
}

QByteArray fileNameToBytes(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool pairedLow = c.isLowSurrogate() && i > 0 && name.at(i - 1).isHighSurrogate();
        if (isEscapedByte(c) && !pairedLow) {
            bytes.append(char(c.unicode() - EscapeBase));
        } else if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            bytes.append(QStringView(name).sliced(i, 2).toUtf8());
            ++i;
        } else {
            bytes.append(QStringView(&c, 1).toUtf8());
        }
    }
    return bytes;
}

bool sameFile(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    struct stat a
    {
    };
    struct stat b
    {
    };
    return ::stat(fileNameToBytes(first).constData(), &a) == 0 && ::stat(fileNameToBytes(second).constData(), &b) == 0
        && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace platform::files
