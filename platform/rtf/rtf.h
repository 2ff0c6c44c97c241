#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Rich Text Format for QTextDocument: what word processors write is read as far as the editor can
// show it (fonts, sizes, bold/italic/underline/strike, colours, alignment, indents, spacing,
// bullets, Unicode in any code page); the rest (pictures, headers, styles, tables' layout) is passed
// over without losing the text. What the writer produces opens in other word processors.
namespace platform::rtf {

// True when the bytes start with an RTF header ("{\rtf"), after an optional UTF-8 byte-order mark
// and blanks.
bool looksLikeRtf(const QByteArray& data);

// Replaces the content of `doc` with `data`: RTF when it looks like RTF, otherwise plain text
// (UTF-8, or Windows-1252 when it is not valid UTF-8). Damaged RTF (truncated, unbalanced braces,
// nesting beyond what is kept) still loads everything that could be recovered; the result is then
// false and `error` says what was wrong. Returns false without touching anything when `doc` is null.
bool read(const QByteArray& data, QTextDocument* doc, QString* error = nullptr);

// The whole document as RTF (Windows-1252 header, every other character as \uN).
QByteArray write(const QTextDocument& doc);

} // namespace platform::rtf
