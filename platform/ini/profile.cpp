#include "platform/ini/profile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <optional>
#include <vector>

namespace platform::ini {

namespace {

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

struct Content
{
    QString text;
    bool utf8Bom = false;
};

// Missing files, folders and devices read as no content at all.
std::optional<Content> readContent(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = in.readAll();

    Content content;
    QStringDecoder utf8(QStringDecoder::Utf8); // drops a leading BOM
    content.text = utf8.decode(bytes);
    content.utf8Bom = bytes.startsWith("\xEF\xBB\xBF");
    if (utf8.hasError()) {
        // Not UTF-8: a file written by a Windows program in its ANSI code page. Every byte decodes,
        // so even a binary file reads as whatever keys it happens to contain.
        QStringDecoder ansi("windows-1252");
        content.text = ansi.isValid() ? QString(ansi.decode(bytes)) : QString::fromLatin1(bytes);
        content.utf8Bom = false;
    }
    return content;
}

// One line of the file as indexes into its text: [start, stop) is the line, [stop, end) its break.
struct Line
{
    qsizetype start;
    qsizetype stop;
    qsizetype end;
};

std::vector<Line> splitLines(const QString& text)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype stop = start;
        while (stop < text.size() && text[stop] != u'\n' && text[stop] != u'\r')
            ++stop;
        qsizetype end = stop;
        if (end < text.size())
            end += (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1;
        lines.push_back({start, stop, end});
        start = end;
    }
    return lines;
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

Location locate(const QString& text, const std::vector<Line>& lines, QStringView section, QStringView key)
{
    const auto lineText = [&](qsizetype i) {
        return QStringView(text).sliced(lines[i].start, lines[i].stop - lines[i].start);
    };
    const auto count = qsizetype(lines.size());
    Location at;
    for (qsizetype i = 0; i < count && at.section < 0; ++i) {
        const auto name = sectionOf(lineText(i));
        if (name && sameName(*name, section))
            at.section = i;
    }
    if (at.section < 0)
        return at;
    at.lastFilled = at.section;
    for (qsizetype i = at.section + 1; i < count && !sectionOf(lineText(i)); ++i) {
        if (trimmed(lineText(i)).isEmpty())
            continue;
        at.lastFilled = i;
        if (at.key < 0 && sameName(entryOf(lineText(i)).name, key))
            at.key = i;
    }
    return at;
}

// New lines follow the file's own line break (CRLF stays CRLF).
QString lineBreakOf(const QString& text, const std::vector<Line>& lines)
{
    if (!lines.empty() && lines.front().end > lines.front().stop)
        return text.sliced(lines.front().stop, lines.front().end - lines.front().stop);
    return QStringLiteral("\n");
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

} // namespace

QString readProfileString(const QString& file, const QString& section, const QString& key)
{
    const auto content = readContent(file);
    if (!content)
        return {};
    const auto lines = splitLines(content->text);
    const Location at = locate(content->text, lines, trimmed(section), trimmed(key));
    if (at.key < 0)
        return {};
    const Line& line = lines[at.key];
    const QStringView text = QStringView(content->text).sliced(line.start, line.stop - line.start);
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
    QString& text = content.text;
    const auto lines = splitLines(text);
    const QString lineBreak = lineBreakOf(text, lines);
    const Location at = locate(text, lines, sectionName, keyName);

    if (at.key >= 0) {
        const Line& line = lines[at.key];
        const QStringView lineText = QStringView(text).sliced(line.start, line.stop - line.start);
        const Entry entry = entryOf(lineText);
        if (entry.valueStart >= 0) {
            text.replace(line.start + entry.valueStart, lineText.size() - entry.valueStart, value);
        } else {
            // A bare key name: keep it as written and give it its value.
            const qsizetype nameEnd = entry.name.data() - lineText.data() + entry.name.size();
            text.replace(line.start + nameEnd, lineText.size() - nameEnd, u'=' + value);
        }
    } else {
        const QString keyLine = keyName.toString() + u'=' + value + lineBreak;
        if (at.section >= 0) {
            const Line& after = lines[at.lastFilled];
            const QString before = after.end == after.stop ? lineBreak : QString();
            text.insert(after.end, before + keyLine);
        } else {
            if (!lines.empty() && lines.back().end == lines.back().stop)
                text += lineBreak;
            text += u'[' + sectionName.toString() + u']' + lineBreak + keyLine;
        }
    }

    QByteArray bytes = text.toUtf8();
    if (content.utf8Bom)
        bytes.prepend("\xEF\xBB\xBF");
    return saveAtomically(file, bytes);
}

} // namespace platform::ini
