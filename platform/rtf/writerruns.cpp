#include "platform/rtf/codepages.h"
#include "platform/rtf/effects.h"
#include "platform/rtf/escaping.h"
#include "platform/rtf/keptwords.h"
#include "platform/rtf/lexer.h"
#include "platform/rtf/notes.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/readerparts.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/styles.h"
#include "platform/rtf/writer.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <cmath>

namespace platform::rtf::detail {

namespace {

// What either of two styles turns on.
CharProps eitherGives(CharProps a, const CharProps& b)
{
    a.bold = a.bold || b.bold;
    a.italic = a.italic || b.italic;
    if (a.underline == NoUnderline)
        a.underline = b.underline;
    if (!a.strike) {
        a.strike = b.strike;
        a.doubleStrike = b.doubleStrike;
    }
    if (a.capitals == QFont::MixedCase)
        a.capitals = b.capitals;
    if (a.letterSpacing == 0)
        a.letterSpacing = b.letterSpacing;
    a.kerning = a.kerning || b.kerning;
    if (!a.foreground)
        a.foreground = b.foreground;
    if (!a.background) {
        a.background = b.background;
        a.backgroundWord = b.backgroundWord;
    }
    if (a.vertical == QTextCharFormat::AlignNormal)
        a.vertical = b.vertical;
    return a;
}

// A run's background word with the number of its colour.
void appendBackground(QByteArray& out, BackgroundWord word, int color)
{
    appendWord(out, BackgroundWords[word]);
    out.append(QByteArray::number(color));
}

// Whether a kept group is a note ({\footnote ...}).
bool isNote(const KeptGroup& group)
{
    return groupOpensWith(group.rtf, "footnote");
}

// The part of the kept groups `part` names.
QList<KeptGroup> keptPart(const QVariant& groups, KeptPart part)
{
    QList<KeptGroup> kept = groupsOf(groups);
    if (part == KeptPart::All)
        return kept;
    const auto lastNote = std::find_if(kept.crbegin(), kept.crend(), isNote);
    const qsizetype throughLastNote = kept.crend() - lastNote;
    return part == KeptPart::ThroughLastNote ? kept.first(throughLastNote) : kept.sliced(throughLastNote);
}

} // namespace

bool Writer::hasGroupsToWrite(const QVariant& groups, KeptPart part) const
{
    const QList<KeptGroup> kept = keptPart(groups, part);
    return std::any_of(kept.cbegin(), kept.cend(),
                       [this](const KeptGroup& group) { return !m_groupsWritten.contains(group.id); });
}

void Writer::writeGroups(const QVariant& groups, KeptPart part)
{
    for (const KeptGroup& group : keptPart(groups, part)) {
        if (m_groupsWritten.contains(group.id))
            continue;
        m_groupsWritten.insert(group.id);
        m_body.append(m_bookmarks.toWrite(group.rtf));
    }
}

bool Writer::fieldsDiffer(const QTextCharFormat& format) const
{
    const std::vector<OpenField> chain = fieldChainOf(format.property(FieldChainProperty));
    return !std::equal(chain.cbegin(), chain.cend(), m_openFields.cbegin(), m_openFields.cend(),
                       [](const OpenField& field, int open) { return field.id == open; });
}

// Closes the fields that the run does not stand in and opens those it stands in that are not open.
std::size_t Writer::fieldsInCommon(const QTextCharFormat& format) const
{
    const std::vector<OpenField> chain = fieldChainOf(format.property(FieldChainProperty));
    std::size_t common = 0;
    while (common < chain.size() && common < m_openFields.size() && chain[common].id == m_openFields[common])
        ++common;
    return common;
}

// Whether a field opened states words of its own that its result's text takes.
bool Writer::openFieldsOf(const QTextCharFormat& format)
{
    const std::vector<OpenField> chain = fieldChainOf(format.property(FieldChainProperty));
    const std::size_t common = fieldsInCommon(format);
    closeFields(common);
    bool statesWords = false;
    for (std::size_t i = common; i < chain.size(); ++i) {
        m_body.append(chain[i].opening);
        m_openFields.push_back(chain[i].id);
        statesWords = statesWords || chain[i].statesWords;
    }
    return statesWords;
}

// A field that closes in a paragraph it did not open in takes with its groups the paragraph's
// properties written inside them: they are stated again.
void Writer::closeFields(std::size_t keep)
{
    const bool paragraphInside = keep < m_paragraphFields && keep < m_openFields.size();
    while (m_openFields.size() > keep) {
        m_body.append("}}"); // the result's group, then the field's
        m_openFields.pop_back();
    }
    if (paragraphInside) {
        m_body.append(m_paragraphProps);
        m_paragraphFields = m_openFields.size();
    }
}

// How many of the open fields the next paragraph's first run stands in, when it follows in the same
// frame.
std::size_t Writer::fieldsGoingOn(const QTextBlock& block) const
{
    const QTextBlock next = block.next();
    if (m_openFields.empty() || !next.isValid() || next.begin().atEnd()
        || QTextCursor(next).currentFrame() != QTextCursor(block).currentFrame())
        return 0;
    return fieldsInCommon(next.begin().fragment().charFormat());
}

int Writer::colorIndex(const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush)
        return 0;
    const QRgb rgb = brush.color().rgb();
    const auto found = m_colorIndex.constFind(rgb);
    if (found != m_colorIndex.cend())
        return *found;
    m_colors.push_back(QColor::fromRgb(rgb));
    const int index = int(m_colors.size()); // 0 is the automatic colour
    m_colorIndex.insert(rgb, index);
    return index;
}

// The same for a fragment, found once for each of the document's formats.
CharProps Writer::props(const QTextFragment& fragment)
{
    const int index = fragment.charFormatIndex();
    auto found = m_propsOfFormat.constFind(index);
    if (found == m_propsOfFormat.cend())
        found = m_propsOfFormat.insert(index, props(fragment.charFormat()));
    return *found;
}

CharProps Writer::props(const QTextCharFormat& format)
{
    const QFont font = format.font().resolve(m_doc.defaultFont());
    CharProps p;
    // A run goes back in the entry it was read in while it shows that entry's font.
    const auto read = format.hasProperty(FontNumberProperty)
        ? m_keptFamilies.constFind(format.intProperty(FontNumberProperty))
        : m_keptFamilies.cend();
    p.font = read != m_keptFamilies.cend() && *read == font.family() ? read.key() : fontIndex(font.family());
    double points = font.pointSizeF();
    if (points <= 0 && font.pixelSize() > 0)
        points = font.pixelSize() * 72.0 / 96.0;
    if (points > 0)
        p.halfPoints = int(std::lround(std::clamp(points * 2, 1.0, double(MaxHalfPoints))));
    p.bold = format.fontWeight() > QFont::Medium;
    p.italic = format.fontItalic();
    p.underline = underlineWordOf(format);
    p.strike = format.fontStrikeOut();
    p.doubleStrike = p.strike && format.boolProperty(DoubleStrikeProperty);
    p.capitals = format.fontCapitalization();
    p.letterSpacing = letterSpacingTwips(format);
    p.kept = format.stringProperty(KeptCharacterWordsProperty).toLatin1();
    if (format.hasProperty(CharacterStyleProperty))
        p.characterStyle = format.intProperty(CharacterStyleProperty);
    p.kerning = format.hasProperty(QTextFormat::FontKerning) && format.fontKerning();
    p.foreground = colorIndex(format.foreground());
    p.background = colorIndex(format.background());
    if (p.background)
        p.backgroundWord = backgroundWordOf(format);
    const QTextCharFormat::VerticalAlignment vertical = format.verticalAlignment();
    if (vertical == QTextCharFormat::AlignSuperScript || vertical == QTextCharFormat::AlignSubScript)
        p.vertical = vertical;
    return p;
}

// The code page of text in the font numbered `font`: the document's, which the writer declares as
// Windows-1252, for a font that follows it; else the font's own (its \cpg, or its character set's).
int Writer::textCodePage(int font) const
{
    const auto found
        = std::find_if(m_fonts.cbegin(), m_fonts.cend(), [font](const FontDef& def) { return def.number == font; });
    if (found == m_fonts.cend())
        return 0;
    if (found->charset == SymbolCharset && found->codePage <= 0)
        return symbolCodePage(found->family);
    // A font written afresh: Unicode where its letters are not the document's.
    if (found->asRead.isEmpty())
        return codePageOfCharset(found->charset) == 0 ? WesternCodePage : 0;
    if (found->codePage > 0)
        return found->codePage;
    const int own = codePageOfCharset(found->charset);
    return own > 0 ? own : WesternCodePage;
}

// A note's mark goes back as the mark, which word processors number themselves. A wrapped
// picture that stood inside the text goes back there.
void Writer::appendRunText(const QTextFragment& fragment, const QTextCharFormat& format, int start, int codePage)
{
    if (format.boolProperty(NoteMarkProperty)) {
        m_body.append("\\chftn ");
        return;
    }
    const QString text = fragment.text();
    const auto symbolForm = SymbolForm(format.intProperty(SymbolFormProperty));
    const auto append = [&](QStringView part) {
        if (isSymbolCodePage(codePage))
            appendSymbolEscaped(m_body, part, codePage, symbolForm, [this] { return plainTextFont(); });
        else
            appendEscaped(m_body, part, codePage, m_encoder);
    };
    qsizetype written = 0;
    while (!m_wrappedPictures.empty() && m_wrappedPictures.front().anchor < start + text.size()) {
        const qsizetype at = std::clamp<qsizetype>(m_wrappedPictures.front().anchor - start, written, text.size());
        append(QStringView(text).sliced(written, at - written));
        written = at;
        writeWrappedPictures(m_wrappedPictures.front().anchor);
    }
    append(QStringView(text).sliced(written));
}

// The font for what a symbol font has no glyph for: the document's default font, unless it is a
// symbol font too.
int Writer::plainTextFont()
{
    const auto found = std::find_if(m_fonts.cbegin(), m_fonts.cend(),
                                    [this](const FontDef& def) { return def.number == m_defaultFont; });
    if (found != m_fonts.cend() && found->charset != SymbolCharset)
        return m_defaultFont;
    return fontIndex(m_doc.defaultFont().family());
}

// A wrapped picture's frame stands in front of the paragraph the picture goes into: held until it
// is written. False for any other frame.
bool Writer::holdWrappedPicture(const QTextFrame& frame)
{
    if (!isWrappedPictureFrame(frame))
        return false;
    const QTextImageFormat picture = wrappedPicture(frame);
    TypedText typed = textBesideWrappedPicture(frame);
    if (picture.isValid() || !typed.text.isEmpty())
        m_wrappedPictures.push_back(
            {picture, std::move(typed), frame.frameFormat().intProperty(PictureAnchorProperty)});
    return true;
}

// The pictures held that stood up to `anchor` characters into the paragraph being written, with the
// groups read in front of each.
void Writer::writeWrappedPictures(int anchor)
{
    while (!m_wrappedPictures.empty() && m_wrappedPictures.front().anchor <= anchor) {
        const HeldPicture held = m_wrappedPictures.front();
        m_wrappedPictures.erase(m_wrappedPictures.begin());
        writeGroups(held.picture.property(GroupsBeforeProperty));
        // The words read with its run (\noproof, revision ids) round it: it stands for no text, so
        // no font is stated.
        const QByteArray kept = held.picture.stringProperty(KeptCharacterWordsProperty).toLatin1();
        if (!kept.isEmpty())
            m_body.append("{\\plain" + kept + ' ');
        m_body.append(held.picture.property(PictureGroupProperty).toByteArray());
        if (!kept.isEmpty())
            m_body.append('}');
        // Text typed into the picture's frame goes on in its paragraph, in a group of its own: it may
        // follow a paragraph's words.
        if (!held.typed.text.isEmpty()) {
            m_body.append('{');
            const CharProps typed = props(held.typed.format);
            writeCharProps(typed);
            appendEscaped(m_body, held.typed.text, textCodePage(typed.font), m_encoder);
            m_body.append('}');
        }
    }
}

// What \plain\csN alone gives a run: the words of the character style and of those it is based on.
// A style the style sheet does not define gives nothing.
CharProps Writer::characterStyleGives(int style) const
{
    CharProps p = styleGives(m_styles.characterWords(style));
    p.characterStyle = style;
    return p;
}

// What a style's words give a run that states nothing else.
CharProps Writer::styleGives(const std::vector<StyleWord>& words)
{
    CharState chr;
    for (const StyleWord& word : words)
        TextReader::applyCharacterWord(word.keyword, word.hasParameter, word.parameter, chr);
    CharProps p;
    p.halfPoints = chr.halfPoints;
    p.bold = chr.bold;
    p.italic = chr.italic;
    p.underline = chr.underline;
    p.strike = chr.strike;
    p.doubleStrike = chr.doubleStrike;
    p.capitals = capitalization(chr.caps, chr.smallCaps);
    p.letterSpacing = chr.letterSpacing;
    p.kerning = chr.kerning;
    p.foreground = chr.foreground;
    p.background = chr.background;
    p.backgroundWord = chr.backgroundWord;
    p.vertical = chr.vertical;
    return p;
}

// A run states its formatting in full after \plain, as word processors write it: they take what
// equals the paragraph's or the run's style as the style's, so that the text goes on following it.
// A run of a character style names it, and turns off only what the style turns on and the run does
// not show: a word turning off what no style gives would be formatting of the run's own, which a
// change of the style no longer reaches.
void Writer::writeCharProps(const CharProps& p)
{
    m_body.append("\\plain");
    if (p.characterStyle >= 0)
        appendNumber(m_body, "\\cs", p.characterStyle);
    appendNumber(m_body, "\\f", p.font);
    appendNumber(m_body, "\\fs", p.halfPoints);
    if (p.bold)
        m_body.append("\\b");
    if (p.italic)
        m_body.append("\\i");
    if (p.underline != NoUnderline)
        appendWord(m_body, UnderlineWords[p.underline].word);
    if (p.doubleStrike)
        m_body.append("\\striked1");
    else if (p.strike)
        m_body.append("\\strike");
    if (p.capitals == QFont::AllUppercase)
        m_body.append("\\caps");
    else if (p.capitals == QFont::SmallCaps)
        m_body.append("\\scaps");
    if (p.letterSpacing != 0) {
        // Quarter points for the readers that know no twips.
        appendNumber(m_body, "\\expnd", int(std::lround(p.letterSpacing / 5.0)));
        appendNumber(m_body, "\\expndtw", p.letterSpacing);
    }
    if (p.kerning)
        m_body.append("\\kerning1");
    // The automatic colour too where the paragraph's style names a colour: office suites take a run
    // that states none as one of a colour of its own.
    if (p.foreground || m_paragraphColourStated)
        appendNumber(m_body, "\\cf", p.foreground);
    if (p.background)
        appendBackground(m_body, p.backgroundWord, p.background);
    if (p.vertical == QTextCharFormat::AlignSuperScript)
        m_body.append("\\super");
    else if (p.vertical == QTextCharFormat::AlignSubScript)
        m_body.append("\\sub");
    // What the paragraph's style gives after \plain, and the run's character style, the run turns off
    // where it does not show it.
    CharProps given = m_paragraphStyleGives;
    if (p.characterStyle >= 0)
        given = eitherGives(characterStyleGives(p.characterStyle), given);
    writeStyleTurnedOff(given, p);
    m_body.append(p.kept);
    m_body.append(' ');
}

// The words that turn off what the style gives, `given`, and the run `p` does not show.
void Writer::writeStyleTurnedOff(const CharProps& given, const CharProps& p)
{
    if (given.bold && !p.bold)
        m_body.append("\\b0");
    if (given.italic && !p.italic)
        m_body.append("\\i0");
    if (given.underline != NoUnderline && p.underline == NoUnderline)
        m_body.append("\\ulnone");
    if (given.strike && !p.strike)
        m_body.append(given.doubleStrike ? "\\striked0" : "\\strike0");
    if (given.capitals == QFont::AllUppercase && p.capitals != QFont::AllUppercase)
        m_body.append("\\caps0");
    else if (given.capitals == QFont::SmallCaps && p.capitals != QFont::SmallCaps)
        m_body.append("\\scaps0");
    if (given.letterSpacing != 0 && p.letterSpacing == 0)
        m_body.append("\\expnd0\\expndtw0");
    if (given.kerning && !p.kerning)
        m_body.append("\\kerning0");
    if (given.foreground && !p.foreground && !m_paragraphColourStated) // else stated already
        m_body.append("\\cf0");
    if (given.background && !p.background)
        appendBackground(m_body, given.backgroundWord, 0);
    if (given.vertical != QTextCharFormat::AlignNormal && p.vertical == QTextCharFormat::AlignNormal)
        m_body.append("\\nosupersub");
}

// The words that change the run properties in force, `from`, into `to`: of the same character style,
// the words kept with `to` beginning with those of `from` (only the rest are stated). A space after
// them where there are any.
void Writer::writeCharChanges(const CharProps& from, const CharProps& to)
{
    const qsizetype start = m_body.size();
    if (to.font != from.font)
        appendNumber(m_body, "\\f", to.font);
    if (to.halfPoints != from.halfPoints)
        appendNumber(m_body, "\\fs", to.halfPoints);
    if (to.bold != from.bold)
        m_body.append(to.bold ? "\\b" : "\\b0");
    if (to.italic != from.italic)
        m_body.append(to.italic ? "\\i" : "\\i0");
    if (to.underline != from.underline)
        appendWord(m_body, to.underline != NoUnderline ? UnderlineWords[to.underline].word : "ulnone");
    if (to.strike != from.strike || to.doubleStrike != from.doubleStrike) {
        if (from.doubleStrike)
            m_body.append("\\striked0");
        if (to.doubleStrike)
            m_body.append("\\striked1");
        else if (to.strike)
            m_body.append("\\strike");
        else if (from.strike && !from.doubleStrike)
            m_body.append("\\strike0");
    }
    if (to.capitals != from.capitals) {
        if (from.capitals == QFont::AllUppercase)
            m_body.append("\\caps0");
        else if (from.capitals == QFont::SmallCaps)
            m_body.append("\\scaps0");
        if (to.capitals == QFont::AllUppercase)
            m_body.append("\\caps");
        else if (to.capitals == QFont::SmallCaps)
            m_body.append("\\scaps");
    }
    if (to.letterSpacing != from.letterSpacing) {
        appendNumber(m_body, "\\expnd", int(std::lround(to.letterSpacing / 5.0)));
        appendNumber(m_body, "\\expndtw", to.letterSpacing);
    }
    if (to.kerning != from.kerning)
        m_body.append(to.kerning ? "\\kerning1" : "\\kerning0");
    if (to.foreground != from.foreground)
        appendNumber(m_body, "\\cf", to.foreground);
    if (to.background != from.background || to.backgroundWord != from.backgroundWord) {
        if (from.background && (!to.background || to.backgroundWord != from.backgroundWord))
            appendBackground(m_body, from.backgroundWord, 0);
        if (to.background)
            appendBackground(m_body, to.backgroundWord, to.background);
    }
    if (to.vertical != from.vertical) {
        if (to.vertical == QTextCharFormat::AlignSuperScript)
            m_body.append("\\super");
        else if (to.vertical == QTextCharFormat::AlignSubScript)
            m_body.append("\\sub");
        else
            m_body.append("\\nosupersub");
    }
    m_body.append(QByteArrayView(to.kept).sliced(from.kept.size()));
    if (m_body.size() > start)
        m_body.append(' ');
}

} // namespace platform::rtf::detail
