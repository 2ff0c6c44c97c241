#pragma once

#include <QByteArray>

#include <vector>

class QRawFont;

namespace platform::report {

// A TrueType font cut down to the glyphs a document uses, for embedding: glyph ids stay as they
// are, the outlines of glyphs not used (nor part of a used composite glyph) are emptied, and only
// the tables a PDF viewer draws with are kept (head, hhea, maxp, hmtx, loca, glyf, cvt, fpgm, prep).
// Empty when the font has no TrueType outlines (no glyf table).
QByteArray trueTypeSubset(const QRawFont& font, const std::vector<bool>& usedGlyphs);

} // namespace platform::report
