#include "platform/rtf/reader.h"

#include <algorithm>
#include <utility>

namespace platform::rtf::detail {

void TextReader::appendText(const QString& text)
{
    if (text.isEmpty())
        return;
    const Group& current = m_state.group();
    switch (current.dest) {
    case Dest::Text: {
        m_reader.tables().endRowDefinition();
        m_paragraphsBegun = true;
        if (current.chr.hidden) {
            m_reader.keptGroups().keepHiddenText(text);
            return;
        }
        ++m_state.textAppended;
        m_closedParagraph.reset(); // text after the group: the formatting in force here is the paragraph's
        // Kept groups stand before text the document will hold, never before characters it drops.
        CharState chr = m_reader.styles().shownFormat(current.chr);
        chr.bookmarks = m_reader.keptGroups().openBookmarks();
        if (!m_state.pendingGroups.isEmpty() && !sanitized(text).isEmpty()) {
            m_state.runs.push_back({text, chr, std::exchange(m_state.pendingGroups, {}), std::nullopt});
            break;
        }
        appendToRuns(m_state.runs, text, chr);
        break;
    }
    case Dest::ListMarker:
        m_reader.lists().markerText(text, current.chr);
        break;
    case Dest::FontTable:
        m_reader.fonts().nameText(text);
        break;
    default:
        break;
    }
}

void TextReader::unicodeWord(const Keyword&, const Token& token)
{
    if (!token.hasParameter)
        return;
    int value = token.parameter;
    if (value < 0 && value >= -32768)
        value += 65536;
    if (value > 0)
        appendCharacter(value <= 0xffff ? char16_t(value) : char16_t(QChar::ReplacementCharacter), true);
    m_reader.skipFallback(m_state.group().unicodeSkip);
}

// A character named by a word. In a symbol font it goes back as \uN, as it was named (a word for a
// sign, \bullet or \emdash, as its \uN), not as a byte or in another font (symbolfonts.h); the
// private-use form of a glyph (\u61617) is held as the byte's character, so that it shows as the
// font draws it. A tab or a line break is written as its word whatever the font.
void TextReader::appendCharacter(char16_t character, bool unicode)
{
    const int page = m_reader.fonts().codePage();
    const bool layout = character < 0x20 || character == QChar::LineSeparator;
    if (!isSymbolCodePage(page) || layout) {
        appendText(QString(QChar(character)));
        return;
    }
    const std::optional<unsigned char> byte = symbolByte(page, character);
    const bool privateUse = byte && unicode && character >= 0xf000;
    const SymbolForm form = privateUse ? SymbolForm::PrivateUse : SymbolForm::Unicode;
    if (byte)
        character = symbolCharacter(page, *byte);
    CharState& chr = m_state.group().chr;
    const SymbolForm before = std::exchange(chr.symbolForm, form);
    appendText(QString(QChar(character)));
    chr.symbolForm = before;
}

void TextReader::characterWord(const Keyword& keyword, const Token& token)
{
    CharState& chr = m_state.group().chr;
    switch (keyword.kw) {
    case Kw::Plain: { // the text's formatting, not the field it stands in
        m_paragraphsBegun = m_paragraphsBegun || m_state.group().dest == Dest::Text;
        const int field = chr.field;
        chr = m_reader.styles().defaultChar();
        chr.field = field;
        if (m_state.group().dest == Dest::Text)
            m_reader.styles().applyParagraphStyle(chr);
        break;
    }
    case Kw::Revised: // an insertion shown as plain text, kept as one
        if (m_state.group().dest == Dest::Text && toggleValue(token))
            m_state.unshown.trackedChanges = true;
        m_reader.keptWords().keepWordIn(chr.keptWords, token);
        break;
    default:
        applyCharacterWord(keyword, token.hasParameter, token.parameter, chr);
        chr.sizeStated = chr.sizeStated || keyword.kw == Kw::FontSize;
        break;
    }
}

void TextReader::applyCharacterWord(const Keyword& keyword, bool hasParameter, int parameter, CharState& chr)
{
    Token token(Token::Kind::Word);
    token.hasParameter = hasParameter;
    token.parameter = parameter;
    // The words that turn one effect on or off.
    static constexpr std::pair<Kw, bool CharState::*> Toggles[] = {
        {Kw::Bold, &CharState::bold},           {Kw::Italic, &CharState::italic},   {Kw::Caps, &CharState::caps},
        {Kw::SmallCaps, &CharState::smallCaps}, {Kw::Kerning, &CharState::kerning}, {Kw::Hidden, &CharState::hidden}};
    for (const auto& [kind, effect] : Toggles) {
        if (keyword.kw == kind)
            chr.*effect = toggleValue(token);
    }
    switch (keyword.kw) {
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
    case Kw::LetterSpacing:
        chr.letterSpacing = std::clamp(token.parameter, -MaxTwips / 5, MaxTwips / 5) * keyword.value;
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
void TextReader::breakWord(const Keyword& keyword, const Token&)
{
    if (m_state.group().dest != Dest::Text)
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
        m_reader.sections().endSection();
        break;
    case Kw::Cell:
        endParagraph(true);
        break;
    case Kw::Row:
        m_reader.tables().endRow();
        break;
    case Kw::NestedCell:
        endParagraph(false, true);
        break;
    case Kw::NestedRow:
        m_reader.tables().endNestedRow();
        break;
    default:
        break;
    }
}

void TextReader::paragraphWord(const Keyword& keyword, const Token& token)
{
    ParState& par = m_state.group().par;
    m_reader.lists().listWordOrder(keyword);
    static constexpr std::pair<Kw, bool ParState::*> Toggles[] = {{Kw::SpaceBeforeAuto, &ParState::beforeAuto},
                                                                  {Kw::SpaceAfterAuto, &ParState::afterAuto},
                                                                  {Kw::LineMultiple, &ParState::lineMultiple},
                                                                  {Kw::PageBreakBefore, &ParState::pageBreakBefore}};
    for (const auto& [kind, setting] : Toggles) {
        if (keyword.kw == kind)
            par.*setting = toggleValue(token);
    }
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
        m_reader.tables().endRowDefinition();
        m_paragraphsBegun = m_paragraphsBegun || m_state.group().dest == Dest::Text;
        par = ParState {};
        par.depth = int(m_state.groups.size());
        m_reader.keptWords().paragraphDefault();
        break;
    case Kw::ParagraphShading:
        par.shading = std::max(token.parameter, 0);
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
    case Kw::LineSpacing:
        par.lineSpacing = clampedTwips(token);
        par.spacingStated = true;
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
void TextReader::tabWord(const Keyword& keyword, const Token& token)
{
    ParState& par = m_state.group().par;
    if (!readTabWord(keyword, token.parameter, par.tabs, par.nextTab))
        m_state.changesOnSave = true;
}

// Words of the paragraph stated in a group of its text (office suites write a paragraph's border so)
// are the paragraph's while it goes on, as office suites read them.
void TextReader::groupEnded(const Group& closed)
{
    Group& open = m_state.group();
    // A paragraph whose formatting was set (\pard) inside a group that closes before the paragraph
    // ends keeps that formatting, as office suites write the last entry of a table of contents:
    // `{\fldrslt ...\par\pard\s23 entry}}\par`.
    if (closed.dest == Dest::Text && open.dest == Dest::Text && closed.par.depth > int(m_state.groups.size())
        && !m_state.runs.empty())
        m_closedParagraph = closed.par;
    if (closed.dest == Dest::Text && open.dest == Dest::Text && closed.par.depth == open.par.depth
        && closed.par.keptWords != open.par.keptWords)
        open.par.keptWords = closed.par.keptWords;
}

} // namespace platform::rtf::detail
