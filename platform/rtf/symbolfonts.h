#pragma once

#include <QByteArrayView>
#include <QString>
#include <QTextFormat>

#include <optional>

// Text in symbol fonts (\fcharset2): their bytes are glyph numbers, not letters of a code page.
namespace platform::rtf::detail {

// The code pages the reader and the writer give text in a symbol font: the Symbol font, whose
// glyphs are known letters, and any other symbol font (Wingdings, Webdings…), whose glyphs are held
// as the private-use character U+F000 + byte, as office suites read them.
inline constexpr int SymbolFontGlyphs = -1;
inline constexpr int PrivateUseGlyphs = -2;

bool isSymbolCodePage(int codePage);
// The code page of text in the symbol font `family`.
int symbolCodePage(const QString& family);

// The character held for a byte of a symbol font, and the byte a character stands for there
// (none for a character the font lacks). Every byte reads as a character of its own, which goes
// back as that byte; a private-use U+F0xx goes back as its byte in any symbol font.
char16_t symbolCharacter(int codePage, unsigned char byte);
std::optional<unsigned char> symbolByte(int codePage, char16_t character);
QString symbolText(int codePage, QByteArrayView bytes);

// How a run's text in a symbol font was written: as the bytes (the default), or as \uN: the
// character itself (\u177\'b1, as office suites write a letter typed in such a font), or its
// private-use form (\u61617\'b1). A character the font has goes back in the form its run was read
// in; so readers that take the byte and those that take \uN find the same character in the copy.
enum class SymbolForm { Bytes, Unicode, PrivateUse };
inline constexpr int SymbolFormProperty = QTextFormat::UserProperty + 0x53A0;

} // namespace platform::rtf::detail
