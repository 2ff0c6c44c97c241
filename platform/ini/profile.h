#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace platform::ini {

namespace detail {
struct Content;
} // namespace detail

// Windows profile-file semantics for a small settings file: sections and keys match without
// regard to case, the first match wins, a missing file, section or key reads as empty text, and a
// value comes back cut to its first 254 characters. A file that starts with a byte-order mark is
// UTF-8, UTF-16 LE or UTF-16 BE throughout; without one, each line is read as UTF-8 when it is
// valid UTF-8 and as Windows-1252 otherwise.
QString readProfileString(const QString& file, const QString& section, const QString& key);

// Creates the file, the section or the key when missing and replaces the value otherwise,
// keeping every other line byte for byte. The file is written whole and atomically; the lines
// written are in the file's encoding (UTF-8 when it has no byte-order mark).
// Returns false when the file could not be written (the old file is then unchanged).
bool writeProfileString(const QString& file, const QString& section, const QString& key, const QString& value);

// One line of a profile file, as readProfileString sees it.
struct ProfileLine
{
    enum class Kind {
        Blank,
        // Begins with ";": no key the program looks for can match it.
        Comment,
        Section,
        // A key name, "=" and a value.
        Key,
        // Anything else: text with no "=", a "=" with no name, a character that no text file holds.
        Other,
    };

    Kind kind = Kind::Other;
    // Counted from 1.
    int number = 0;
    // The line's text, as decoded.
    QString text;
    // Section: its name. Key: the name of the section it stands in (empty before the first one).
    QString section;
    // Key: its name and its whole value (not cut to the reader's length).
    QString key;
    QString value;
};

// The lines of a profile file's bytes, in the encodings readProfileString accepts. A line holding a
// NUL or another control character (the tab aside) is Other: it is no line of a text file.
QList<ProfileLine> parseProfile(const QByteArray& bytes);

// The largest settings file read: a file that passes it is no settings file of this program.
inline constexpr qint64 MaxProfileBytes = 64 * 1024;

// A profile file read once: its keys answered from memory as readProfileString answers them.
class ProfileSnapshot
{
public:
    // No file: every key reads as empty text.
    ProfileSnapshot();
    explicit ProfileSnapshot(const QByteArray& bytes);
    QString value(const QString& section, const QString& key) const;

private:
    std::shared_ptr<const detail::Content> m_content;
};

// A settings file as read from outside: whole, bounded, never waiting on what is not a regular file.
struct ProfileRead
{
    enum class Problem {
        None,
        Missing,
        // A folder, a named pipe, a device or a socket: not opened for reading.
        NotRegularFile,
        TooLarge,
        Unreadable,
        // Holds a NUL or another control character (the tab aside): a binary file, no text.
        NotText,
    };
    Problem problem = Problem::None;
    // Read from the file when problem is None, else empty.
    ProfileSnapshot snapshot;
    // What is wrong with the file, in the system's words, for the problems other than Missing.
    QString detail;
};

// Reads file once, at most maxBytes: a file that cannot be read as a settings file reads as
// empty and says why.
ProfileRead readProfileFile(const QString& file, qint64 maxBytes = MaxProfileBytes);

} // namespace platform::ini
