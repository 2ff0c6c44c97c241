#include "platform/rtf/wordcount.h"

#include "platform/rtf/keywords.h"
#include "platform/rtf/lexer.h"

#include <QChar>
#include <QHashFunctions>

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::rtf::detail {

namespace {

// How often a word was counted, and the unit (paragraph, entry or row) it was last counted in.
struct Tally
{
    int count = 0;
    qint64 unit = -1;
    // The zone it was last counted for: a word stated again in a paragraph after a destination
    // inside it (a note, a bookmark) is still the paragraph's one statement of it.
    qint64 counted = -1;
    // In a row's definition: the definition being read, how often it stated the word so far, and
    // the most any definition of the row stated it.
    qint64 definition = -1;
    int inDefinition = 0;
    int mostInRow = 0;
};

// Everything counted of one word; its meaning to the reader looked up once.
struct Entry
{
    const Keyword* keyword = nullptr;
    Tally word;
    Tally zero; // the word with a parameter of 0
    Tally font; // in the font table
    Tally fontZero;
    // In rows' definitions, of the outer tables and of tables inside cells apart (whose rows are
    // defined while a row of the outer table is open), the word and its form with 0.
    Tally rows[2];
    Tally rowZeros[2];
    bool otherValueDefined = false; // the defaults state it with a value other than 0
};

struct ViewHash
{
    std::size_t operator()(QByteArrayView view) const noexcept { return qHash(view); }
};

enum class Area {
    Body,
    Label, // a list's label for readers without lists: only destinations of its own count
    Colours, // not counted
    Fonts, // each entry a unit, counted apart
    Table, // the style sheet or the list table: each entry a unit
};

struct Group
{
    Area area = Area::Body;
    bool definitions = false; // the document's default formatting, which all its text inherits
    bool nestedTable = false; // in the definition of a table inside a cell
    bool opensZone = false; // a destination or an entry of a table: a unit of its own
    bool endedRow = false; // a row ended inside it: so did the paragraph it stands in
    qint64 outerZone = 0;
    // Whether it formats nothing so far: it holds only words of a run's formatting, and no text,
    // group, break or other word; and how many words were pending when it opened.
    bool formatsNothing = true;
    std::size_t pendingAtOpen = 0;
};

// A word stated in a zone, counted once the zone ends as a paragraph (and, when it ends a row, if
// it is a word of the paragraph's formatting).
struct Pending
{
    Tally* tally;
    qint64 zone;
    // A word of the paragraph's formatting, with the text read and the group depth when it was
    // stated: \pard in the same group before any more text takes it back unstated.
    bool paragraphWord = false;
    qint64 textMark = 0;
    std::size_t depth = 0;
};

bool saysNothingOwn(const Keyword& keyword)
{
    constexpr Kw Kinds[] = {Kw::CodePage,      Kw::AnsiCodePage,     Kw::DefaultFont,  Kw::UnicodeSkip,   Kw::Unicode,
                            Kw::Plain,         Kw::ParagraphDefault, Kw::NoSuperSub,   Kw::UnderlineNone, Kw::PageSetup,
                            Kw::WrittenAfresh, Kw::FontCharset,      Kw::FontCodePage, Kw::Red,           Kw::Green,
                            Kw::Blue};
    if (keyword.kw == Kw::Character)
        return keyword.value != '\t' && keyword.value != QChar::LineSeparator;
    if (keyword.kw == Kw::Align || keyword.kw == Kw::RowAlign)
        return keyword.value == Qt::AlignLeft;
    return std::find(std::begin(Kinds), std::end(Kinds), keyword.kw) != std::end(Kinds);
}

// \brdrnone states no border, what a side has without it (\brdrnil, which takes off a border a
// table's style gives, is counted).
bool saysNothingOwn(QByteArrayView name)
{
    return name == "brdrnone" || name == "sectd" || name == "ltrpar" || name == "ltrch" || name == "ltrsect"
        || name == "ltrrow";
}

// Words that format the characters of the run they stand in, and nothing else: stated in a group
// that closes holding no text, they format no character.
bool formatsCharacters(Kw kind)
{
    return isCharacterFormat(kind) || kind == Kw::Plain || kind == Kw::KeptCharacter;
}

bool isDestination(Kw kind)
{
    return kind == Kw::SkipDestination || kind == Kw::ListTable || kind == Kw::ListOverrideTable || kind == Kw::Field
        || kind == Kw::FieldResult || kind == Kw::FontTable || kind == Kw::ColorTable || kind == Kw::Pn;
}

bool endsParagraph(Kw kind)
{
    return kind == Kw::Par || kind == Kw::Column || kind == Kw::Section || kind == Kw::Cell || kind == Kw::Row
        || kind == Kw::NestedCell || kind == Kw::NestedRow;
}

// Words each of which is a part of the text, counted every time: breaks, notes' marks, tabs and
// line breaks.
bool countsEachOne(const Keyword& keyword)
{
    return endsParagraph(keyword.kw) || keyword.kw == Kw::Page || keyword.kw == Kw::NoteMark
        || (keyword.kw == Kw::Character && (keyword.value == '\t' || keyword.value == QChar::LineSeparator));
}

// Words of a row's definition counted for each cell that states them: the cells themselves and how
// they are merged. A cell's other words count once for the row.
bool countsEachCell(QByteArrayView name)
{
    return name == "cellx" || name == "clmgf" || name == "clmrg" || name == "clvmgf" || name == "clvmrg";
}

class Counter
{
public:
    explicit Counter(QByteArrayView rtf)
        : m_lexer(rtf)
    {
        m_groups.push_back(Group());
        m_zone = ++m_units;
        m_row[0] = ++m_units;
        m_row[1] = ++m_units;
    }

    WordCounts run();

private:
    void openGroup();
    void closeGroup();
    void text(QByteArrayView text);
    void word(const Token& token, bool first, bool starred);
    void destination(QByteArrayView name, Group& group);

    Entry& entry(QByteArrayView name);
    void countInZone(Tally& tally, bool paragraphWord = false);
    void takeBackParagraphWords();
    void takeBack(Tally& tally);
    void takeBackUnformatting(const Group& group);
    void countInRow(Tally& tally, int level, bool eachCell);
    void newZone()
    {
        m_zone = ++m_units;
        m_zoneText = m_textMark;
    }
    void defineCell(QByteArrayView name);
    void takeBackZone();
    // Ends the zone: its words count when it was a paragraph (or an entry); when it ended a row,
    // only the words of the paragraph's formatting the row's end mark states.
    void endZone(bool rowEnd = false);

    Lexer m_lexer;
    std::vector<Group> m_groups;
    std::unordered_map<QByteArrayView, Entry, ViewHash> m_entries;
    QHash<QByteArray, int> m_destinations;
    std::vector<Pending> m_pending;
    qint64 m_units = 0;
    qint64 m_zone = 0;
    qint64 m_row[2] = {0, 0}; // the row being read: of the outer table, of a table inside a cell
    qint64 m_definition = 0; // the row definition being read
    bool m_inDefinition = false;
    qint64 m_textMark = 0; // how many pieces of text were read
    qint64 m_zoneText = 0; // m_textMark where the zone began
    // Of the outer table's row: which of the cells its definition states are merged into another
    // (\clvmrg, \clmrg), whether the cell being defined is, and how many of its cells have ended.
    std::vector<bool> m_merged;
    bool m_definingMerged = false;
    std::size_t m_cellsEnded = 0;
};

WordCounts Counter::run()
{
    bool groupStart = false; // the token before opened a group (or was its \*)
    bool starred = false;
    for (Token token = m_lexer.next(); token.kind != Token::Kind::End; token = m_lexer.next()) {
        const bool first = std::exchange(groupStart, false);
        switch (token.kind) {
        case Token::Kind::GroupStart:
            openGroup();
            groupStart = true;
            starred = false;
            break;
        case Token::Kind::GroupEnd:
            closeGroup();
            break;
        case Token::Kind::Symbol:
            if (token.symbol == '*' && first) {
                groupStart = true;
                starred = true;
            }
            break;
        case Token::Kind::Word:
            word(token, first, starred);
            break;
        case Token::Kind::Text:
            text(token.text);
            break;
        default:
            break;
        }
    }
    while (m_groups.size() > 1)
        closeGroup();
    endZone();

    WordCounts counts;
    counts.destinations = std::move(m_destinations);
    for (const auto& [name, entry] : m_entries) {
        const QByteArray word = name.toByteArray();
        if (const int times = entry.word.count + entry.rows[0].count + entry.rows[1].count)
            counts.words.insert(word, times);
        const int zeros = entry.zero.count + entry.rowZeros[0].count + entry.rowZeros[1].count;
        if (zeros && entry.otherValueDefined)
            counts.words.insert(word + '0', zeros);
        if (entry.font.count)
            counts.fonts.insert(word, entry.font.count);
        if (entry.fontZero.count)
            counts.fonts.insert(word + '0', entry.fontZero.count);
    }
    return counts;
}

void Counter::openGroup()
{
    Group group;
    const Group& outer = m_groups.back();
    group.area = outer.area;
    group.definitions = outer.definitions;
    group.nestedTable = outer.nestedTable;
    group.pendingAtOpen = m_pending.size();
    m_groups.back().formatsNothing = false;
    if (outer.area == Area::Fonts || outer.area == Area::Table) {
        group.opensZone = true;
        group.outerZone = m_zone;
        newZone();
    }
    m_groups.push_back(group);
}

void Counter::closeGroup()
{
    if (m_groups.size() == 1)
        return;
    const Group group = m_groups.back();
    if (group.formatsNothing && group.area == Area::Body)
        takeBackUnformatting(group);
    m_groups.pop_back();
    if (group.opensZone) {
        endZone();
        m_zone = group.outerZone;
    }
    // A row of a table inside a cell is ended inside the group of its properties, after the
    // paragraph that stands for it.
    if (group.endedRow) {
        endZone(true);
        newZone();
    }
}

void Counter::text(QByteArrayView text)
{
    if (m_groups.back().area == Area::Fonts && text.contains(';')) {
        endZone();
        newZone();
    }
    if (m_inDefinition && !text.trimmed().isEmpty())
        m_inDefinition = false;
    ++m_textMark;
    m_groups.back().formatsNothing = false;
}

Entry& Counter::entry(QByteArrayView name)
{
    auto [it, added] = m_entries.try_emplace(name);
    if (added)
        it->second.keyword = findKeyword(name);
    return it->second;
}

void Counter::destination(QByteArrayView name, Group& group)
{
    ++m_destinations[name.toByteArray()];
    const Keyword* keyword = findKeyword(name);
    if (keyword && keyword->kw == Kw::FontTable)
        group.area = Area::Fonts;
    else if (keyword && keyword->kw == Kw::ColorTable)
        group.area = Area::Colours;
    else if (name == "stylesheet" || name == "listtable" || name == "listoverridetable")
        group.area = Area::Table;
    group.definitions = group.definitions || name == "defchp" || name == "defpap";
    group.nestedTable = group.nestedTable || name == "nesttableprops";
    // A field and its result are part of the text: their paragraphs are the body's.
    const bool inText = keyword && (keyword->kw == Kw::Field || keyword->kw == Kw::FieldResult);
    if (!group.opensZone && !inText) {
        group.opensZone = true;
        group.outerZone = m_zone;
        newZone();
    }
}

void Counter::word(const Token& token, bool first, bool starred)
{
    Group& group = m_groups.back();
    if (group.area == Area::Colours)
        return;
    const QByteArrayView name = token.text;
    Entry& counted = entry(name);
    const Keyword* keyword = counted.keyword;
    if ((first && starred) || !keyword || !formatsCharacters(keyword->kw))
        group.formatsNothing = false;
    if (group.area == Area::Label) {
        if (first && starred)
            destination(name, group);
        return;
    }
    if (first && keyword && keyword->kw == Kw::ListMarker) {
        group.area = Area::Label;
        return;
    }
    if (first && (starred || (keyword && isDestination(keyword->kw)))) {
        destination(name, group);
        return;
    }
    const bool zero = token.hasParameter && token.parameter == 0;
    if (group.definitions && token.hasParameter && !zero)
        counted.otherValueDefined = true;
    if (group.area == Area::Fonts) {
        // A font's character set and code page say which letters its name and text are.
        if (!keyword || !saysNothingOwn(*keyword) || keyword->kw == Kw::FontCharset || keyword->kw == Kw::FontCodePage)
            countInZone(zero ? counted.fontZero : counted.font);
        return;
    }

    if (!group.nestedTable)
        defineCell(name);
    if (name == "trowd") {
        m_inDefinition = true;
        m_definition = ++m_units;
    } else if (name == "pard" || (keyword && endsParagraph(keyword->kw))) {
        m_inDefinition = false;
    }
    if (name == "pard")
        takeBackParagraphWords();
    // \itap1 states the depth \intbl gives.
    const bool outerDepth = name == "itap" && token.parameter == 1;
    if ((keyword && saysNothingOwn(*keyword)) || saysNothingOwn(name) || outerDepth)
        return;
    Tally& tally = zero ? counted.zero : counted.word;
    const int level = group.nestedTable ? 1 : 0;
    if (keyword && countsEachOne(*keyword)) {
        ++tally.count;
    } else if (m_inDefinition) {
        countInRow(zero ? counted.rowZeros[level] : counted.rows[level], level, countsEachCell(name));
    } else {
        const bool paragraphWord = keyword && isParagraphFormat(keyword->kw);
        // A paragraph has one value of each of its words: stated again with 0 (or the other way
        // round), only the last statement counts.
        if (paragraphWord)
            takeBack(zero ? counted.word : counted.zero);
        countInZone(tally, paragraphWord);
    }
    if (keyword && keyword->kw == Kw::Cell) {
        // A cell merged into another shows that cell: its paragraph, holding no text, states nothing
        // of its own.
        const std::size_t cell = m_cellsEnded++;
        if (cell < m_merged.size() && m_merged[cell] && m_textMark == m_zoneText)
            takeBackZone();
    } else if (keyword && keyword->kw == Kw::Row) {
        m_cellsEnded = 0;
    }
    if (keyword && endsParagraph(keyword->kw)) {
        const bool row = keyword->kw == Kw::Row || keyword->kw == Kw::NestedRow;
        endZone(row);
        newZone();
        if (row) {
            m_row[level] = ++m_units;
            group.endedRow = group.opensZone;
        }
    }
}

void Counter::countInZone(Tally& tally, bool paragraphWord)
{
    if (tally.unit == m_zone)
        return;
    tally.unit = m_zone;
    m_pending.push_back({&tally, m_zone, paragraphWord, m_textMark, m_groups.size()});
}

// \pard sets back the paragraph's words stated in its group (or deeper) since the last text: they
// stated nothing, as some office suites write a style's words between a section's and the paragraph's.
void Counter::takeBackParagraphWords()
{
    auto first = m_pending.end();
    while (first != m_pending.begin() && std::prev(first)->zone == m_zone)
        --first;
    const auto taken = std::remove_if(first, m_pending.end(), [&](const Pending& pending) {
        const bool back = pending.paragraphWord && pending.textMark == m_textMark && pending.depth >= m_groups.size();
        if (back)
            pending.tally->unit = -1;
        return back;
    });
    m_pending.erase(taken, m_pending.end());
}

// The word stated in this paragraph at this depth or deeper states nothing after all.
void Counter::takeBack(Tally& tally)
{
    if (tally.unit != m_zone)
        return;
    const auto found = std::find_if(m_pending.rbegin(), m_pending.rend(), [&](const Pending& pending) {
        return pending.tally == &tally && pending.zone == m_zone;
    });
    if (found == m_pending.rend() || found->depth < m_groups.size())
        return;
    tally.unit = -1;
    m_pending.erase(std::next(found).base());
}

// A group closing with nothing but a run's formatting in it formatted no character: the words it
// counted state nothing (as a word processor writes a revision id in a group before a picture or
// a paragraph's mark, with no text of its own).
void Counter::takeBackUnformatting(const Group& group)
{
    const std::size_t depth = m_groups.size();
    const auto first = m_pending.begin() + qsizetype(std::min(group.pendingAtOpen, m_pending.size()));
    const auto taken = std::remove_if(first, m_pending.end(), [&](const Pending& pending) {
        const bool back = pending.zone == m_zone && pending.depth == depth;
        if (back)
            pending.tally->unit = -1;
        return back;
    });
    m_pending.erase(taken, m_pending.end());
}

// Which cells of the outer table's row are merged into another, as its definition states them.
void Counter::defineCell(QByteArrayView name)
{
    if (name == "trowd") {
        m_merged.clear();
        m_definingMerged = false;
    } else if (name == "clvmrg" || name == "clmrg") {
        m_definingMerged = true;
    } else if (name == "cellx") {
        m_merged.push_back(std::exchange(m_definingMerged, false));
    }
}

// The words stated in the zone so far state nothing.
void Counter::takeBackZone()
{
    while (!m_pending.empty() && m_pending.back().zone == m_zone) {
        m_pending.back().tally->unit = -1;
        m_pending.pop_back();
    }
}

void Counter::countInRow(Tally& tally, int level, bool eachCell)
{
    const qint64 row = m_row[level];
    if (tally.unit != row) {
        tally.unit = row;
        tally.mostInRow = 0;
    }
    if (tally.definition != m_definition) {
        tally.definition = m_definition;
        tally.inDefinition = 0;
    }
    ++tally.inDefinition;
    if (tally.inDefinition > tally.mostInRow && (eachCell || tally.mostInRow == 0)) {
        tally.mostInRow = tally.inDefinition;
        ++tally.count;
    }
}

void Counter::endZone(bool rowEnd)
{
    while (!m_pending.empty() && m_pending.back().zone == m_zone) {
        Tally& tally = *m_pending.back().tally;
        if ((!rowEnd || m_pending.back().paragraphWord) && tally.counted != m_zone) {
            ++tally.count;
            tally.counted = m_zone;
        }
        m_pending.pop_back();
    }
}

} // namespace

WordCounts countWords(QByteArrayView rtf)
{
    return Counter(rtf).run();
}

} // namespace platform::rtf::detail
