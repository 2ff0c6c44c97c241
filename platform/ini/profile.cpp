#include "platform/ini/profile.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::ini {

namespace detail {

// How the file's text is stored. A file is UTF-16 (either byte order) or UTF-8 throughout only when
// it starts with that byte-order mark; without one, each line is UTF-8 when it is valid UTF-8 and
// Windows-1252 otherwise, so that one stray byte written by an old Windows program never garbles
// the other lines.
enum class Encoding { PerLine, Utf8Bom, Utf16LE, Utf16BE };

// One line of the file: its bytes and its line break exactly as stored, and its text.
struct Line
{
    QByteArray bytes;
    QByteArray lineBreak;
    QString text;
};

struct Content
{
    Encoding encoding = Encoding::PerLine;
    std::vector<Line> lines;
};

} // namespace detail

namespace {

using detail::Content;
using detail::Encoding;
using detail::Line;

// The profile functions copy a value into a 255-character buffer that also holds the closing zero.
constexpr qsizetype MaxValueLength = 254;

// The blanks trimmed around names and values; 0x1A is the old end-of-file mark some editors leave.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == QChar(0x1A);
}

QStringView trimmed(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

QByteArray byteOrderMark(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8Bom:
        return QByteArrayLiteral("\xEF\xBB\xBF");
    case Encoding::Utf16LE:
        return QByteArrayLiteral("\xFF\xFE");
    case Encoding::Utf16BE:
        return QByteArrayLiteral("\xFE\xFF");
    case Encoding::PerLine:
        break;
    }
    return {};
}

Encoding encodingOf(const QByteArray& bytes)
{
    for (const Encoding encoding : {Encoding::Utf8Bom, Encoding::Utf16LE, Encoding::Utf16BE}) {
        if (bytes.startsWith(byteOrderMark(encoding)))
            return encoding;
    }
    return Encoding::PerLine;
}

bool isUtf16(Encoding encoding)
{
    return encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE;
}

QString decode(Encoding encoding, const QByteArray& bytes)
{
    if (isUtf16(encoding))
        return QStringDecoder(encoding == Encoding::Utf16LE ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE)
            .decode(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // A line written by a Windows program in its ANSI code page: every byte decodes, so even a
    // binary file reads as whatever keys it happens to contain.
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi.decode(bytes)) : QString::fromLatin1(bytes);
}

QByteArray encode(Encoding encoding, const QString& text)
{
    if (isUtf16(encoding))
        return QStringEncoder(encoding == Encoding::Utf16LE ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE)
            .encode(text);
    return text.toUtf8();
}

// Splits the bytes that follow the byte-order mark at CR, LF and CR LF, counted in code units of
// the encoding (an odd last byte of a UTF-16 file is no character and is dropped).
std::vector<Line> splitLines(Encoding encoding, QByteArrayView body)
{
    const qsizetype unit = isUtf16(encoding) ? 2 : 1;
    const auto codeAt = [&](qsizetype at) {
        if (unit == 1)
            return char16_t(uchar(body[at]));
        const auto low = uchar(body[encoding == Encoding::Utf16LE ? at : at + 1]);
        const auto high = uchar(body[encoding == Encoding::Utf16LE ? at + 1 : at]);
        return char16_t(low | (high << 8));
    };
    const qsizetype size = body.size() - body.size() % unit;
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < size) {
        qsizetype stop = start;
        while (stop < size && codeAt(stop) != u'\n' && codeAt(stop) != u'\r')
            stop += unit;
        qsizetype end = stop;
        if (end < size)
            end += (codeAt(end) == u'\r' && end + unit < size && codeAt(end + unit) == u'\n') ? 2 * unit : unit;
        Line line;
        line.bytes = body.sliced(start, stop - start).toByteArray();
        line.lineBreak = body.sliced(stop, end - stop).toByteArray();
        line.text = decode(encoding, line.bytes);
        lines.push_back(std::move(line));
        start = end;
    }
    return lines;
}

Content contentOf(const QByteArray& bytes)
{
    Content content;
    content.encoding = encodingOf(bytes);
    content.lines = splitLines(content.encoding, QByteArrayView(bytes).sliced(byteOrderMark(content.encoding).size()));
    return content;
}

// Missing files, folders and devices read as no content at all.
std::optional<Content> readContent(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return contentOf(in.readAll());
}

QByteArray bytesOf(const Content& content)
{
    QByteArray bytes = byteOrderMark(content.encoding);
    for (const Line& line : content.lines)
        bytes += line.bytes + line.lineBreak;
    return bytes;
}

// A line the writer makes or changes, in the file's encoding (UTF-8 where each line has its own).
Line newLine(Encoding encoding, const QString& text, const QByteArray& lineBreak)
{
    return {encode(encoding, text), lineBreak, text};
}

// The name between the brackets of a section line. A "[" without "]" makes an ordinary line, as
// the profile functions treat it.
std::optional<QStringView> sectionOf(QStringView line)
{
    const QStringView text = trimmed(line);
    if (!text.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = text.lastIndexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimmed(text.sliced(1, close - 1));
}

// A key line: the name before the first "=", and where its value starts (-1: the line has no "=").
struct Entry
{
    QStringView name;
    qsizetype valueStart = -1;
};

Entry entryOf(QStringView line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return {trimmed(line), -1};
    qsizetype valueStart = equals + 1;
    while (valueStart < line.size() && isBlank(line[valueStart]))
        ++valueStart;
    return {trimmed(line.first(equals)), valueStart};
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a key stands: only the first section of that name is searched, and its first key of that name wins.
struct Location
{
    qsizetype section = -1;
    qsizetype key = -1;
    qsizetype lastFilled = -1; // the section's last line that is not blank: a new key goes after it
};

Location locate(const std::vector<Line>& lines, QStringView section, QStringView key)
{
    const auto count = qsizetype(lines.size());
    Location at;
    for (qsizetype i = 0; i < count && at.section < 0; ++i) {
        const auto name = sectionOf(lines[i].text);
        if (name && sameName(*name, section))
            at.section = i;
    }
    if (at.section < 0)
        return at;
    at.lastFilled = at.section;
    for (qsizetype i = at.section + 1; i < count && !sectionOf(lines[i].text); ++i) {
        if (trimmed(lines[i].text).isEmpty())
            continue;
        at.lastFilled = i;
        if (at.key < 0 && sameName(entryOf(lines[i].text).name, key))
            at.key = i;
    }
    return at;
}

// New lines follow the file's own line break (CRLF stays CRLF).
QByteArray lineBreakOf(const Content& content)
{
    if (!content.lines.empty() && !content.lines.front().lineBreak.isEmpty())
        return content.lines.front().lineBreak;
    return encode(content.encoding, QStringLiteral("\n"));
}

bool saveAtomically(const QString& file, const QByteArray& bytes)
{
    // Unbuffered, so that a short write (disk full, quota) is seen here: through QSaveFile's buffer
    // it is dropped silently and commit() then replaces the file with a truncated one.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 step = out.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0) {
            out.cancelWriting();
            return false;
        }
        written += step;
    }
    return out.commit();
}

bool hasControlCharacter(QStringView text)
{
    for (const QChar c : text) {
        if (c != u'\t' && c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

} // namespace

static QString valueIn(const Content& content, const QString& section, const QString& key)
{
    const Location at = locate(content.lines, trimmed(section), trimmed(key));
    if (at.key < 0)
        return {};
    const QStringView text = content.lines[at.key].text;
    const Entry entry = entryOf(text);
    if (entry.valueStart < 0)
        return {};
    QStringView value = trimmed(text.sliced(entry.valueStart));
    if (value.size() > MaxValueLength) {
        value.truncate(MaxValueLength);
        if (value.back().isHighSurrogate())
            value.chop(1);
    }
    return value.toString();
}

QString readProfileString(const QString& file, const QString& section, const QString& key)
{
    const auto content = readContent(file);
    if (!content)
        return {};
    return valueIn(*content, section, key);
}

bool writeProfileString(const QString& file, const QString& section, const QString& key, const QString& value)
{
    // A line break would end the line early and let the rest of the text stand as a key or section of its own.
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    const QStringView sectionName = trimmed(section);
    const QStringView keyName = trimmed(key);
    if (sectionName.isEmpty() || keyName.isEmpty())
        return false;

    Content content;
    if (QFileInfo::exists(file)) {
        auto existing = readContent(file);
        if (!existing)
            return false; // a folder or an unreadable file: never replace what cannot be kept
        content = std::move(*existing);
    }
    std::vector<Line>& lines = content.lines;
    const QByteArray lineBreak = lineBreakOf(content);
    const Location at = locate(lines, sectionName, keyName);

    if (at.key >= 0) {
        Line& line = lines[at.key];
        const Entry entry = entryOf(line.text);
        QString text = line.text;
        if (entry.valueStart >= 0) {
            text.replace(entry.valueStart, text.size() - entry.valueStart, value);
        } else {
            // A bare key name: keep it as written and give it its value.
            const qsizetype nameEnd = entry.name.data() - QStringView(line.text).data() + entry.name.size();
            text.replace(nameEnd, text.size() - nameEnd, u'=' + value);
        }
        line = newLine(content.encoding, text, line.lineBreak);
    } else {
        const Line keyLine = newLine(content.encoding, keyName.toString() + u'=' + value, lineBreak);
        if (at.section >= 0) {
            Line& after = lines[at.lastFilled];
            if (after.lineBreak.isEmpty())
                after.lineBreak = lineBreak;
            lines.insert(lines.begin() + at.lastFilled + 1, keyLine);
        } else {
            if (!lines.empty() && lines.back().lineBreak.isEmpty())
                lines.back().lineBreak = lineBreak;
            lines.push_back(newLine(content.encoding, u'[' + sectionName.toString() + u']', lineBreak));
            lines.push_back(keyLine);
        }
    }
    return saveAtomically(file, bytesOf(content));
}

QList<ProfileLine> parseProfile(const QByteArray& bytes)
{
    const Content content = contentOf(bytes);
    QList<ProfileLine> lines;
    QString section;
    int number = 0;
    for (const Line& stored : content.lines) {
        ProfileLine line;
        line.number = ++number;
        line.text = stored.text;
        const QStringView text = trimmed(stored.text);
        if (hasControlCharacter(text)) {
            line.kind = ProfileLine::Kind::Other;
        } else if (text.isEmpty()) {
            line.kind = ProfileLine::Kind::Blank;
        } else if (text.startsWith(u';')) {
            line.kind = ProfileLine::Kind::Comment;
        } else if (const auto name = sectionOf(stored.text)) {
            line.kind = ProfileLine::Kind::Section;
            section = name->toString();
            line.section = section;
        } else if (const Entry entry = entryOf(stored.text); entry.valueStart >= 0 && !entry.name.isEmpty()) {
            line.kind = ProfileLine::Kind::Key;
            line.section = section;
            line.key = entry.name.toString();
            line.value = trimmed(QStringView(stored.text).sliced(entry.valueStart)).toString();
        }
        lines.append(line);
    }
    return lines;
}

ProfileSnapshot::ProfileSnapshot()
    : m_content(std::make_shared<Content>())
{ }

ProfileSnapshot::ProfileSnapshot(const QByteArray& bytes)
    : m_content(std::make_shared<Content>(contentOf(bytes)))
{ }

QString ProfileSnapshot::value(const QString& section, const QString& key) const
{
    return valueIn(*m_content, section, key);
}

ProfileRead readProfileFile(const QString& file, qint64 maxBytes)
{
    using Problem = ProfileRead::Problem;
    const auto failed = [](Problem problem, const QString& detail) {
        ProfileRead result;
        result.problem = problem;
        result.detail = detail;
        return result;
    };
    // Never waits: a named pipe nobody writes to opens at once and is refused by its type.
    const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        const int number = errno;
        if (number == ENOENT || number == ENOTDIR)
            return failed(Problem::Missing, {});
        return failed(Problem::Unreadable, QString::fromLocal8Bit(std::strerror(number)));
    }
    const auto closing = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat info
    {
    };
    if (::fstat(descriptor, &info) != 0)
        return failed(Problem::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISDIR(info.st_mode))
        return failed(Problem::NotRegularFile, QStringLiteral("es una carpeta, no un fichero"));
    if (!S_ISREG(info.st_mode))
        return failed(Problem::NotRegularFile,
                      QStringLiteral("no es un fichero normal (es un dispositivo, una tubería o un socket)"));
    const auto tooLarge = [&] {
        return failed(Problem::TooLarge,
                      QStringLiteral("ocupa más de %1 KB, mucho más que cualquier fichero de "
                                     "configuración del programa")
                          .arg(maxBytes / 1024));
    };
    if (info.st_size > maxBytes)
        return tooLarge();
    QByteArray bytes(maxBytes + 1, Qt::Uninitialized);
    qint64 size = 0;
    while (size < bytes.size()) {
        const ssize_t read = ::read(descriptor, bytes.data() + size, size_t(bytes.size() - size));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return failed(Problem::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
        if (read == 0)
            break;
        size += read;
    }
    if (size > maxBytes)
        return tooLarge();
    bytes.truncate(size);
    const Content content = contentOf(bytes);
    for (const Line& line : content.lines) {
        if (hasControlCharacter(trimmed(line.text)))
            return failed(Problem::NotText,
                          line.text.contains(QChar(u'\0'))
                              ? QStringLiteral("contiene caracteres nulos, así que no es un fichero "
                                               "de texto")
                              : QStringLiteral("contiene caracteres de control, así que no es un "
                                               "fichero de texto"));
    }
    ProfileRead result;
    result.snapshot = ProfileSnapshot(bytes);
    return result;
}

} // namespace platform::ini
