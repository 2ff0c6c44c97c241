#include "platform/rtf/writer.h"

#include "platform/rtf/codepages.h"
#include "platform/rtf/escaping.h"
#include "platform/rtf/keptwords.h"
#include "platform/rtf/listlabels.h"
#include "platform/rtf/notes.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/sections.h"
#include "platform/rtf/spacing.h"
#include "platform/rtf/styles.h"
#include "platform/rtf/tables.h"
#include "platform/rtf/tabstops.h"
#include "platform/rtf/wrappedpictures.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform::rtf {

namespace detail {

namespace {

int numberIndex(QTextListFormat::Style style)
{
    for (std::size_t i = 0; i < std::size(NumberStyles); ++i) {
        if (NumberStyles[i].style == style)
            return int(i);
    }
    return -1;
}

int bulletIndex(QTextListFormat::Style style)
{
    for (std::size_t i = 0; i < std::size(BulletGlyphs); ++i) {
        if (BulletGlyphs[i].style == style)
            return int(i);
    }
    return 0; // a style with neither bullet nor number comes out as a bullet, never without a mark
}

// The first `count` numbers from 1 that `used` does not hold.
std::vector<int> freeNumbers(const QSet<int>& used, int count)
{
    std::vector<int> numbers;
    for (int candidate = 1; int(numbers.size()) < count; ++candidate) {
        if (!used.contains(candidate))
            numbers.push_back(candidate);
    }
    return numbers;
}

} // namespace

void appendWord(QByteArray& out, const char* word)
{
    out.append('\\');
    out.append(word);
}

int twips(double pixels)
{
    const double value = std::round(pixels * TwipsPerPixel);
    return int(std::clamp(value, -1e6, 1e6));
}

void appendNumber(QByteArray& out, const char* word, int value)
{
    out.append(word);
    out.append(QByteArray::number(value));
}

QByteArray Writer::run()
{
    QSet<int> ids;
    QSet<int> numbers;
    for (const ListDefinition& list : m_lists.lists())
        ids.insert(list.id);
    for (const ListOverride& override : m_lists.overrides())
        numbers.insert(override.number);
    constexpr int ownLists = int(std::size(BulletGlyphs) + std::size(NumberStyles));
    m_ownIds = freeNumbers(ids, ownLists);
    m_ownNumbers = freeNumbers(numbers, ownLists);
    const auto kept = keptTables(m_doc);
    if (kept)
        keepTables(*kept);
    else
        fontIndex(m_doc.defaultFont().family()); // \f0, the document's default font
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        if (const QVariantList mark = block.blockFormat().property(HiddenMarkProperty).toList(); mark.size() == 2)
            m_hiddenMarkBlocks.insert(mark.at(0).toInt(), block.blockNumber());
    }
    writeFrame(*m_doc.rootFrame());
    closeFields();
    const QByteArray lists = listTables();

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252";
    appendNumber(out, "\\deff", m_defaultFont);
    out.append("\r\n{\\fonttbl");
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        appendNumber(out, "{\\f", m_fonts[i].number);
        appendNumber(out, "\\fnil\\fcharset", m_fonts[i].charset);
        out.append(' ');
        appendEscaped(out, QString(m_fonts[i].family).remove(u';'));
        out.append(";}");
    }
    out.append("}\r\n{\\colortbl ;");
    for (const QColor& color : m_colors) {
        if (!color.isValid()) {
            out.append(';');
            continue;
        }
        appendNumber(out, "\\red", color.red());
        appendNumber(out, "\\green", color.green());
        appendNumber(out, "\\blue", color.blue());
        out.append(';');
    }
    out.append("}\r\n");
    out.append(lists);
    // A4 unless the document said otherwise, the paper of the practice's documents (RTF's default
    // is US Letter); margins only where they differ from RTF's own defaults.
    const PageSetup page = pageSetup(m_doc).value_or(PageSetup {});
    const PageSetup defaults;
    if (const auto tab = defaultTab(m_doc))
        appendNumber(out, "\\deftab", *tab);
    appendNumber(out, "\\viewkind4\\uc1\\paperw", page.paperWidth);
    appendNumber(out, "\\paperh", page.paperHeight);
    const std::pair<const char*, int> margins[]
        = {{"\\margl", page.marginLeft},      {"\\margr", page.marginRight}, {"\\margt", page.marginTop},
           {"\\margb", page.marginBottom},    {"\\gutter", page.gutter},     {"\\headery", page.headerDistance},
           {"\\footery", page.footerDistance}};
    const int defaultMargins[]
        = {defaults.marginLeft, defaults.marginRight,    defaults.marginTop,     defaults.marginBottom,
           defaults.gutter,     defaults.headerDistance, defaults.footerDistance};
    for (std::size_t i = 0; i < std::size(margins); ++i) {
        if (margins[i].second != defaultMargins[i])
            appendNumber(out, margins[i].first, margins[i].second);
    }
    if (page.landscape)
        out.append("\\landscape");
    out.append(documentWords(m_doc));
    out.append("\r\n");
    for (const KeptGroup& group : documentGroups(m_doc)) {
        out.append(group.rtf);
        out.append("\r\n");
    }
    out.append(m_body);
    out.append("}\r\n");
    return out;
}

int Writer::fontIndex(const QString& family, int charset)
{
    const QString name = family.isEmpty() ? m_doc.defaultFont().family() : family;
    const QString key = QString::number(charset) + u'|' + name;
    const auto found = m_fontIndex.constFind(key);
    if (found != m_fontIndex.cend())
        return *found;
    const int number = freeFontNumber();
    m_fontNumbers.insert(number);
    m_fonts.push_back({name, charset, number});
    m_fontIndex.insert(key, number);
    return number;
}

// A new font follows the highest number in use; a kept table that already holds the highest number
// there is leaves the new font the lowest number nobody uses.
int Writer::freeFontNumber() const
{
    if (m_fontNumbers.empty())
        return 0;
    const int highest = *m_fontNumbers.rbegin();
    if (highest < std::numeric_limits<int>::max())
        return std::max(highest + 1, 0);
    int number = 0;
    for (const int used : m_fontNumbers) {
        if (used > number)
            break;
        if (used == number)
            ++number;
    }
    return number;
}

// A document read with kept groups keeps its font and colour tables as they were, so that the
// groups' font and colour numbers still name the same fonts and colours; what the editor added
// comes after them.
void Writer::keepTables(const KeptTables& tables)
{
    m_defaultFont = tables.defaultFont;
    for (const FontDefinition& font : tables.fonts) {
        m_fonts.push_back({font.name, font.charset, font.number});
        m_fontNumbers.insert(font.number);
        for (const int charset : {font.charset, 0, 1}) {
            const QString key = QString::number(charset) + u'|' + font.name;
            if (charset == font.charset || (font.charset <= 1 && !m_fontIndex.contains(key)))
                m_fontIndex.insert(key, font.number);
        }
    }
    for (qsizetype i = 1; i < tables.colors.size(); ++i) {
        const QColor color = tables.colors.at(i);
        m_colors.push_back(color);
        if (color.isValid() && !m_colorIndex.contains(color.rgb()))
            m_colorIndex.insert(color.rgb(), int(i));
    }
}

bool Writer::hasGroupsToWrite(const QVariant& groups) const
{
    const QList<KeptGroup> kept = groupsOf(groups);
    return std::any_of(kept.cbegin(), kept.cend(),
                       [this](const KeptGroup& group) { return !m_groupsWritten.contains(group.id); });
}

void Writer::writeGroups(const QVariant& groups)
{
    for (const KeptGroup& group : groupsOf(groups)) {
        if (m_groupsWritten.contains(group.id))
            continue;
        m_groupsWritten.insert(group.id);
        m_body.append(group.rtf);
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

void Writer::openFieldsOf(const QTextCharFormat& format)
{
    const std::vector<OpenField> chain = fieldChainOf(format.property(FieldChainProperty));
    const std::size_t common = fieldsInCommon(format);
    closeFields(common);
    for (std::size_t i = common; i < chain.size(); ++i) {
        m_body.append(chain[i].opening);
        m_openFields.push_back(chain[i].id);
    }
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

CharProps Writer::props(const QTextCharFormat& format)
{
    const QFont font = format.font().resolve(m_doc.defaultFont());
    CharProps p;
    p.font = fontIndex(font.family());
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

void Writer::writeFrame(const QTextFrame& frame)
{
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            if (holdWrappedPicture(*child))
                continue;
            closeFields();
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                writeTable(*table);
            else
                writeFrame(*child);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextBlockFormat format = block.blockFormat();
        if (isBlockBeforeTable(block))
            continue;
        if (endsSection(block)) {
            writeBlock(block, false, "\\sect");
            writeSectionWords(format);
            continue;
        }
        writeBlock(block);
    }
}

// A note's mark goes back as the mark, which word processors number themselves. A wrapped
// picture that stood inside the text goes back there.
void Writer::appendRunText(const QTextFragment& fragment, int blockPosition)
{
    if (fragment.charFormat().boolProperty(NoteMarkProperty)) {
        m_body.append("\\chftn ");
        return;
    }
    const QString text = fragment.text();
    const int start = fragment.position() - blockPosition;
    qsizetype written = 0;
    while (!m_wrappedPictures.empty() && m_wrappedPictures.front().anchor < start + text.size()) {
        const qsizetype at = std::clamp<qsizetype>(m_wrappedPictures.front().anchor - start, written, text.size());
        appendEscaped(m_body, QStringView(text).sliced(written, at - written));
        written = at;
        writeWrappedPictures(m_wrappedPictures.front().anchor);
    }
    appendEscaped(m_body, QStringView(text).sliced(written));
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
        m_body.append(held.picture.property(PictureGroupProperty).toByteArray());
        // Text typed into the picture's frame goes on in its paragraph, in a group of its own: it may
        // follow a paragraph's words.
        if (!held.typed.text.isEmpty()) {
            m_body.append('{');
            writeCharProps(props(held.typed.format));
            appendEscaped(m_body, held.typed.text);
            m_body.append('}');
        }
    }
}

// What the section after a break sets, as it was read.
void Writer::writeSectionWords(const QTextBlockFormat& format)
{
    const QByteArray words = format.property(SectionBreakProperty).toByteArray();
    if (words.isEmpty())
        return;
    m_body.append(words);
    m_body.append("\r\n");
}

void Writer::writeBlock(const QTextBlock& block, bool inTable, QByteArrayView end)
{
    writeParagraphProps(block, inTable);

    CharProps current;
    bool inForce = false; // whether `current` is what the text written last stands in
    bool wroteText = false;
    // Raised and lowered text goes in a group of its own: some readers hold it back, looking for a
    // note's mark, until its group ends. So does text with words kept for it (a tracked insertion,
    // a border): some readers carry them on past \plain. Neighbouring fragments written alike share
    // one group.
    bool groupOpen = false;
    bool noteMarkLast = false; // whether the fragment written last is a note's mark
    const auto closeGroup = [&] {
        if (std::exchange(groupOpen, false))
            m_body.append('}');
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const bool afterNoteMark = std::exchange(noteMarkLast, fragment.charFormat().boolProperty(NoteMarkProperty));
        // Groups read in front of a run stood in front of the fields it opens.
        const bool fieldsChange = fieldsDiffer(fragment.charFormat());
        if (fieldsChange) {
            closeGroup();
            closeFields(fieldsInCommon(fragment.charFormat()));
            inForce = false; // the state in force changes where a field's group opens or closes
        }
        if (const int start = fragment.position() - block.position();
            !m_wrappedPictures.empty() && m_wrappedPictures.front().anchor <= start) {
            closeGroup();
            writeWrappedPictures(start);
        }
        const QVariant groups = fragment.charFormat().property(GroupsBeforeProperty);
        if (hasGroupsToWrite(groups)) {
            // A note goes inside its raised mark's group, as word processors write it: outside,
            // some readers give the mark the text's own height and the line grows.
            if (!(groupOpen && afterNoteMark))
                closeGroup();
            writeGroups(groups);
            closeGroup();
        }
        if (fieldsChange)
            openFieldsOf(fragment.charFormat());
        if (fragment.charFormat().isImageFormat()) {
            // A picture read from a file goes back as it came; others have no RTF to write.
            const QByteArray picture = fragment.charFormat().property(PictureGroupProperty).toByteArray();
            if (!picture.isEmpty()) {
                closeGroup();
                for (int i = 0; i < fragment.length(); ++i)
                    m_body.append(picture);
                wroteText = true;
            }
            continue;
        }
        const CharProps p = props(fragment.charFormat());
        wroteText = true;
        if (p.vertical != QTextCharFormat::AlignNormal || !p.kept.isEmpty()) {
            if (!groupOpen || p != current) {
                closeGroup();
                m_body.append('{');
                writeCharProps(p);
                current = p;
                groupOpen = true;
            }
            appendRunText(fragment, block.position());
            inForce = false;
            continue;
        }
        closeGroup();
        if (!inForce || p != current) {
            writeCharProps(p);
            current = p;
            inForce = true;
        }
        appendRunText(fragment, block.position());
    }
    closeGroup();
    writeWrappedPictures(std::numeric_limits<int>::max());
    writeParagraphEnd(block, inTable, wroteText, end);
}

// An empty paragraph keeps the format of its mark: what will be typed into it. A mark with words
// kept for it, or hidden, ends its paragraph inside a group of its own: outside one some readers
// would carry its words into the paragraphs after it. A section's end stands outside any group.
void Writer::writeParagraphEnd(const QTextBlock& block, bool inTable, bool wroteText, QByteArrayView end)
{
    const QByteArray hidden = hiddenMarkWords(block);
    // The mark's format is written only where it is needed: its font and colours join the tables.
    CharProps mark = !wroteText || !hidden.isEmpty() ? props(block.charFormat()) : CharProps {};
    const bool markGroup = end != "\\sect" && (!hidden.isEmpty() || (!wroteText && !mark.kept.isEmpty()));
    if (!wroteText && !markGroup) {
        mark.kept.clear();
        writeCharProps(mark);
    }
    // A field whose result goes on in the next paragraph holds the paragraph's end.
    closeFields(inTable ? 0 : fieldsGoingOn(block));
    writeGroups(block.blockFormat().property(GroupsAtEndProperty));
    if (markGroup) {
        m_body.append('{');
        writeCharProps(mark);
        m_body.append(hidden);
    }
    m_body.append(end.data(), end.size());
    if (markGroup)
        m_body.append('}');
    m_body.append("\r\n");
    m_paragraphProps.clear();
    m_paragraphFields = 0;
}

// The word of the block's hidden mark; nothing for a block that does not end with the mark read.
QByteArray Writer::hiddenMarkWords(const QTextBlock& block) const
{
    const QVariantList mark = block.blockFormat().property(HiddenMarkProperty).toList();
    if (mark.size() != 2 || m_hiddenMarkBlocks.value(mark.at(0).toInt(), -1) != block.blockNumber())
        return {};
    return mark.at(1).toString().toLatin1();
}

void Writer::writeParagraphProps(const QTextBlock& block, bool inTable)
{
    const QTextBlockFormat format = block.blockFormat();
    const qsizetype start = m_body.size();
    m_body.append("\\pard");
    if (inTable)
        m_body.append("\\intbl");
    if (inTable && m_tableLevel > 1)
        appendNumber(m_body, "\\itap", m_tableLevel);
    const bool styled = format.hasProperty(StyleProperty);
    if (styled)
        appendNumber(m_body, "\\s", format.intProperty(StyleProperty));

    const Qt::Alignment align = format.alignment();
    if (align & Qt::AlignHCenter)
        m_body.append("\\qc");
    else if (align & Qt::AlignRight)
        m_body.append("\\qr");
    else if (align & Qt::AlignJustify)
        m_body.append("\\qj");
    writeIndentsAndList(block, styled);
    m_body.append(spacingWords(paragraphSpacing(format), format.boolProperty(SpacingStatedProperty)));
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        m_body.append("\\pagebb");
    if (format.hasProperty(OutlineLevelProperty))
        appendNumber(m_body, "\\outlinelevel", format.intProperty(OutlineLevelProperty));
    // Stops shown from the paragraph's style go back with the style while they stand as read.
    if (const QByteArray tabs = tabWords(format); tabs != format.property(StyleTabsProperty).toByteArray())
        m_body.append(tabs);
    if (const int shading = colorIndex(format.background()))
        appendNumber(m_body, "\\cbpat", shading);
    m_body.append(format.stringProperty(KeptParagraphWordsProperty).toLatin1());
    m_paragraphProps = m_body.mid(start);
    m_paragraphFields = m_openFields.size();
    if (block.textList())
        writeListLabel(block);
}

// The paragraph's list and its indents. A paragraph of a list states its indents even when they are
// nothing, which would leave them to its list.
void Writer::writeIndentsAndList(const QTextBlock& block, bool styled)
{
    const QTextBlockFormat format = block.blockFormat();
    const QTextList* list = block.textList();
    const int levels = list ? std::clamp(list->format().indent(), 1, MaxListLevels) : format.indent();
    int left = twips(format.leftMargin() + levels * m_doc.indentWidth());
    int first = twips(format.textIndent()) - (list ? BulletHangTwips : 0);
    // An item of a list read keeps the indents it was read with while it shows them.
    if (const QVariantList read = format.property(ListIndentsProperty).toList(); list && read.size() == 2) {
        const ShownIndents shown = shownIndents(read.at(0).toInt(), read.at(1).toInt(), levels, m_doc.indentWidth());
        if (shown == ShownIndents {format.leftMargin(), format.textIndent()}) {
            left = read.at(0).toInt();
            first = read.at(1).toInt();
        }
    }
    bool listed = true;
    if (list)
        writeListProps(block, styled);
    else
        listed = writeUnlabelledListProps(format, styled);
    if (first != 0 || listed)
        appendNumber(m_body, "\\fi", first);
    if (left != 0 || listed)
        appendNumber(m_body, "\\li", left);
    const int right = twips(format.rightMargin());
    if (right != 0)
        appendNumber(m_body, "\\ri", right);
    // The indents from the line's start and end, where they repeated \\li and \\ri, repeat them still.
    const int repeated = format.intProperty(RepeatedIndentsProperty);
    if (repeated & LineStartRepeated)
        appendNumber(m_body, "\\lin", left);
    if (repeated & LineEndRepeated)
        appendNumber(m_body, "\\rin", right);
}

// The item's label as readers without lists show it.
void Writer::writeListLabel(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    const QTextListFormat listFormat = list->format();
    const int numbered = numberIndex(listFormat.style());
    if (numbered < 0) {
        appendGlyph("{\\pntext\\f", BulletGlyphs[bulletIndex(listFormat.style())], " ", "\\tab}");
        return;
    }
    std::optional<ListLabel> label;
    if (m_lists.has(listFormat.intProperty(ListNumberProperty)))
        label = m_numbering.next(listFormat.intProperty(ListNumberProperty), listFormat.intProperty(ListLevelProperty));
    m_body.append("{\\pntext ");
    // A long list goes on in lists that count from where the one before stopped.
    const QString goesOn = ownLabel(block);
    appendEscaped(m_body, label ? label->text : !goesOn.isEmpty() ? goesOn : list->itemText(block));
    m_body.append("\\tab}");
}

// A paragraph read as part of a level without label (a heading of an outline) stays part of it.
bool Writer::writeUnlabelledListProps(const QTextBlockFormat& format, bool styled)
{
    const int number = format.intProperty(ListNumberProperty);
    if (!m_lists.has(number))
        return false;
    const int level = format.intProperty(ListLevelProperty);
    m_numbering.next(number, level);
    appendNumber(m_body, "\\ls", number);
    if (level > 0 || styled)
        appendNumber(m_body, "\\ilvl", level);
    return true;
}

// A bullet's glyph in its font's number: `before`, the number, `between`, the glyph and `after`.
void Writer::appendGlyph(const char* before, const BulletGlyph& glyph, const char* between, const char* after)
{
    appendNumber(m_body, before, fontIndex(QString::fromLatin1(glyph.font), glyph.charset));
    m_body.append(between);
    m_body.append(glyph.glyph);
    m_body.append(after);
}

// The item's list: WordPad's numbering (\pn) for the readers that know no other, then the list of
// the document read that the item belongs to, or the writer's own list of its style.
void Writer::writeListProps(const QTextBlock& block, bool styled)
{
    const QTextListFormat listFormat = block.textList()->format();
    const int levels = std::clamp(listFormat.indent(), 1, MaxListLevels);
    const int numbered = numberIndex(listFormat.style());
    const int bullet = bulletIndex(listFormat.style());
    const BulletGlyph& glyph = BulletGlyphs[bullet];
    const int read = listFormat.intProperty(ListNumberProperty);
    const bool kept = m_lists.has(read);
    if (numbered >= 0) {
        m_body.append("{\\*\\pn\\pnlvlbody");
        m_body.append(NumberStyles[numbered].pnWord);
        m_body.append("\\pnstart1\\pnindent0{\\pntxta .}}");
    } else {
        appendGlyph("{\\*\\pn\\pnlvlblt\\pnf", glyph, "\\pnindent0{\\pntxtb ", "}}");
    }
    const int own = numbered >= 0 ? int(std::size(BulletGlyphs)) + numbered : bullet;
    if (!kept) {
        if (numbered >= 0)
            m_numberUsed[numbered] = true;
        else
            m_bulletUsed[bullet] = true;
    }
    appendNumber(m_body, "\\ls", kept ? read : m_ownNumbers[std::size_t(own)]);
    const int level = kept ? listFormat.intProperty(ListLevelProperty) : levels - 1;
    if (level > 0 || styled)
        appendNumber(m_body, "\\ilvl", level);
}

// Word's list definitions, one per bullet style used, with the same glyph at every level; each
// paragraph still states its own indents.
QByteArray Writer::listTables()
{
    QByteArray lists;
    QByteArray overrides;
    for (const ListDefinition& list : m_lists.lists()) {
        lists.append(list.rtf);
        lists.append("\r\n");
    }
    for (const ListOverride& override : m_lists.overrides())
        overrides.append(override.rtf);
    for (std::size_t i = 0; i < std::size(BulletGlyphs); ++i) {
        if (!m_bulletUsed[i])
            continue;
        const BulletGlyph& glyph = BulletGlyphs[i];
        const int id = m_ownIds[i];
        const int number = m_ownNumbers[i];
        appendNumber(lists, "{\\list\\listtemplateid", id);
        lists.append("\r\n");
        for (int level = 0; level < MaxListLevels; ++level) {
            lists.append("{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext \\'01");
            lists.append(glyph.levelText);
            lists.append(";}{\\levelnumbers;}");
            if (glyph.levelFont)
                appendNumber(lists, "\\f", fontIndex(QString::fromLatin1(glyph.font), glyph.charset));
            appendNumber(lists, "\\fi", -BulletHangTwips);
            appendNumber(lists, "\\li", twips((level + 1) * m_doc.indentWidth()));
            lists.append("}\r\n");
        }
        appendNumber(lists, "\\listid", id);
        lists.append("}\r\n");
        appendNumber(overrides, "{\\listoverride\\listid", id);
        appendNumber(overrides, "\\listoverridecount0\\ls", number);
        overrides.append('}');
    }
    for (std::size_t i = 0; i < std::size(NumberStyles); ++i) {
        if (!m_numberUsed[i])
            continue;
        const int id = m_ownIds[std::size(BulletGlyphs) + i];
        const int number = m_ownNumbers[std::size(BulletGlyphs) + i];
        appendNumber(lists, "{\\list\\listtemplateid", id);
        lists.append("\r\n");
        for (int level = 0; level < MaxListLevels; ++level) {
            appendNumber(lists, "{\\listlevel\\levelnfc", NumberStyles[i].levelFormat);
            // The level's own number followed by a full stop.
            appendNumber(lists, "\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext \\'02\\'0", level);
            lists.append(".;}{\\levelnumbers \\'01;}");
            appendNumber(lists, "\\fi", -BulletHangTwips);
            appendNumber(lists, "\\li", twips((level + 1) * m_doc.indentWidth()));
            lists.append("}\r\n");
        }
        appendNumber(lists, "\\listid", id);
        lists.append("}\r\n");
        appendNumber(overrides, "{\\listoverride\\listid", id);
        appendNumber(overrides, "\\listoverridecount0\\ls", number);
        overrides.append('}');
    }
    if (lists.isEmpty())
        return {};
    return "{\\*\\listtable\r\n" + lists + "}\r\n{\\*\\listoverridetable" + overrides + "}\r\n";
}

// A run of a character style states what it turns off as well: the style may turn it on.
void Writer::writeCharProps(const CharProps& p)
{
    const bool styled = p.characterStyle >= 0;
    m_body.append("\\plain");
    if (styled)
        appendNumber(m_body, "\\cs", p.characterStyle);
    appendNumber(m_body, "\\f", p.font);
    appendNumber(m_body, "\\fs", p.halfPoints);
    if (p.bold)
        m_body.append("\\b");
    else if (styled)
        m_body.append("\\b0");
    if (p.italic)
        m_body.append("\\i");
    else if (styled)
        m_body.append("\\i0");
    if (p.underline != NoUnderline) {
        m_body.append('\\');
        m_body.append(UnderlineWords[p.underline].word);
    } else if (styled) {
        m_body.append("\\ulnone");
    }
    if (p.doubleStrike)
        m_body.append("\\striked1");
    else if (p.strike)
        m_body.append("\\strike");
    else if (styled)
        m_body.append("\\strike0");
    if (p.capitals == QFont::AllUppercase)
        m_body.append("\\caps");
    else if (p.capitals == QFont::SmallCaps)
        m_body.append("\\scaps");
    else if (styled)
        m_body.append("\\caps0\\scaps0");
    if (p.letterSpacing != 0) {
        // Quarter points for the readers that know no twips.
        appendNumber(m_body, "\\expnd", int(std::lround(p.letterSpacing / 5.0)));
        appendNumber(m_body, "\\expndtw", p.letterSpacing);
    }
    if (p.kerning)
        m_body.append("\\kerning1");
    if (p.foreground || styled)
        appendNumber(m_body, "\\cf", p.foreground);
    if (p.background) {
        m_body.append('\\');
        appendNumber(m_body, BackgroundWords[p.backgroundWord], p.background);
    }
    if (p.vertical == QTextCharFormat::AlignSuperScript)
        m_body.append("\\super");
    else if (p.vertical == QTextCharFormat::AlignSubScript)
        m_body.append("\\sub");
    m_body.append(p.kept);
    m_body.append(' ');
}

} // namespace detail

QByteArray write(const QTextDocument& doc)
{
    return detail::Writer(doc).run();
}

} // namespace platform::rtf
