#include "platform/rtf/keywords.h"

#include "platform/rtf/codepages.h"
#include "platform/rtf/effects.h"
#include "platform/rtf/keptwords.h"
#include "platform/rtf/sections.h"
#include "platform/rtf/tablewords.h"
#include "platform/rtf/tabstops.h"

#include <QChar>
#include <QTextListFormat>
#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace platform::rtf::detail {

namespace {

using KeywordTable = std::unordered_map<std::string_view, Keyword>;

// Capitals, spacing, tab stops, paragraph shading and borders, and the words of runs and paragraphs
// that the editor keeps without showing them.
void addEffectAndKeptWords(KeywordTable& t)
{
    t.emplace("caps", Keyword {Kw::Caps});
    t.emplace("scaps", Keyword {Kw::SmallCaps});
    t.emplace("expndtw", Keyword {Kw::LetterSpacing, 1});
    t.emplace("expnd", Keyword {Kw::LetterSpacing, 5});
    for (const TabKind& kind : TabKinds)
        t.emplace(kind.word, Keyword {Kw::TabKind, int(kind.type)});
    for (std::size_t leader = 0; leader < std::size(TabLeaders); ++leader)
        t.emplace(TabLeaders[leader].word, Keyword {Kw::TabLeader, int(leader)});
    t.emplace("tx", Keyword {Kw::TabPosition});
    t.emplace("cbpat", Keyword {Kw::ParagraphShading});
    for (const char* word : {"brdrt", "brdrl", "brdrb", "brdrr", "box", "brdrbtw", "brdrbar"})
        t.emplace(word, Keyword {Kw::ParagraphBorder});
    t.emplace("chbrdr", Keyword {Kw::CharacterBorder});
    for (const char* word :
         {"brsp", "brdrtnthsg", "brdrthtnsg", "brdrtnthtnsg", "brdrtnthmg", "brdrthtnmg", "brdrtnthtnmg", "brdrtnthlg",
          "brdrthtnlg", "brdrtnthtnlg", "brdrwavy", "brdrwavydb", "brdrdashdotstr", "brdrframe"})
        t.emplace(word, Keyword {Kw::BorderPart});
    // Effects, languages, tracked changes' authors and times, and the run's own shading pattern.
    for (const char* word :
         {"outl",   "shad",   "embo",      "impr",    "charscalex", "chshdng",   "chcfpat",     "ulc",
          "up",     "dn",     "accnone",   "accdot",  "acccomma",   "acccircle", "accunderdot", "lang",
          "langfe", "langnp", "langfenp",  "noproof", "revauth",    "revdttm",   "revauthdel",  "revdttmdel",
          "crauth", "crdate", "webhidden", "fittext", "animtext"})
        t.emplace(word, Keyword {Kw::KeptCharacter, int(KeptWordKind::Setting)});
    // Keeping lines together, widows, hyphenation, bar tabs, shading patterns, tracked changes of
    // paragraph formatting.
    for (const char* word :
         {"keepn",    "keep",           "hyphpar",     "noline",    "contextualspace", "shading",  "cfpat",
          "bghoriz",  "bgvert",         "bgfdiag",     "bgbdiag",   "bgcross",         "bgdcross", "bgdkhoriz",
          "bgdkvert", "bgdkfdiag",      "bgdkbdiag",   "bgdkcross", "bgdkdcross",      "prauth",   "prdate",
          "qd",       "nosnaplinegrid", "adjustright", "faauto",    "fahang",          "facenter", "faroman",
          "favar",    "fafixed",        "jclisttab",   "ltrpar",    "rtlpar"})
        t.emplace(word, Keyword {Kw::KeptParagraph, int(KeptWordKind::Setting)});
    t.emplace("tb", Keyword {Kw::KeptParagraph, int(KeptWordKind::Listed)}); // bar tabs, one word each
    // Widow control goes back as often as the paragraph states it: office suites read a paragraph's
    // last statement of it, and some write it twice, in the style's words and in the paragraph's.
    for (const char* word : {"widctlpar", "nowidctlpar"})
        t.emplace(word, Keyword {Kw::KeptParagraph, int(KeptWordKind::Listed)});
}

// Words the editor neither shows nor acts on, whose kind is known: kept with the run or the paragraph
// they belong to wherever they stand. A word not in the table at all is kept by where it stands
// (KeptWordReader::unknownWord()).
void addUnshownWords(KeywordTable& t)
{
    // Which kind of characters the words after them speak of: right-to-left, left-to-right, high and
    // low single-byte, double-byte.
    for (const char* word : {"rtlch", "ltrch", "hich", "loch", "dbch"})
        t.emplace(word, Keyword {Kw::KeptCharacter, int(KeptWordKind::Selector)});
    // Revision-save ids, the associated character formatting (fonts, sizes and effects of the other
    // kinds of characters), the character grid.
    for (const char* word : {"insrsid", "charrsid", "delrsid", "af",  "afs",   "ab",      "ai",    "aul",   "aulnone",
                             "auld",    "auldb",    "aulw",    "acf", "alang", "astrike", "ashad", "aoutl", "acaps",
                             "ascaps",  "aexpnd",   "aup",     "adn", "aembo", "aimpr",   "fcs",   "cgrid"})
        t.emplace(word, Keyword {Kw::KeptCharacter, int(KeptWordKind::Setting)});
    // The paragraph's revision-save id, its indents from the start and end of the line, Asian
    // typography, indents and spacing in characters, a frame's position and wrapping.
    for (const char* word :
         {"pararsid",   "lin",         "rin",          "aspalpha",  "aspnum",    "nooverflow", "overflowpunct",
          "nocwrap",    "nowwrap",     "toplinepunct", "yts",       "cufi",      "culi",       "curi",
          "lisa",       "lisb",        "wrapdefault",  "absw",      "absh",      "absnoovrlp", "posx",
          "posy",       "posxc",       "posxl",        "posxr",     "posxi",     "posxo",      "posyc",
          "posyt",      "posyb",       "posyin",       "posyout",   "posyil",    "phmrg",      "phpg",
          "phcol",      "pvmrg",       "pvpg",         "pvpara",    "dxfrtext",  "dfrmtxtx",   "dfrmtxty",
          "wraparound", "wrapthrough", "wraptight",    "abslock",   "dropcapli", "dropcapt",   "frmtxlrtb",
          "frmtxtbrl",  "frmtxbtlr",   "frmtxlrtbv",   "frmtxtbrlv"})
        t.emplace(word, Keyword {Kw::KeptParagraph, int(KeptWordKind::Setting)});
}

const KeywordTable& keywords()
{
    static const KeywordTable table = [] {
        KeywordTable t {
            {"fonttbl", {Kw::FontTable}},
            {"colortbl", {Kw::ColorTable}},
            {"pntext", {Kw::ListMarker}},
            {"listtext", {Kw::ListMarker}},
            {"pn", {Kw::Pn}},
            {"pnlvlblt", {Kw::PnBullet}},
            {"pnlvlcont", {Kw::PnContinue}},
            {"ansi", {Kw::CodePage, WesternCodePage}},
            {"mac", {Kw::CodePage, 10000}},
            {"pc", {Kw::CodePage, 437}},
            {"pca", {Kw::CodePage, 850}},
            {"ansicpg", {Kw::AnsiCodePage}},
            {"deff", {Kw::DefaultFont}},
            {"deftab", {Kw::DefaultTab}},
            {"uc", {Kw::UnicodeSkip}},
            {"u", {Kw::Unicode}},
            {"f", {Kw::Font}},
            {"fcharset", {Kw::FontCharset}},
            {"cpg", {Kw::FontCodePage}},
            {"red", {Kw::Red}},
            {"green", {Kw::Green}},
            {"blue", {Kw::Blue}},
            {"plain", {Kw::Plain}},
            {"b", {Kw::Bold}},
            {"i", {Kw::Italic}},
            {"ulnone", {Kw::UnderlineNone}},
            {"strike", {Kw::Strike}},
            {"striked", {Kw::DoubleStrike}},
            {"fs", {Kw::FontSize}},
            {"kerning", {Kw::Kerning}},
            {"cf", {Kw::Foreground}},
            {"cb", {Kw::Background, CbWord}},
            {"highlight", {Kw::Background, HighlightWord}},
            {"chcbpat", {Kw::Background, ShadingBackgroundWord}},
            {"super", {Kw::Super}},
            {"sub", {Kw::Sub}},
            {"nosupersub", {Kw::NoSuperSub}},
            {"v", {Kw::Hidden}},
            {"deleted", {Kw::Deleted}},
            {"revised", {Kw::Revised}},
            {"pard", {Kw::ParagraphDefault}},
            {"s", {Kw::Style}},
            {"cs", {Kw::CharacterStyle}},
            {"ql", {Kw::Align, Qt::AlignLeft}},
            {"qr", {Kw::Align, Qt::AlignRight}},
            {"qc", {Kw::Align, Qt::AlignHCenter}},
            {"qj", {Kw::Align, Qt::AlignJustify}},
            {"li", {Kw::LeftIndent}},
            {"ri", {Kw::RightIndent}},
            {"fi", {Kw::FirstIndent}},
            {"sb", {Kw::SpaceBefore}},
            {"sa", {Kw::SpaceAfter}},
            {"sbauto", {Kw::SpaceBeforeAuto}},
            {"saauto", {Kw::SpaceAfterAuto}},
            {"sl", {Kw::LineSpacing}},
            {"slmult", {Kw::LineMultiple}},
            {"pagebb", {Kw::PageBreakBefore}},
            {"ls", {Kw::ListOverride}},
            {"ilvl", {Kw::ParagraphListLevel}},
            {"outlinelevel", {Kw::OutlineLevel}},
            {"listtable", {Kw::ListTable}},
            {"listoverridetable", {Kw::ListOverrideTable}},
            {"field", {Kw::Field}},
            {"fldrslt", {Kw::FieldResult}},
            {"par", {Kw::Par}},
            {"sect", {Kw::Section}},
            {"column", {Kw::Column}},
            {"page", {Kw::Page}},
            {"cell", {Kw::Cell}},
            {"nestcell", {Kw::NestedCell}},
            {"row", {Kw::Row}},
            {"nestrow", {Kw::NestedRow}},
            {"intbl", {Kw::InTable}},
            {"itap", {Kw::TableLevel}},
            {"trowd", {Kw::RowDefault}},
            {"cellx", {Kw::CellRight}},
            {"clmgf", {Kw::CellMerge, MergeFirst}},
            {"clmrg", {Kw::CellMerge, MergeNext}},
            {"clvmgf", {Kw::CellMerge, MergeDownFirst}},
            {"clvmrg", {Kw::CellMerge, MergeDown}},
            {"brdrw", {Kw::BorderWidth}},
            {"brdrcf", {Kw::BorderColor}},
            {"clcbpat", {Kw::CellShading}},
            // Word reads \clpadl as the space above a cell's text and \clpadt as the space to its left.
            {"clpadl", {Kw::CellPaddingTop}},
            {"clpadb", {Kw::CellPaddingBottom}},
            {"trql", {Kw::RowAlign, Qt::AlignLeft}},
            {"trqc", {Kw::RowAlign, Qt::AlignHCenter}},
            {"trqr", {Kw::RowAlign, Qt::AlignRight}},
            {"trleft", {Kw::RowLeft}},
            {"trhdr", {Kw::RowHeader}},
            {"chftn", {Kw::NoteMark}},
            {"chatn", {Kw::CommentMark}},
            {"trgaph", {Kw::RowGap}},
            {"trpaddl", {Kw::RowGap}},
            {"trpaddr", {Kw::RowGap}},
            {"clpadt", {Kw::RowGap}},
            {"clpadr", {Kw::RowGap}},
            {"tab", {Kw::Character, '\t'}},
            {"line", {Kw::Character, QChar::LineSeparator}},
            {"emdash", {Kw::Character, 0x2014}},
            {"endash", {Kw::Character, 0x2013}},
            {"bullet", {Kw::Character, 0x2022}},
            {"lquote", {Kw::Character, 0x2018}},
            {"rquote", {Kw::Character, 0x2019}},
            {"ldblquote", {Kw::Character, 0x201c}},
            {"rdblquote", {Kw::Character, 0x201d}},
            {"emspace", {Kw::Character, 0x2003}},
            {"enspace", {Kw::Character, 0x2002}},
            {"qmspace", {Kw::Character, 0x2005}},
            {"zwbo", {Kw::Character, 0x200b}},
            {"zwj", {Kw::Character, 0x200d}},
            {"zwnj", {Kw::Character, 0x200c}},
            {"ltrmark", {Kw::Character, 0x200e}},
            {"rtlmark", {Kw::Character, 0x200f}},
        };
        for (const char* word :
             {"paperw", "paperh", "margl", "margr", "margt", "margb", "landscape", "gutter", "pgwsxn", "pghsxn",
              "marglsxn", "margrsxn", "margtsxn", "margbsxn", "lndscpsxn", "guttersxn", "headery", "footery"})
            t.emplace(word, Keyword {Kw::PageSetup});
        // The borders of rows: what follows them is not a cell's. (A page's are a section's words.)
        for (const char* word : {"trbrdrt", "trbrdrl", "trbrdrb", "trbrdrr", "trbrdrh", "trbrdrv"})
            t.emplace(word, Keyword {Kw::OtherBorder});
        for (std::size_t side = 0; side < std::size(CellBorderProperties); ++side)
            t.emplace(CellBorderProperties[side].word, Keyword {Kw::CellBorder, int(side)});
        for (const BorderLine& line : BorderLines)
            t.emplace(line.word, Keyword {Kw::BorderStyle, int(line.style)});
        for (const CellVerticalWord& vertical : CellVerticalWords)
            t.emplace(vertical.word, Keyword {Kw::CellVertical, int(vertical.alignment)});
        // Every kind of underline, as the line the editor draws for it; \ulc is its colour, not an underline.
        for (std::size_t kind = 0; kind < std::size(UnderlineWords); ++kind)
            t.emplace(UnderlineWords[kind].word, Keyword {Kw::Underline, int(kind)});
        addEffectAndKeptWords(t);
        addUnshownWords(t);
        for (const char* word : {"clpadfl", "clpadfb", "viewkind"})
            t.emplace(word, Keyword {Kw::WrittenAfresh});
        // The units of the paddings beside a cell's text, written afresh with those paddings.
        for (const char* word : {"clpadft", "clpadfr", "trpaddfl", "trpaddfr"})
            t.emplace(word, Keyword {Kw::WrittenAfresh});
        // WordPad's numbering, with the style each kind of number stands for (0: numbers kept as text).
        const std::pair<const char*, int> numbered[] = {{"pnlvl", 0},
                                                        {"pnlvlbody", 0},
                                                        {"pndec", int(QTextListFormat::ListDecimal)},
                                                        {"pnucltr", int(QTextListFormat::ListUpperAlpha)},
                                                        {"pnlcltr", int(QTextListFormat::ListLowerAlpha)},
                                                        {"pnucrm", int(QTextListFormat::ListUpperRoman)},
                                                        {"pnlcrm", int(QTextListFormat::ListLowerRoman)},
                                                        {"pncard", 0},
                                                        {"pnord", 0},
                                                        {"pnordt", 0}};
        for (const auto& [word, style] : numbered)
            t.emplace(word, Keyword {Kw::PnNumbered, style});
        // Destinations whose content is not part of the text.
        const auto skipped = [&t](std::initializer_list<const char*> words) {
            for (const char* word : words)
                t.emplace(word, Keyword {Kw::SkipDestination});
        };
        // The document's tables and properties, styles and lists' pictures.
        skipped({"stylesheet", "info", "revtbl", "rsidtbl", "pgdsctbl", "themedata", "colorschememapping",
                 "latentstyles", "datastore", "xmlnstbl", "generator", "filetbl", "docvar", "userprops", "template",
                 "mmathPr", "listpicture"});
        // The document's information.
        skipped({"author", "operator", "title", "subject", "keywords", "comment", "company", "doccomm", "creatim",
                 "revtim", "printim", "buptim", "hlinkbase", "category", "manager"});
        // Headers and footers, notes, comments and their separators.
        skipped({"header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote",
                 "annotation", "atnid", "atnauthor", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "ftncn", "aftncn"});
        // Pictures, shapes, objects and fonts' alternatives and files.
        skipped({"pict", "object", "shp", "shpgrp", "shpinst", "shppict", "nonshppict", "do", "objdata", "result",
                 "falt", "panose", "fname", "fontemb", "fontfile"});
        // Old-style numbering's texts and levels, bookmarks, fields' instructions, index and contents entries, tables
        // inside cells.
        skipped({"pntxta", "pntxtb", "pnseclvl", "bkmkstart", "bkmkend", "fldinst", "xe", "tc", "txe", "nesttableprops",
                 "nonesttables"});
        // What a section sets; the page's words among them are read as the page set-up as well.
        for (const std::string_view word : sectionWords())
            t.emplace(word, Keyword {Kw::SectionWord});
        return t;
    }();
    return table;
}

} // namespace

const Keyword* findKeyword(QByteArrayView word)
{
    const auto& table = keywords();
    const auto found = table.find(std::string_view(word.data(), size_t(word.size())));
    return found == table.end() ? nullptr : &found->second;
}

bool isParagraphFormat(Kw kind)
{
    constexpr Kw Kinds[]
        = {Kw::Align,           Kw::LeftIndent,      Kw::RightIndent,      Kw::FirstIndent,   Kw::SpaceBefore,
           Kw::SpaceAfter,      Kw::SpaceBeforeAuto, Kw::SpaceAfterAuto,   Kw::LineSpacing,   Kw::LineMultiple,
           Kw::PageBreakBefore, Kw::OutlineLevel,    Kw::ParagraphShading, Kw::KeptParagraph, Kw::ParagraphBorder,
           Kw::TabKind,         Kw::TabLeader,       Kw::TabPosition};
    return std::find(std::begin(Kinds), std::end(Kinds), kind) != std::end(Kinds);
}

bool isCharacterFormat(Kw kind)
{
    constexpr Kw Kinds[]
        = {Kw::Font,         Kw::Bold,       Kw::Italic,    Kw::Underline,     Kw::UnderlineNone, Kw::Strike,
           Kw::DoubleStrike, Kw::Caps,       Kw::SmallCaps, Kw::LetterSpacing, Kw::Kerning,       Kw::FontSize,
           Kw::Foreground,   Kw::Background, Kw::Super,     Kw::Sub,           Kw::NoSuperSub};
    return std::find(std::begin(Kinds), std::end(Kinds), kind) != std::end(Kinds);
}

} // namespace platform::rtf::detail
