#pragma once

#include <QHash>
#include <QRawFont>
#include <QSet>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace platform::report {

class PdfObjects;

// Thrown for a font this writer cannot embed: one without TrueType outlines (PostScript Type 1
// and CFF faces). Such a document is written by Qt's PDF engine instead, which converts outlines.
struct UnembeddableFont
{
    QString family;
};

// One font file as a PDF document embeds it: a Type0 font of 2-byte glyph ids (Identity-H) over
// a TrueType CID font, its widths, its descriptor, its outlines cut down to the glyphs used and
// the map from glyphs back to the characters they were shaped from, so that the text can be
// copied and searched.
class PdfFont
{
public:
    PdfFont(const QRawFont& font, int number);

    const std::string& resourceName() const { return m_resourceName; }
    // How far a glyph moves the pen, in thousandths of the font's size, as the written widths say.
    double advance(quint32 glyph) const;
    void use(quint32 glyph);
    // Maps the glyphs this font gives the text's characters back to them.
    void noteCharacters(const QString& text);
    // Writes the font's objects; gives the number of the font's own object.
    int write(PdfObjects& objects) const;

private:
    struct Metrics
    {
        int unitsPerEm = 1000;
        std::vector<double> advances; // thousandths of the size, by glyph
        double bbox[4] = {0, 0, 0, 0};
        double ascent = 0;
        double descent = 0;
        double capHeight = 0;
        double italicAngle = 0;
    };
    static Metrics metricsOf(const QRawFont& font);
    void noteCharacter(char32_t character, const QChar* units, int count);
    void mapUnreachedGlyphs(std::vector<char32_t>& unicode) const;
    std::string widths() const;
    std::string toUnicode(const std::vector<char32_t>& unicode) const;
    std::string postScriptName() const;

    QRawFont m_font;
    std::string m_resourceName;
    std::string m_subsetTag;
    Metrics m_metrics;
    std::vector<bool> m_used;
    std::vector<char32_t> m_unicode; // by glyph, 0 when none known yet
    std::vector<bool> m_seen; // characters of the Basic Multilingual Plane looked up
    QSet<char32_t> m_seenBeyond;
};

// The fonts of one document, each font file once, whatever size its glyph runs are drawn at.
class PdfFonts
{
public:
    // Throws UnembeddableFont for a font without TrueType outlines.
    PdfFont& fontOf(const QRawFont& font);
    // Writes every font used; gives the entries of the resources' /Font dictionary.
    std::string write(PdfObjects& objects) const;

private:
    std::vector<std::unique_ptr<PdfFont>> m_fonts;
    QHash<QString, PdfFont*> m_byFile;
    QHash<QRawFont, PdfFont*> m_byRawFont;
};

} // namespace platform::report
