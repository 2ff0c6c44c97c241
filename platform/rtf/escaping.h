#pragma once

#include "platform/rtf/codepages.h"
#include "platform/rtf/symbolfonts.h"

#include <QByteArray>
#include <QStringView>

#include <functional>

namespace platform::rtf::detail {

// Text as RTF: ASCII as itself, the RTF special characters escaped, everything else as \uN with
// '?' for readers without Unicode. Characters the document uses as markers are left out. Where the
// text stands in a font that follows the document's code page (`westernText`: the writer declares
// Windows-1252), the characters that code page has go as its byte (\'e1), as word processors write
// them.
void appendEscaped(QByteArray& out, QStringView text, bool westernText = false);
// The same for text in a font of the code page `codePage` (a Cyrillic font's 1251): the characters it has go as its
// bytes, others as \uN. A code page of 0: all as \uN; a symbol font's (symbolfonts.h): appendSymbolEscaped.
void appendEscaped(QByteArray& out, QStringView text, int codePage, CodePageEncoder& encoder);
// Text in a symbol font: what the font has as the bytes it was read from, in the form its run was
// written in; anything else as \uN, never lost. In a run of bytes, that goes in a group of the font
// numbered `plainFont()` where it gives one (a letter typed there, which a reader would otherwise
// take for the glyph of its code).
void appendSymbolEscaped(QByteArray& out, QStringView text, int codePage, SymbolForm form,
                         const std::function<int()>& plainFont = {});

} // namespace platform::rtf::detail
