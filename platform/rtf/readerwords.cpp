#include "platform/rtf/reader.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace platform::rtf::detail {

namespace {

// Destinations the reader rebuilds from what it reads, or the writer writes afresh: never kept.
bool rebuiltDestination(QByteArrayView word)
{
    return word == "listtable" || word == "listoverridetable" || word == "nonesttables";
}

int clampedTwips(const Token& t)
{
    return std::clamp(t.parameter, -MaxTwips, MaxTwips);
}

bool toggleValue(const Token& t)
{
    return !t.hasParameter || t.parameter != 0;
}

// Words that name a font by its number in the font table.
bool namesFont(QByteArrayView word)
{
    static constexpr std::string_view Words[]
        = {"f", "af", "pnf", "deff", "adeff", "stshfdbch", "stshfloch", "stshfhich", "stshfbi"};
    return std::find(std::begin(Words), std::end(Words), std::string_view(word.data(), word.size())) != std::end(Words);
}

// The kept words the reader knows, in their order.
QString withoutUnknownWords(const QString& words)
{
    QString known;
    for (qsizetype at = words.indexOf(u'\\'); at >= 0;) {
        const qsizetype next = words.indexOf(u'\\', at + 1);
        const QString word = words.mid(at, next < 0 ? -1 : next - at);
        qsizetype letters = 1;
        while (letters < word.size() && word.at(letters).isLetter())
            ++letters;
        if (findKeyword(word.mid(1, letters - 1).toLatin1()))
            known += word;
        at = next;
    }
    return known;
}

} // namespace

// A word of a destination being skipped does nothing; an unknown destination marked \* is skipped
// whole (\*\pn and the list tables are read); the words of \pn and of the list tables are theirs.
// Any other word acts through its kind's handler.
namespace {

// A tracked change of formatting: its author (\crauth) and the properties it replaced, each kind in
// a group of its own (\*\oldcprops and its sisters). The text shows the new formatting.
bool marksFormattingRevision(QByteArrayView word)
{
    return word == "crauth" || word == "oldcprops" || word == "oldpprops" || word == "oldtprops" || word == "oldsprops";
}

} // namespace

void Reader::controlWord(const Token& token, bool starred)
{
    if (token.hasParameter && namesFont(token.text))
        m_fontsNamed.insert(token.parameter);
    if (group().dest == Dest::Skip)
        return;
    const Keyword* found = findKeyword(token.text);
    if (group().dest == Dest::Text && marksFormattingRevision(token.text))
        m_unshown.trackedChanges = true;
    if (starred
        && (!found || (found->kw != Kw::Pn && found->kw != Kw::ListTable && found->kw != Kw::ListOverrideTable))) {
        skipDestination(token.text);
        return;
    }
    if (!found) {
        unknownWord(token);
        return;
    }
    if (group().dest == Dest::Pn) {
        if (found->kw != Kw::PageSetup)
            pnWord(*found);
        return;
    }
    if (listTableWord(*found))
        return;
    if (const WordHandler handler = wordHandler(found->kw))
        (this->*handler)(*found, token);
}

Reader::WordHandler Reader::wordHandler(Kw kind)
{
    struct Route
    {
        WordHandler handler;
        std::initializer_list<Kw> kinds;
    };
    static const auto table = [] {
        const Route routes[] = {
            {&Reader::destinationWord, {Kw::FontTable, Kw::ColorTable, Kw::ListMarker, Kw::Pn}},
            {&Reader::skippedWord, {Kw::SkipDestination}},
            {&Reader::documentWord, {Kw::CodePage, Kw::AnsiCodePage, Kw::DefaultFont, Kw::DefaultTab, Kw::UnicodeSkip}},
            {&Reader::unicodeWord, {Kw::Unicode}},
            {&Reader::symbolWord, {Kw::Character}},
            {&Reader::pageWord, {Kw::PageSetup}},
            {&Reader::fieldWord, {Kw::Field, Kw::FieldResult}},
            {&Reader::sectionWord, {Kw::SectionWord}},
            {&Reader::noteMarkWord, {Kw::NoteMark}},
            {&Reader::commentMarkWord, {Kw::CommentMark}},
            {&Reader::tableWord, {Kw::Font, Kw::FontCharset, Kw::FontCodePage, Kw::Red, Kw::Green, Kw::Blue}},
            {&Reader::characterWord,
             {Kw::Plain, Kw::Bold, Kw::Italic, Kw::Underline, Kw::UnderlineNone, Kw::Strike, Kw::Kerning, Kw::FontSize,
              Kw::Foreground, Kw::Background, Kw::Super, Kw::Sub, Kw::NoSuperSub, Kw::Hidden, Kw::Deleted, Kw::Revised,
              Kw::CharacterStyle}},
            {&Reader::breakWord,
             {Kw::Par, Kw::Page, Kw::Column, Kw::Section, Kw::Cell, Kw::Row, Kw::NestedCell, Kw::NestedRow}},
            {&Reader::paragraphWord,
             {Kw::InTable, Kw::TableLevel, Kw::ParagraphDefault, Kw::Style, Kw::Align, Kw::LeftIndent, Kw::RightIndent,
              Kw::FirstIndent, Kw::SpaceBefore, Kw::SpaceAfter, Kw::SpaceBeforeAuto, Kw::SpaceAfterAuto,
              Kw::LineSpacing, Kw::LineMultiple, Kw::PageBreakBefore, Kw::ListOverride, Kw::ParagraphListLevel,
              Kw::OutlineLevel}},
            {&Reader::rowWord,
             {Kw::RowDefault, Kw::CellRight, Kw::CellMerge, Kw::CellBorder, Kw::OtherBorder, Kw::BorderStyle,
              Kw::BorderWidth, Kw::BorderColor, Kw::CellShading, Kw::CellVertical, Kw::CellPaddingTop,
              Kw::CellPaddingBottom, Kw::RowAlign, Kw::RowLeft, Kw::RowGap}},
            {&Reader::characterWord, {Kw::Caps, Kw::SmallCaps, Kw::DoubleStrike, Kw::LetterSpacing}},
            {&Reader::paragraphWord, {Kw::ParagraphShading}},
            {&Reader::tabWord, {Kw::TabKind, Kw::TabLeader, Kw::TabPosition}},
            {&Reader::borderWord, {Kw::ParagraphBorder, Kw::CharacterBorder, Kw::BorderPart}},
            {&Reader::keptWord, {Kw::KeptCharacter, Kw::KeptParagraph}},
            {&Reader::rowWord, {Kw::RowHeader}},
            // \pn's own words and the list tables' act only inside their groups (see controlWord()).
        };
        std::array<WordHandler, std::size_t(Kw::Count)> handlers {};
        for (const Route& route : routes) {
            for (const Kw routed : route.kinds)
                handlers[std::size_t(routed)] = route.handler;
        }
        return handlers;
    }();
    return table[std::size_t(kind)];
}

void Reader::destinationWord(const Keyword& keyword, const Token&)
{
    switch (keyword.kw) {
    case Kw::FontTable:
        group().dest = Dest::FontTable;
        break;
    case Kw::ColorTable:
        group().dest = Dest::ColorTable;
        m_colors.clear();
        break;
    case Kw::ListMarker:
        group().dest = Dest::ListMarker;
        m_marker.clear();
        break;
    case Kw::Pn:
        // a \pn without a level word numbers its paragraph
        group().dest = Dest::Pn;
        group().par.pn = ListKind::Numbered;
        break;
    default:
        group().dest = Dest::Skip;
        break;
    }
}

void Reader::skippedWord(const Keyword&, const Token& token)
{
    skipDestination(token.text);
}

// The code page, default font and tab, and the fallback count of \u: the document's, or the group's.
void Reader::documentWord(const Keyword& keyword, const Token& token)
{
    switch (keyword.kw) {
    case Kw::CodePage:
        m_codePage = keyword.value;
        break;
    case Kw::AnsiCodePage:
        if (token.parameter > 0 && token.parameter < 100000)
            m_codePage = token.parameter;
        break;
    case Kw::DefaultFont:
        m_defaultFont = token.parameter;
        break;
    case Kw::DefaultTab:
        if (token.parameter > 0)
            m_defaultTab = std::min(token.parameter, MaxTwips);
        break;
    case Kw::UnicodeSkip:
        group().unicodeSkip = std::clamp(token.parameter, 0, 255);
        break;
    default:
        break;
    }
}

void Reader::unicodeWord(const Keyword&, const Token& token)
{
    if (!token.hasParameter)
        return;
    int value = token.parameter;
    if (value < 0 && value >= -32768)
        value += 65536;
    if (value > 0)
        appendText(QString(QChar(value <= 0xffff ? char16_t(value) : char16_t(QChar::ReplacementCharacter))));
    m_fallbackLeft = group().unicodeSkip;
}

// A word that stands for a character (\tab, \emdash, \bullet…).
void Reader::symbolWord(const Keyword& keyword, const Token&)
{
    appendText(QString(QChar(char16_t(keyword.value))));
}

// A destination the editor does not show: kept whole when it stands in the body's text.
void Reader::skipDestination(QByteArrayView word)
{
    if (word == "nesttableprops" && group().dest == Dest::Text) {
        beginNestedRowDefinition();
        return;
    }
    // A field's instruction and its other destinations go back with the field itself.
    const Group* parent = parentGroup();
    const bool inBody = group().dest == Dest::Text && parent && parent->dest == Dest::Text && parent->field == 0;
    // A group that gave text to the body before it turned out to be a destination cannot be written
    // back whole without that text appearing twice.
    const bool untouched = group().textBefore == m_textAppended;
    group().dest = Dest::Skip;
    group().kept = inBody && untouched && !rebuiltDestination(word);
    group().picture = group().kept && (word == "pict" || word == "shppict" || word == "shp");
    group().styleSheet = word == "stylesheet";
    group().characterDefaults = word == "defchp";
}

const Group* Reader::parentGroup() const
{
    return m_groups.size() >= 2 ? &m_groups[m_groups.size() - 2] : nullptr;
}

// A field of the body: the group of \field is the field; its result, the group of \fldrslt inside
// it, is read as text that stands in the field (and in the fields around it).
void Reader::fieldWord(const Keyword& keyword, const Token&)
{
    if (group().dest != Dest::Text)
        return;
    if (keyword.kw == Kw::Field) {
        if (m_groups.size() >= 2 && group().field == 0)
            group().field = m_nextGroupId++;
        return;
    }
    // A field that gave the body text before its result cannot open in front of it: that text
    // would be written twice.
    const Group* field = parentGroup();
    if (!field || field->field == 0 || m_fieldChains.count(field->field) > 0 || field->textBefore != m_textAppended)
        return;
    qsizetype start = field->start;
    while (start < m_tokenStart && m_data[start] != '{')
        ++start;
    QByteArray opening = m_data.sliced(start, m_lexer.position() - start).toByteArray();
    if (!opening.endsWith(' '))
        opening.append(' ');
    std::vector<OpenField> chain;
    if (const auto outer = m_fieldChains.find(group().chr.field); outer != m_fieldChains.end())
        chain = outer->second;
    chain.push_back({field->field, std::move(opening)});
    m_fieldChains[field->field] = std::move(chain);
    group().chr.field = field->field;
}

// The list table and its overrides are read whole when their groups end; true when the word was
// one of theirs.
bool Reader::listTableWord(const Keyword& keyword)
{
    if (keyword.kw == Kw::ListTable || keyword.kw == Kw::ListOverrideTable) {
        if (group().dest == Dest::Text)
            group().dest = keyword.kw == Kw::ListTable ? Dest::ListTable : Dest::ListOverrideTable;
        return true;
    }
    return group().dest == Dest::ListTable || group().dest == Dest::ListOverrideTable;
}

void Reader::pnWord(const Keyword& keyword)
{
    switch (keyword.kw) {
    case Kw::PnBullet:
        group().par.pn = ListKind::Bullet;
        break;
    case Kw::PnNumbered:
        if (group().par.pn != ListKind::Bullet)
            group().par.pn = ListKind::Numbered;
        if (keyword.value != 0)
            group().par.pnStyle = keyword.value;
        break;
    case Kw::PnContinue:
        group().par.pn = ListKind::None;
        break;
    case Kw::SkipDestination:
        group().dest = Dest::Skip;
        break;
    default:
        break;
    }
}

namespace {

// Sets what a page word states in `page`; which of its values that is (a bit of its own), or 0 when
// the word states none.
unsigned setPageValue(PageSetup& page, QByteArrayView word, const Token& token)
{
    const int value = std::clamp(token.parameter, 0, MaxTwips * 2);
    if (word == "landscape" || word == "lndscpsxn") {
        page.landscape = toggleValue(token);
        return 1u << 0;
    }
    if (!token.hasParameter)
        return 0;
    const std::pair<std::array<std::string_view, 2>, int PageSetup::*> values[]
        = {{{"paperw", "pgwsxn"}, &PageSetup::paperWidth},  {{"paperh", "pghsxn"}, &PageSetup::paperHeight},
           {{"margl", "marglsxn"}, &PageSetup::marginLeft}, {{"margr", "margrsxn"}, &PageSetup::marginRight},
           {{"margt", "margtsxn"}, &PageSetup::marginTop},  {{"margb", "margbsxn"}, &PageSetup::marginBottom},
           {{"headery", {}}, &PageSetup::headerDistance},   {{"footery", {}}, &PageSetup::footerDistance},
           {{"gutter", "guttersxn"}, &PageSetup::gutter}};
    const std::string_view name(word.data(), std::size_t(word.size()));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        if (values[i].first[0] == name || values[i].first[1] == name) {
            page.*values[i].second = value;
            return 1u << (i + 1);
        }
    }
    return 0;
}

} // namespace

// The document's page set-up, and its first section's own, which stands over the document's
// whichever of the two the file states first (the writer states the document's first). A later
// section's is kept with its section's other words only.
void Reader::pageWord(const Keyword&, const Token& token)
{
    if (group().dest != Dest::Text)
        return;
    const QByteArrayView word = token.text;
    // A page word among a section's words (after its \sectd, or in a later section) goes back there
    // too, where it stood among them.
    const bool sectionsWord = isSectionWord(word) || m_sectionEnded || m_sectionWords.reset();
    const bool keptWithFirstSection = sectionsWord && keepSectionWord(token);
    if (m_sectionEnded)
        return;
    PageSetup page = m_page.value_or(PageSetup {});
    unsigned stated = 0;
    if (keptWithFirstSection) {
        stated = setPageValue(page, word, token);
        m_firstSectionPage |= stated;
    } else {
        stated = setPageValue(m_documentPage, word, token);
        if (!(stated & m_firstSectionPage))
            setPageValue(page, word, token);
    }
    if (stated)
        m_page = page;
}

void Reader::tableWord(const Keyword& keyword, const Token& token)
{
    if (keyword.kw == Kw::Font) {
        if (group().dest == Dest::FontTable) {
            m_definingFont = token.parameter;
            m_fonts.try_emplace(m_definingFont);
        } else if (token.hasParameter) {
            group().chr.font = token.parameter;
        }
        return;
    }
    if (group().dest == Dest::FontTable && m_definingFont != -1 && m_fonts.count(m_definingFont)) {
        FontEntry& entry = m_fonts[m_definingFont];
        if (keyword.kw == Kw::FontCharset)
            entry.charset = token.parameter;
        else if (keyword.kw == Kw::FontCodePage)
            entry.codePage = token.parameter > 0 && token.parameter < 100000 ? token.parameter : 0;
        return;
    }
    if (group().dest == Dest::ColorTable) {
        const int component = keyword.kw == Kw::Red ? 0 : keyword.kw == Kw::Green ? 1 : keyword.kw == Kw::Blue ? 2 : -1;
        if (component >= 0)
            m_rgb[component] = std::clamp(token.parameter, 0, 255);
    }
}

// The words that define a table's row and its cells.
void Reader::rowWord(const Keyword& keyword, const Token& token)
{
    if (group().dest != Dest::Text)
        return;
    switch (keyword.kw) {
    case Kw::RowDefault:
        m_rowDefinition = {};
        m_cellDefinition = {};
        m_inRowDefinition = true;
        m_border = nullptr;
        m_borderOwner = BorderOwner::None;
        break;
    case Kw::CellRight:
        m_cellDefinition.right = clampedTwips(token);
        if (m_rowDefinition.cells.size() < std::size_t(MaxTableColumns))
            m_rowDefinition.cells.push_back(m_cellDefinition);
        m_cellDefinition = {};
        m_border = nullptr;
        m_borderOwner = BorderOwner::None;
        break;
    case Kw::CellMerge:
        m_cellDefinition.merge |= keyword.value;
        break;
    case Kw::CellBorder:
        m_borderOwner = BorderOwner::None;
        m_border = &m_cellDefinition.borders[std::size_t(keyword.value)];
        *m_border = {QTextFrameFormat::BorderStyle_None, 10, QColor()}; // a hairline unless \brdrw says
        break;
    case Kw::OtherBorder: // a side of the row's border, kept with its definition as the words of its line
        m_border = nullptr;
        m_borderOwner = BorderOwner::Row;
        keepBorderPart(token);
        break;
    case Kw::BorderStyle:
        if (m_border)
            m_border->style = QTextFrameFormat::BorderStyle(keyword.value);
        else
            keepBorderPart(token);
        break;
    case Kw::BorderWidth:
        if (m_border)
            m_border->width = std::clamp(token.parameter, 0, 1440);
        else
            keepBorderPart(token);
        break;
    case Kw::BorderColor:
        if (m_border)
            m_border->color = colorAt(token.parameter);
        else
            keepBorderPart(token);
        break;
    case Kw::CellShading:
        m_cellDefinition.shading = colorAt(token.parameter);
        break;
    case Kw::CellVertical:
        m_cellDefinition.vertical = QTextCharFormat::VerticalAlignment(keyword.value);
        break;
    case Kw::CellPaddingTop:
        m_cellDefinition.paddingTop = std::clamp(token.parameter, 0, 1440);
        break;
    case Kw::CellPaddingBottom:
        m_cellDefinition.paddingBottom = std::clamp(token.parameter, 0, 1440);
        break;
    case Kw::RowAlign:
        m_rowDefinition.align = Qt::Alignment(keyword.value);
        break;
    case Kw::RowLeft:
        m_rowDefinition.left = clampedTwips(token);
        break;
    case Kw::RowGap:
        m_rowDefinition.gap = std::clamp(token.parameter, 0, 1440);
        if (token.text == "trpaddl")
            m_rowDefinition.edgePaddingLeft = m_rowDefinition.gap;
        else if (token.text == "trpaddr")
            m_rowDefinition.edgePaddingRight = m_rowDefinition.gap;
        break;
    case Kw::RowHeader:
        m_rowDefinition.header = true;
        break;
    default:
        break;
    }
}

void Reader::characterWord(const Keyword& keyword, const Token& token)
{
    CharState& chr = group().chr;
    switch (keyword.kw) {
    case Kw::Plain: { // the text's formatting, not the field it stands in
        m_paragraphsBegun = m_paragraphsBegun || group().dest == Dest::Text;
        const int field = chr.field;
        chr = m_defaultChar;
        chr.field = field;
        break;
    }
    case Kw::CharacterStyle:
        if (group().dest == Dest::Text) {
            applyStyleWords(m_styles.characterWords(token.parameter), chr);
            chr.characterStyle = std::max(token.parameter, 0);
        }
        break;
    case Kw::Revised: // an insertion shown as plain text, kept as one
        if (group().dest == Dest::Text && toggleValue(token))
            m_unshown.trackedChanges = true;
        keepWordIn(chr.keptWords, token);
        break;
    default:
        applyCharacterWord(keyword, token.hasParameter, token.parameter, chr);
        break;
    }
}

// What a style or the document's defaults state, as if the text stated it.
void Reader::applyStyleWords(const std::vector<StyleWord>& words, CharState& chr)
{
    for (const StyleWord& word : words) {
        if (word.keyword.kw == Kw::Font) {
            if (word.hasParameter)
                chr.font = word.parameter;
        } else {
            applyCharacterWord(word.keyword, word.hasParameter, word.parameter, chr);
        }
    }
}

void Reader::applyCharacterWord(const Keyword& keyword, bool hasParameter, int parameter, CharState& chr)
{
    Token token(Token::Kind::Word);
    token.hasParameter = hasParameter;
    token.parameter = parameter;
    switch (keyword.kw) {
    case Kw::Bold:
        chr.bold = toggleValue(token);
        break;
    case Kw::Italic:
        chr.italic = toggleValue(token);
        break;
    case Kw::Underline:
        chr.underline = toggleValue(token) ? keyword.value : NoUnderline;
        break;
    case Kw::UnderlineNone:
        chr.underline = NoUnderline;
        break;
    case Kw::Strike:
        chr.strike = toggleValue(token);
        chr.doubleStrike = false;
        break;
    case Kw::DoubleStrike:
        chr.strike = chr.doubleStrike = toggleValue(token);
        break;
    case Kw::Caps:
        chr.caps = toggleValue(token);
        break;
    case Kw::SmallCaps:
        chr.smallCaps = toggleValue(token);
        break;
    case Kw::LetterSpacing:
        chr.letterSpacing = std::clamp(token.parameter, -MaxTwips / 5, MaxTwips / 5) * keyword.value;
        break;
    case Kw::Kerning:
        chr.kerning = toggleValue(token);
        break;
    case Kw::Hidden:
        chr.hidden = toggleValue(token);
        break;
    case Kw::Deleted:
        chr.hidden = chr.deleted = toggleValue(token);
        break;
    case Kw::FontSize:
        chr.halfPoints = token.parameter > 0 ? std::min(token.parameter, MaxHalfPoints) : DefaultHalfPoints;
        break;
    case Kw::Foreground:
        chr.foreground = std::max(token.parameter, 0);
        break;
    case Kw::Background:
        chr.background = std::max(token.parameter, 0);
        chr.backgroundWord = BackgroundWord(keyword.value);
        break;
    case Kw::Super:
        chr.vertical = toggleValue(token) ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        break;
    case Kw::Sub:
        chr.vertical = toggleValue(token) ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
        break;
    case Kw::NoSuperSub:
        chr.vertical = QTextCharFormat::AlignNormal;
        break;
    default:
        break;
    }
}

// The words that end a paragraph, and with it a page, a section, a cell or a row.
void Reader::breakWord(const Keyword& keyword, const Token&)
{
    if (group().dest != Dest::Text)
        return;
    switch (keyword.kw) {
    case Kw::Par:
        endParagraph();
        break;
    case Kw::Page:
        breakParagraph(ParagraphBreak::Page);
        break;
    case Kw::Column:
        breakParagraph(ParagraphBreak::Column);
        break;
    case Kw::Section:
        endSection();
        break;
    case Kw::Cell:
        endParagraph(true);
        break;
    case Kw::Row:
        endRow();
        break;
    case Kw::NestedCell:
        endParagraph(false, true);
        break;
    case Kw::NestedRow:
        endNestedRow();
        break;
    default:
        break;
    }
}

void Reader::paragraphWord(const Keyword& keyword, const Token& token)
{
    ParState& par = group().par;
    switch (keyword.kw) {
    case Kw::InTable:
        par.inTable = true;
        par.tableLevel = std::max(par.tableLevel, 1);
        break;
    case Kw::TableLevel:
        par.inTable = token.parameter > 0;
        par.tableLevel = std::clamp(token.parameter, 0, MaxTableNesting);
        break;
    case Kw::ParagraphDefault:
        endRowDefinition();
        m_paragraphsBegun = m_paragraphsBegun || group().dest == Dest::Text;
        par = ParState {};
        par.depth = int(m_groups.size());
        if (m_borderOwner == BorderOwner::Paragraph || m_borderOwner == BorderOwner::Page)
            m_borderOwner = BorderOwner::None;
        break;
    case Kw::ParagraphShading:
        par.shading = std::max(token.parameter, 0);
        break;
    case Kw::Style:
        // Word processors give a style they know by name its own look: the paragraph names it again.
        if (group().dest == Dest::Text && m_styles.has(token.parameter)) {
            par.style = token.parameter;
            applyStyleWords(m_styles.paragraphWords(token.parameter), group().chr);
        }
        break;
    case Kw::Align:
        par.align = Qt::Alignment(keyword.value);
        break;
    case Kw::LeftIndent:
        par.left = clampedTwips(token);
        par.leftStated = true;
        break;
    case Kw::RightIndent:
        par.right = clampedTwips(token);
        break;
    case Kw::FirstIndent:
        par.first = clampedTwips(token);
        par.firstStated = true;
        break;
    case Kw::SpaceBefore:
        par.before = std::max(clampedTwips(token), 0);
        par.spacingStated = true;
        break;
    case Kw::SpaceAfter:
        par.after = std::max(clampedTwips(token), 0);
        par.spacingStated = true;
        break;
    case Kw::SpaceBeforeAuto:
        par.beforeAuto = toggleValue(token);
        break;
    case Kw::SpaceAfterAuto:
        par.afterAuto = toggleValue(token);
        break;
    case Kw::LineSpacing:
        par.lineSpacing = clampedTwips(token);
        par.spacingStated = true;
        break;
    case Kw::LineMultiple:
        par.lineMultiple = toggleValue(token);
        break;
    case Kw::PageBreakBefore:
        par.pageBreakBefore = toggleValue(token);
        break;
    case Kw::ListOverride:
        par.listOverride = std::max(token.parameter, 0);
        break;
    case Kw::ParagraphListLevel:
        par.listLevel = std::clamp(token.parameter, 0, MaxListLevels - 1);
        break;
    case Kw::OutlineLevel:
        par.outlineLevel = std::clamp(token.parameter, -1, MaxListLevels);
        break;
    default:
        break;
    }
}

// A tab stop: its kind and leader come before its position, which ends it.
void Reader::tabWord(const Keyword& keyword, const Token& token)
{
    ParState& par = group().par;
    if (!readTabWord(keyword, token.parameter, par.tabs, par.nextTab))
        m_changesOnSave = true;
}

// A paragraph's or a run's border, which the editor does not draw: its words are kept with it, those
// that describe its line (kind, width, colour) included.
void Reader::borderWord(const Keyword& keyword, const Token& token)
{
    if (keyword.kw == Kw::ParagraphBorder || keyword.kw == Kw::CharacterBorder) {
        m_border = nullptr;
        m_borderOwner = keyword.kw == Kw::ParagraphBorder ? BorderOwner::Paragraph : BorderOwner::Character;
    }
    keepBorderPart(token);
}

void Reader::keepBorderPart(const Token& token)
{
    if (m_borderOwner == BorderOwner::Paragraph)
        keepWordIn(group().par.keptWords, token, KeptWordKind::Listed);
    else if (m_borderOwner == BorderOwner::Character)
        keepWordIn(group().chr.keptWords, token, KeptWordKind::Listed);
    else if (m_borderOwner == BorderOwner::Page && group().dest == Dest::Text)
        keepSectionWord(token);
    else if (m_borderOwner == BorderOwner::Row && m_inRowDefinition)
        keepWordIn(m_cellDefinition.keptWords, token, KeptWordKind::Listed);
}

void Reader::keptWord(const Keyword& keyword, const Token& token)
{
    QString& words = keyword.kw == Kw::KeptParagraph ? group().par.keptWords : group().chr.keptWords;
    keepWordIn(words, token, KeptWordKind(keyword.value));
}

// A word the reader does not know at all goes back where it stood: in a row's definition with the
// cell it defines; before the paragraph's text, at the depth of the paragraph's \pard, with the
// paragraph; anywhere else with the run it stands in.
void Reader::unknownWord(const Token& token)
{
    if (group().dest != Dest::Text)
        return;
    if (m_inRowDefinition) {
        keepWordIn(m_cellDefinition.keptWords, token);
        return;
    }
    if (!m_paragraphsBegun && m_groups.size() == 1) { // the document's own words, before its first paragraph
        if (token.text != "rtf")
            keepWordIn(m_documentWords, token);
        return;
    }
    const bool paragraphs = m_runs.empty() && int(m_groups.size()) <= group().par.depth;
    keepWordIn(paragraphs ? group().par.keptWords : group().chr.keptWords, token);
    m_unknownWordsKept = true;
}

// An unknown word goes back with the paragraph it was read in (or its runs), not again with every
// paragraph its group goes on into: it is written once where it stood, whatever it means.
void Reader::forgetUnknownWords()
{
    if (!std::exchange(m_unknownWordsKept, false))
        return;
    for (Group& open : m_groups) {
        open.chr.keptWords = withoutUnknownWords(open.chr.keptWords);
        open.par.keptWords = withoutUnknownWords(open.par.keptWords);
    }
}

// The row's definition ends where its cells' paragraphs begin; words stated after its last \cellx
// go back with its last cell.
void Reader::endRowDefinition()
{
    if (!std::exchange(m_inRowDefinition, false))
        return;
    if (!m_cellDefinition.keptWords.isEmpty() && !m_rowDefinition.cells.empty()
        && !keepSettings(m_rowDefinition.cells.back().keptWords, m_cellDefinition.keptWords))
        m_changesOnSave = true;
    m_cellDefinition.keptWords.clear();
}

void Reader::keepWordIn(QString& words, const Token& token, KeptWordKind kind)
{
    if (group().dest != Dest::Text)
        return;
    if (!keepWord(words, kind, token.text, token.hasParameter, token.parameter))
        m_changesOnSave = true;
}

} // namespace platform::rtf::detail
