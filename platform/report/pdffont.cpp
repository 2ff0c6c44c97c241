/*
 * Collects what the pages use of each font and embeds it as a composite PDF font.
 * PdfFonts::fontOf() gives one PdfFont per font file, whatever the size. While pages are drawn,
 * use() marks glyphs and noteCharacters() records which character each glyph stands for.
 * PdfFonts::write() must come after the last page: it has each PdfFont write its subset outlines,
 * widths and Unicode map, and returns the resource entries. Glyph numbers serve as character codes
 * throughout, so content stream, widths and map all speak of the same numbers.
 */
#include "pdffont.h"

#include "fonttables.h"
#include "pdfcontent.h"
#include "pdfobjects.h"
#include "truetypesubset.h"

#include <QList>

#include <algorithm>
#include <cstdio>

namespace platform::report {

namespace {

using fonttables::s16;
using fonttables::u16;

std::string reference(int id)
{
    return std::to_string(id) + " 0 R";
}

void appendHex16(std::string& text, quint32 value)
{
    // Four digits and the terminating null; the mask keeps the value within them.
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04X", value & 0xFFFF);
    text.append(digits, 4);
}

void appendUtf16Hex(std::string& text, char32_t character)
{
    // Beyond 16 bits a character is written as a surrogate pair: U+1F600 leaves the offset 0xF600,
    // whose upper bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
    if (character >= 0x10000) {
        const char32_t offset = character - 0x10000;
        appendHex16(text, 0xD800 + (offset >> 10));
        appendHex16(text, 0xDC00 + (offset & 0x3FF));
    } else {
        appendHex16(text, character);
    }
}

// A name token: PDF names leave out blanks and delimiters.
std::string nameToken(const QString& text)
{
    std::string name;
    for (const QChar c : text) {
        if (c.unicode() > 32 && c.unicode() < 127 && !QStringLiteral("()<>[]{}/%#").contains(c))
            name += char(c.unicode());
    }
    // A name made up wholly of other characters, such as a Chinese one, would come out empty,
    // which is no usable font name.
    return name.empty() ? std::string("Font") : name;
}

} // namespace

// The tables of used glyphs and of characters take their size from m_metrics, so it must be
// declared before them in the class. m_seen has one flag for each possible 16-bit unit.
PdfFont::PdfFont(const QRawFont& font, int number)
    : m_font(font)
    , m_resourceName(QStringLiteral("F%1").arg(number).toStdString())
    , m_metrics(metricsOf(font))
    , m_used(m_metrics.advances.size(), false)
    , m_unicode(m_metrics.advances.size(), 0)
    , m_seen(0x10000, false)
{
    // A subset is named with six capitals of its own before the font's name.
    unsigned value = unsigned(number) * 2654435761u;
    // The multiplication wraps around in unsigned arithmetic and spreads neighbouring font numbers
    // apart: font 1 gets a tag starting with D, font 2 one starting with K.
    for (int i = 0; i < 6; ++i) {
        m_subsetTag += char('A' + value % 26);
        value /= 26;
    }
}

// Reads the font's own tables at their fixed offsets and converts design units to thousandths of
// the font size, the unit of PDF font metrics. With 2048 units to the em, an advance of 1139
// becomes 556.15 and is kept as 556.
PdfFont::Metrics PdfFont::metricsOf(const QRawFont& font)
{
    Metrics metrics;
    const QByteArray head = font.fontTable("head");
    const QByteArray hhea = font.fontTable("hhea");
    const QByteArray hmtx = font.fontTable("hmtx");
    const QByteArray maxp = font.fontTable("maxp");
    const QByteArray os2 = font.fontTable("OS/2");
    const QByteArray post = font.fontTable("post");
    // The lower limit of 16 also keeps the division below from dividing by zero.
    metrics.unitsPerEm = std::max<int>(u16(head, 18), 16);
    const double scale = 1000.0 / metrics.unitsPerEm;
    for (int i = 0; i < 4; ++i)
        metrics.bbox[i] = s16(head, 36 + 2 * i) * scale;
    metrics.ascent = s16(hhea, 4) * scale;
    metrics.descent = s16(hhea, 6) * scale;
    // Only version 2 and later of this table hold the capital height, in bytes 88 and 89;
    // otherwise the ascent stands in for it.
    metrics.capHeight = os2.size() >= 90 && u16(os2, 0) >= 2 ? s16(os2, 88) * scale : metrics.ascent;
    if (post.size() >= 8)
        metrics.italicAngle = s16(post, 4) + u16(post, 6) / 65536.0;
    const int glyphs = u16(maxp, 4);
    const int longMetrics = std::max<int>(u16(hhea, 34), 1);
    metrics.advances.resize(size_t(glyphs));
    double last = 0;
    for (int glyph = 0; glyph < glyphs; ++glyph) {
        // Only the first longMetrics glyphs have an entry with an advance, four bytes each. The
        // glyphs after them repeat the last advance, as in fixed-width fonts that store a single
        // one.
        if (glyph < longMetrics)
            last = u16(hmtx, qsizetype(glyph) * 4) * scale;
        // Whole thousandths, as the widths are written (and as text extraction has always read
        // them), so that the pen moves where the viewer moves it.
        metrics.advances[size_t(glyph)] = std::round(last);
    }
    return metrics;
}

// Already rounded like the widths in the file. A glyph number the font does not have advances by
// 0.
double PdfFont::advance(quint32 glyph) const
{
    return glyph < m_metrics.advances.size() ? m_metrics.advances[glyph] : 0;
}

// A glyph drawn without being marked here would lack its width and Unicode entry in the file, and
// the subset is made from the same marks.
void PdfFont::use(quint32 glyph)
{
    if (glyph < m_used.size())
        m_used[glyph] = true;
}

// Called for text after text, so the seen flags spare a font lookup for characters already
// handled. A surrogate pair is looked up as one character and its second half skipped; a lone
// surrogate is treated as a unit of its own.
void PdfFont::noteCharacters(const QString& text)
{
    const QChar* units = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = units[i];
        if (c.isHighSurrogate() && i + 1 < size && units[i + 1].isLowSurrogate()) {
            noteCharacter(QChar::surrogateToUcs4(c, units[i + 1]), units + i, 2);
            ++i;
        } else if (!m_seen[c.unicode()]) {
            noteCharacter(c.unicode(), units + i, 1);
        }
    }
}

void PdfFont::noteCharacter(char32_t character, const QChar* units, int count)
{
    // Marked before the lookup, so that a character the font lacks is not looked up again either.
    if (character < 0x10000) {
        m_seen[character] = true;
    } else {
        if (m_seenBeyond.contains(character))
            return;
        m_seenBeyond.insert(character);
    }
    quint32 glyph = 0;
    int glyphCount = 1;
    // Glyph 0 is the font's missing-glyph shape and stands for no character.
    if (!m_font.glyphIndexesForChars(units, count, &glyph, &glyphCount) || glyph == 0 || glyph >= m_unicode.size())
        return;
    // Of the characters one glyph stands for, the lowest is the one it gives back.
    char32_t& mapped = m_unicode[glyph];
    // The order of the texts does not matter: if U+0020 and U+00A0 share a glyph, it maps to
    // U+0020 whichever came first.
    if (mapped == 0 || character < mapped)
        mapped = character;
}

void PdfFont::mapUnreachedGlyphs(std::vector<char32_t>& unicode) const
{
    // Glyphs no character of the texts reached (ligatures): the font's own map, in reverse.
    bool unreached = false;
    // Looks for a gap first, because the reverse map below asks the font for nearly all 16-bit
    // characters.
    for (size_t glyph = 1; glyph < m_used.size() && !unreached; ++glyph)
        unreached = m_used[glyph] && unicode[glyph] == 0;
    if (!unreached)
        return;
    QList<QChar> characters;
    for (char32_t c = 0x20; c < 0x10000; ++c) {
        // Surrogates are left out, so each remaining character is one unit and the glyph at index
        // i belongs to the character at index i.
        if (!QChar::isSurrogate(c))
            characters.append(QChar(char16_t(c)));
    }
    QList<quint32> glyphs = m_font.glyphIndexesForString(QString(characters.constData(), characters.size()));
    for (qsizetype i = 0; i < glyphs.size() && i < characters.size(); ++i) {
        const quint32 glyph = glyphs.at(i);
        // Characters run upward and only empty places are filled, so the lowest character wins and
        // what the texts recorded stays.
        if (glyph > 0 && glyph < unicode.size() && m_used[glyph] && unicode[glyph] == 0)
            unicode[glyph] = characters.at(i).unicode();
    }
}

// Groups consecutive used glyphs under the number of the first. Glyphs 3, 4 and 9 with widths 556,
// 556 and 278 give [3 [556 556 ] 9 [278 ] ].
std::string PdfFont::widths() const
{
    std::string text = "[";
    size_t glyph = 0;
    while (glyph < m_used.size()) {
        if (!m_used[glyph]) {
            ++glyph;
            continue;
        }
        text += std::to_string(glyph);
        text += " [";
        while (glyph < m_used.size() && m_used[glyph]) {
            appendPdfNumber(text, m_metrics.advances[glyph]);
            text += ' ';
            ++glyph;
        }
        text += "] ";
    }
    text += ']';
    return text;
}

// Lets a viewer copy and search the text, which holds only glyph numbers. If glyph 0x24 stands for
// the letter A, its line is <0024> <0041>. Used glyphs without a known character are left out.
std::string PdfFont::toUnicode(const std::vector<char32_t>& unicode) const
{
    std::string text = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<size_t> mapped;
    for (size_t glyph = 0; glyph < m_used.size(); ++glyph) {
        if (m_used[glyph] && unicode[glyph] != 0)
            mapped.push_back(glyph);
    }
    // At most 100 entries to a block.
    for (size_t start = 0; start < mapped.size(); start += 100) {
        const size_t end = std::min(mapped.size(), start + 100);
        text += std::to_string(end - start) + " beginbfchar\n";
        for (size_t i = start; i < end; ++i) {
            text += '<';
            appendHex16(text, quint32(mapped[i]));
            text += "> <";
            appendUtf16Hex(text, unicode[mapped[i]]);
            text += ">\n";
        }
        text += "endbfchar\n";
    }
    text += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return text;
}

std::string PdfFont::postScriptName() const
{
    // The name table's PostScript name (name 6), Windows (UTF-16) or Macintosh (Roman) records.
    const QByteArray table = m_font.fontTable("name");
    const int count = u16(table, 2);
    const int strings = u16(table, 4);
    for (int i = 0; i < count; ++i) {
        // Records of 12 bytes follow a 6-byte header; the string offset in each counts from the
        // start of the string storage.
        const qsizetype record = 6 + qsizetype(i) * 12;
        if (u16(table, record + 6) != 6)
            continue;
        const int platform = u16(table, record);
        const int length = u16(table, record + 8);
        const qsizetype at = strings + u16(table, record + 10);
        // A record whose string would run past the table is passed over, and a later one may still
        // give the name.
        if (at + length > table.size())
            continue;
        QString name;
        if (platform == 3 || platform == 0) {
            for (int k = 0; k + 1 < length; k += 2)
                name += QChar(char16_t(u16(table, at + k)));
        } else if (platform == 1) {
            name = QString::fromLatin1(table.constData() + at, length);
        }
        if (!name.isEmpty())
            return nameToken(name);
    }
    return nameToken(m_font.familyName() + u'-' + m_font.styleName());
}

// Writes the five objects of one font and returns the number of the top one, which the page
// resources name. All numbers are reserved first, so the objects can refer to each other in
// whatever order they are written.
int PdfFont::write(PdfObjects& objects) const
{
    const int type0 = objects.reserve();
    const int cidFont = objects.reserve();
    const int descriptor = objects.reserve();
    const int fontFile = objects.reserve();
    const int cmap = objects.reserve();
    const std::string baseFont = "/" + m_subsetTag + "+" + postScriptName();

    // The identity maps below take codes in the pages as glyph numbers, so the subset has to keep
    // the numbers of the full font. Length1 is the size before compression.
    const QByteArray outlines = trueTypeSubset(m_font, m_used);
    objects.writeCompressedStream(fontFile, " /Length1 " + std::to_string(outlines.size()),
                                  std::string_view(outlines.constData(), size_t(outlines.size())));

    // A copy, since this method is const and the reverse lookup fills in further characters.
    std::vector<char32_t> unicode = m_unicode;
    mapUnreachedGlyphs(unicode);
    objects.writeCompressedStream(cmap, {}, toUnicode(unicode));

    const bool italic = m_metrics.italicAngle != 0 || m_font.style() != QFont::StyleNormal;
    // Flag 4 marks a symbolic font, one with its own glyph coding; 68 adds 64 for italic.
    std::string text = "<< /Type /FontDescriptor /FontName " + baseFont + " /Flags " + std::to_string(italic ? 68 : 4)
        + " /FontBBox [";
    for (const double side : m_metrics.bbox) {
        appendPdfNumber(text, side, 0);
        text += ' ';
    }
    text += "] /ItalicAngle ";
    appendPdfNumber(text, m_metrics.italicAngle);
    text += " /Ascent ";
    appendPdfNumber(text, m_metrics.ascent, 0);
    text += " /Descent ";
    appendPdfNumber(text, m_metrics.descent, 0);
    text += " /CapHeight ";
    appendPdfNumber(text, m_metrics.capHeight, 0);
    // The stem width is not in the font's tables; this is the usual estimate from its weight.
    text += " /StemV " + std::to_string(m_font.weight() >= QFont::Bold ? 120 : 80);
    text += " /FontFile2 " + reference(fontFile) + " >>";
    objects.write(descriptor, text);

    text = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + baseFont
        + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
        + reference(descriptor) + " /W " + widths() + " /CIDToGIDMap /Identity >>";
    objects.write(cidFont, text);

    // Identity-H reads two bytes per code, matching the four hex digits that PdfContent::glyph()
    // writes.
    objects.write(type0,
                  "<< /Type /Font /Subtype /Type0 /BaseFont " + baseFont + " /Encoding /Identity-H /DescendantFonts ["
                      + reference(cidFont) + "] /ToUnicode " + reference(cmap) + " >>");
    return type0;
}

// Finds the embedded font in two steps: by raw font, which is quick for repeated use, then by font
// file, so that 10 and 12 point text share one PdfFont. The reference stays valid as more fonts
// are added, because m_fonts holds pointers.
PdfFont& PdfFonts::fontOf(const QRawFont& font)
{
    const auto known = m_byRawFont.constFind(font);
    if (known != m_byRawFont.cend())
        return *known.value();
    // Sizes of one font file are one embedded font: the file is told by its names and checksum.
    const QByteArray head = font.fontTable("head");
    const QString file
        = font.familyName() + u'\n' + font.styleName() + u'\n' + QString::fromLatin1(head.mid(8, 4).toHex());
    PdfFont*& embedded = m_byFile[file];
    if (!embedded) {
        // Without a glyf table there are no TrueType outlines to embed. The empty entry made by
        // the lookup above is taken out before the exception leaves for exportPdf().
        if (font.fontTable("glyf").isEmpty()) {
            m_byFile.remove(file);
            throw UnembeddableFont {font.familyName()};
        }
        m_fonts.push_back(std::make_unique<PdfFont>(font, int(m_fonts.size()) + 1));
        embedded = m_fonts.back().get();
    }
    m_byRawFont.insert(font, embedded);
    return *embedded;
}

// Each font's objects are written as its entry is built, such as "/F1 12 0 R " when its top object
// has number 12.
std::string PdfFonts::write(PdfObjects& objects) const
{
    std::string entries;
    for (const auto& font : m_fonts)
        entries += "/" + font->resourceName() + " " + reference(font->write(objects)) + " ";
    return entries;
}

} // namespace platform::report
