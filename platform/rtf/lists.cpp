/*
 * Turns RTF list tables and the older paragraph-numbering groups into labels for list items. One
 * walker splits a table into groups and gives each a role; two visitors fill the lists and the
 * overrides from it, keeping the raw RTF of each finished one. A paragraph's list number leads
 * through its override to a list and then to one of its levels, from whose text and counters the
 * label is put together. Counting depends on order: both counters move on with each call, so items
 * have to be passed once each, in document order. The finished table travels with the document as
 * a property.
 */
#include "platform/rtf/lists.h"

#include "platform/rtf/codepages.h"
#include "platform/rtf/lexer.h"
#include "platform/rtf/units.h"

#include <QTextDocument>
#include <QVariant>

#include <algorithm>
#include <utility>

// Lets a QVariant hold the table, which setListTable() and listTable() need; the macro has to
// stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(platform::rtf::detail::ListTable)

namespace platform::rtf::detail {

namespace {

constexpr const char* ListTableName = "platform.rtf.listTable";
// Counts stay far from the limits of int, whatever a document states.
constexpr int MaxCount = 1000000;

// What a group of the list tables is, as its first word says.
enum class Role { Other, List, Level, LevelText, LevelNumbers, Override, Picture };

// A group's role, as its first word and the group around it say: a list or an override stands
// right inside the table, a level inside a list, a level's text and numbers inside the level; so
// do the pictures of picture bullets ({\*\listpicture}).
Role roleOf(QByteArrayView word, std::size_t depth, Role outer)
{
    // The depth counts the word's own group, so the table itself is 1 and what stands right inside
    // it is 2. The same word deeper down gets no role.
    if (word == "listpicture" && depth == 2)
        return Role::Picture;
    if (word == "list" && depth == 2)
        return Role::List;
    if (word == "listoverride" && depth == 2)
        return Role::Override;
    // A \listlevel inside an override has no list as its outer group, so it ends up as Other and
    // leaves the levels of the lists alone.
    if (word == "listlevel" && outer == Role::List)
        return Role::Level;
    if (word == "leveltext" && outer == Role::Level)
        return Role::LevelText;
    if (word == "levelnumbers" && outer == Role::Level)
        return Role::LevelNumbers;
    return Role::Other;
}

// One entry stands for each brace still open; the last is the group that the next token belongs
// to.
struct OpenGroup
{
    Role role = Role::Other;
    qsizetype start = 0; // offset of its brace
    bool named = false; // its first token has been seen
};

// Walks a list table's groups, handing each word, text and finished group to `visit`.
template<typename Visitor> void walkGroups(QByteArrayView group, Visitor&& visit)
{
    // Walks the first group only. If the data ends before a group closes, groupEnd() is not called
    // for it, which is how the readers below recognize a list or an override that was cut short.
    Lexer lexer(group);
    std::vector<OpenGroup> open;
    for (;;) {
        // Taken before next(), because afterwards the lexer already stands behind the brace.
        const qsizetype at = lexer.position();
        const Token token = lexer.next();
        if (token.kind == Token::Kind::End)
            return;
        if (token.kind == Token::Kind::GroupStart) {
            // The brace itself, after the line breaks the lexer stepped over.
            open.push_back({Role::Other, group.indexOf('{', at), false});
            continue;
        }
        // Anything but a brace at the very start means there is no group to walk.
        if (open.empty())
            return;
        if (token.kind == Token::Kind::GroupEnd) {
            // Copied, since pop_back() destroys the entry. The slice runs from the opening brace
            // through the closing one, so it is a complete group that can be written out again.
            const OpenGroup closed = open.back();
            open.pop_back();
            visit.groupEnd(closed.role, group.sliced(closed.start, lexer.position() - closed.start));
            if (open.empty())
                return;
            continue;
        }
        OpenGroup& current = open.back();
        if (!current.named && token.kind == Token::Kind::Symbol && token.symbol == '*')
            continue; // a destination's mark: its word names the group
        // Whatever comes first uses up the group's chance of a name: a group that begins with text
        // stays Other, even if a known word follows.
        if (!std::exchange(current.named, true) && token.kind == Token::Kind::Word) {
            // The group around this one is the last but one entry; the outermost group has none.
            current.role = roleOf(token.text, open.size(), open.size() > 1 ? open[open.size() - 2].role : Role::Other);
            if (current.role != Role::Other) {
                visit.groupStart(current.role);
                // The naming word is reported by groupStart() and not again as a token. The word
                // of a group without a role does go on to token(), where the visitors pass over
                // it.
                continue;
            }
        }
        visit.token(current.role, token);
    }
}

// The text of \leveltext: bytes as the western code page, \'hh below 0x20 as the level numbers
// they stand for, \uN as its character and its fallback skipped.
class LevelTextReader
{
public:
    void token(const Token& token)
    {
        switch (token.kind) {
        case Token::Kind::Text:
            for (const char c : token.text) {
                // The semicolon closes the text and is no part of it. Only a plain one does so;
                // one written as \'3b is added like any other byte.
                if (c == ';')
                    m_done = true;
                else
                    addByte(c);
            }
            break;
        case Token::Kind::Hex:
            addByte(char(token.byte));
            break;
        case Token::Kind::Word:
            if (token.text == "u" && token.hasParameter) {
                int value = token.parameter;
                if (value < 0 && value >= -32768)
                    value += 65536;
                if (value > 0 && value <= 0xffff && !m_done)
                    m_text.append(QChar(char16_t(value)));
                m_skip = 1;
            } else if (token.text == "uc") {
                m_fallback = std::clamp(token.parameter, 0, 255);
            }
            break;
        default:
            break;
        }
    }
    // One reader serves level texts and level numbers in turn, so each such group has to begin
    // with this call, or it would continue the text of the one before.
    void reset()
    {
        m_text.clear();
        m_done = false;
        m_skip = 0;
    }
    QString text() const { return m_text; }
    // The bytes read as offsets: \levelnumbers.
    std::vector<int> positions() const
    {
        std::vector<int> numbers;
        // Offsets were read as characters: \'01\'03 gives 1 and 3. A character above one byte
        // cannot be an offset and is dropped.
        for (const QChar c : m_text) {
            if (c.unicode() < 0x100)
                numbers.push_back(c.unicode());
        }
        return numbers;
    }

private:
    void addByte(char byte)
    {
        if (m_done)
            return;
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        // Where char is signed, a byte such as 0xB7 would be negative and pass for a level number
        // in the comparison below.
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x20)
            m_text.append(QChar(char16_t(value)));
        else
            m_text.append(m_decoder.decode(WesternCodePage, QByteArrayView(&byte, 1)));
    }

    QString m_text;
    CodePageDecoder m_decoder;
    bool m_done = false;
    int m_skip = 0;
    int m_fallback = 1;
};

// Writes straight into the table's own containers through references. The list and the level being
// read are the last ones added, so no other state is needed to find them.
struct ListsVisitor
{
    std::vector<ListDefinition>& lists;
    LevelTextReader text;
    QByteArray& pictures;

    // Null before the first level of a list. The pointer holds only until another list or level is
    // added, as the vectors may then move.
    ListLevel* level() { return lists.empty() || lists.back().levels.empty() ? nullptr : &lists.back().levels.back(); }

    void groupStart(Role role)
    {
        if (role == Role::List)
            lists.emplace_back();
        else if (role == Role::Level && !lists.empty() && lists.back().levels.size() < std::size_t(MaxListLevels))
            lists.back().levels.emplace_back();
        else if (role == Role::LevelText || role == Role::LevelNumbers)
            text.reset();
    }

    void token(Role role, const Token& token)
    {
        if (role == Role::LevelText || role == Role::LevelNumbers) {
            text.token(token);
            return;
        }
        // Words before the first list have nothing to go to.
        if (token.kind != Token::Kind::Word || lists.empty())
            return;
        if (role == Role::List && token.text == "listid") {
            lists.back().id = token.parameter;
            return;
        }
        ListLevel* current = role == Role::Level ? level() : nullptr;
        if (!current)
            return;
        const QByteArrayView word = token.text;
        // If a level states both words, the later one counts. In the branches below, \levellegal
        // and \levelnorestart switch on when they stand bare and off with a 0; starts and indents
        // are clamped so that later sums stay within int.
        if (word == "levelnfc" || word == "levelnfcn")
            current->numberFormat = token.parameter;
        else if (word == "levelstartat")
            current->start = std::clamp(token.parameter, 0, MaxCount);
        else if (word == "li")
            current->left = std::clamp(token.parameter, -MaxTwips, MaxTwips);
        else if (word == "fi")
            current->first = std::clamp(token.parameter, -MaxTwips, MaxTwips);
        else if (word == "levellegal")
            current->legal = !token.hasParameter || token.parameter != 0;
        else if (word == "levelnorestart")
            current->noRestart = !token.hasParameter || token.parameter != 0;
    }

    void groupEnd(Role role, QByteArrayView raw)
    {
        ListLevel* current = level();
        if (role == Role::Picture) {
            // The picture groups are kept as raw RTF, braces included, one after another in the
            // table's order.
            pictures.append(raw);
        } else if (role == Role::List && !lists.empty()) {
            // Set only when the list's group closes; readLists() takes an empty value as the sign
            // of an unfinished list.
            lists.back().rtf = raw.toByteArray();
        } else if (role == Role::LevelText && current) {
            // The first character is the length of the text that follows it.
            const QString read = text.text();
            // For \'02\'00.; the reader holds the characters 2, 0 and a dot: the length is 2, and
            // the kept text is character 0 and the dot. A stated length beyond what follows is cut
            // to what is there.
            const qsizetype length = read.isEmpty() ? 0 : std::min<qsizetype>(read.at(0).unicode(), read.size() - 1);
            current->text = read.mid(1, length);
        } else if (role == Role::LevelNumbers && current) {
            // Checked against the level's text, so \leveltext has to come first. With the
            // two-character text above, offset 1 becomes index 0, 2 becomes 1, and 3 is dropped.
            current->numbers.clear();
            for (const int position : text.positions()) {
                // Offsets count the length character, which the kept text leaves out.
                if (position >= 1 && position <= current->text.size())
                    current->numbers.push_back(position - 1);
            }
        }
    }
};

// Joins the number that paragraphs use (\ls) to the id of a list (\listid). Words in groups nested
// inside an override carry another role and are ignored.
struct OverridesVisitor
{
    std::vector<ListOverride>& overrides;

    void groupStart(Role role)
    {
        if (role == Role::Override)
            overrides.emplace_back();
    }
    void token(Role role, const Token& token)
    {
        if (role != Role::Override || token.kind != Token::Kind::Word || overrides.empty())
            return;
        if (token.text == "listid")
            overrides.back().listId = token.parameter;
        else if (token.text == "ls")
            overrides.back().number = token.parameter;
    }
    void groupEnd(Role role, QByteArrayView raw)
    {
        if (role == Role::Override && !overrides.empty())
            overrides.back().rtf = raw.toByteArray();
    }
};

// Takes the largest amount that still fits, again and again, so the table has to stay in falling
// order with pairs such as "cm" in their places: 1994 gives m, cm, xc, iv. Values below 1 give an
// empty text; numberText() passes only 1 to 3999.
QString roman(int value, bool upper)
{
    static constexpr std::pair<int, const char*> Numerals[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"},
    };
    QString text;
    for (const auto& [amount, numeral] : Numerals) {
        while (value >= amount) {
            text += QLatin1String(numeral);
            value -= amount;
        }
    }
    return upper ? text.toUpper() : text;
}

// The number formats of the list table the editor draws with a style of its own.
using enum QTextListFormat::Style;
// Read in both directions by the two functions below, so each format and each style may appear
// only once.
constexpr std::pair<int, QTextListFormat::Style> NumberStyles[]
    = {{1, ListUpperRoman}, {2, ListLowerRoman}, {3, ListUpperAlpha}, {4, ListLowerAlpha}};

// a … z, then aa … zz, as word processors letter long lists.
QString letters(int value, bool upper)
{
    // Counting from zero makes the division work out: 28 becomes 27, whose remainder 1 is "b" and
    // whose quotient 1 asks for two letters, "bb". The value has to be at least 1.
    const QChar letter(char16_t((upper ? u'A' : u'a') + (value - 1) % 26));
    return QString((value - 1) / 26 + 1, letter);
}

} // namespace

// Formats without a style of their own, such as the decimal with a leading zero, fall back to
// plain decimal.
QTextListFormat::Style numberStyleOf(int numberFormat)
{
    for (const auto& [format, style] : NumberStyles) {
        if (format == numberFormat)
            return style;
    }
    return QTextListFormat::ListDecimal;
}

// Returns 0, the decimal format, for decimal and for any style outside the table, bullets
// included.
int numberFormatOf(QTextListFormat::Style style)
{
    for (const auto& [format, shown] : NumberStyles) {
        if (shown == style)
            return format;
    }
    return 0;
}

namespace {

bool showsNumber(int numberFormat)
{
    return numberFormat != ListFormatBullet && numberFormat != ListFormatNone;
}

} // namespace

void ListTable::readLists(QByteArrayView group)
{
    walkGroups(group, ListsVisitor {m_lists, {}, m_pictures});
    // A list cut short by the end of the data is none.
    std::erase_if(m_lists, [](const ListDefinition& list) { return list.rtf.isEmpty(); });
    // Without \levelnumbers, the characters that can only be level numbers are.
    for (ListDefinition& list : m_lists) {
        for (ListLevel& level : list.levels) {
            // This also holds for a level whose stated offsets were all out of range: none was
            // kept, so the text itself decides.
            if (!level.numbers.empty())
                continue;
            for (qsizetype i = 0; i < level.text.size(); ++i) {
                if (level.text.at(i).unicode() < MaxListLevels)
                    level.numbers.push_back(int(i));
            }
        }
    }
}

void ListTable::readOverrides(QByteArrayView group)
{
    walkGroups(group, OverridesVisitor {m_overrides});
    std::erase_if(m_overrides, [](const ListOverride& override) { return override.rtf.isEmpty(); });
}

// Looks up in two steps, number to override and override to list id; the first match wins when
// either is repeated. Null if the number is unknown or its id names no list. The pointer leads
// into the table and holds as long as its lists are unchanged.
const ListDefinition* ListTable::list(int number) const
{
    const auto override = std::find_if(m_overrides.cbegin(), m_overrides.cend(),
                                       [number](const ListOverride& o) { return o.number == number; });
    if (override == m_overrides.cend())
        return nullptr;
    const auto list = std::find_if(m_lists.cbegin(), m_lists.cend(),
                                   [&](const ListDefinition& l) { return l.id == override->listId; });
    return list == m_lists.cend() ? nullptr : &*list;
}

const ListLevel* ListTable::level(int number, int level) const
{
    const ListDefinition* definition = list(number);
    if (!definition || level < 0 || std::size_t(level) >= definition->levels.size())
        return nullptr;
    return &definition->levels[std::size_t(level)];
}

// Counts one item and builds its label. An unknown list or level returns before anything is
// counted; a blank label returns nothing too, but its item has been counted by then.
std::optional<ListLabel> ListNumbering::next(int number, int level)
{
    const ListLevel* own = m_table.level(number, level);
    if (!own)
        return std::nullopt;
    // Counts are kept by list number, so two numbers that lead to the same list count separately.
    Count& count = m_counts[number];
    const auto at = std::size_t(level);
    // The first item takes the level's start, each later one adds 1: a start of 3 gives 3, 4, 5.
    count.values[at] = count.started[at] ? std::min(count.values[at] + 1, MaxCount) : own->start;
    count.started[at] = true;
    // An item ends the counts below it: after 1, a, b, 2 the next inner item is "a" again, or "c"
    // if the inner level says not to restart. Clearing the mark is enough, because the next item
    // there takes the start.
    for (std::size_t deeper = at + 1; deeper < count.started.size(); ++deeper) {
        const ListLevel* inner = m_table.level(number, int(deeper));
        if (!inner || !inner->noRestart)
            count.started[deeper] = false;
    }

    // The text with each level's number in its place; the own level's number splits it.
    ListLabel label;
    QString* part = &label.prefix;
    bool ownNumber = false;
    for (qsizetype i = 0; i < own->text.size(); ++i) {
        const QChar c = own->text.at(i);
        // Both have to hold: the offset is listed as a number's place, and the character names a
        // level that has a counter. Otherwise the character is literal text.
        const bool isNumber = std::find(own->numbers.cbegin(), own->numbers.cend(), int(i)) != own->numbers.cend()
            && c.unicode() < std::size(count.values);
        if (!isNumber) {
            part->append(c);
            continue;
        }
        const auto numbered = std::size_t(c.unicode());
        const ListLevel* source = m_table.level(number, int(numbered));
        // Legal numbering shows the numbers of other levels as decimals: under item II, "II.1"
        // becomes "2.1".
        const int format = own->legal && numbered != at ? 0 : source ? source->numberFormat : 0;
        // A level without an item so far shows its start, without being counted: its first real
        // item still gets that number.
        const int value = count.started[numbered] ? count.values[numbered] : source ? source->start : 1;
        // Only the first place of the own number splits the text. A repeat is written into the
        // suffix as ordinary text, as is the number of another level.
        if (numbered == at && showsNumber(own->numberFormat) && !ownNumber) {
            ownNumber = true;
            part = &label.suffix;
        } else {
            part->append(numberText(value, format));
        }
    }
    const QString ownText = ownNumber ? numberText(count.values[at], own->numberFormat) : QString();
    label.text = label.prefix + ownText + label.suffix;
    if (label.text.trimmed().isEmpty())
        return std::nullopt;
    // With the text "(", own number, ")", format 4 and a count of 3, the prefix is "(", the suffix
    // ")", the number 3 and the whole text "(c)".
    if (ownNumber) {
        label.style = numberStyleOf(own->numberFormat);
        label.number = count.values[at];
    } else {
        // The trimmed text has at least one character here, as blank labels have returned above.
        // The label stays whole in its text, so prefix and suffix are emptied.
        label.style = bulletStyleOf(label.text.trimmed().at(0));
        label.prefix.clear();
        label.suffix.clear();
    }
    return label;
}

QString numberText(int value, int numberFormat)
{
    // Lists may start at 0, for which neither Roman numerals nor letters have a sign.
    if (value <= 0)
        return QString::number(value);
    switch (numberFormat) {
    case 1:
    case 2:
        return value < 4000 ? roman(value, numberFormat == 1) : QString::number(value);
    case 3:
    case 4:
        // Stops at one hundred repeated letters, since the text grows by one letter for every 26
        // items; 2601 is shown as digits.
        return value <= 26 * 100 ? letters(value, numberFormat == 3) : QString::number(value);
    case 22: // decimal with a leading zero
        return value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value);
    case ListFormatBullet:
    case ListFormatNone:
        return QString();
    default:
        return QString::number(value);
    }
}

QTextListFormat::Style bulletStyleOf(QChar sign)
{
    switch (sign.unicode()) {
    case u'o':
    case 0x25e6: // white bullet
    case 0x25cb: // white circle
        return QTextListFormat::ListCircle;
    case 0x00a7: // the square of the Wingdings font
    case 0xf0a7:
    case 0x25a0:
    case 0x25aa:
    case 0x25fe:
        return QTextListFormat::ListSquare;
    default:
        return QTextListFormat::ListDisc;
    }
}

// Gives a sign only where disc, circle and square would not do: a dash comes back as itself,
// 0xF0FC as the tick 0x2713, while "o" gives nothing because it is drawn as a circle. Labels
// longer than one UTF-16 unit give nothing either.
std::optional<QString> shownBulletSign(const QString& label)
{
    const QString sign = label.trimmed();
    if (sign.size() != 1)
        return std::nullopt;
    const char16_t code = sign.at(0).unicode();
    // The signs of the symbol fonts that word processors write as such: the font's byte above 0xF000.
    static constexpr std::pair<char16_t, char16_t> SymbolSigns[] = {
        {0xf076, 0x2756}, // Wingdings: black diamond minus white X
        {0xf071, 0x2751}, // a shadowed white square
        {0xf06e, 0x25a0}, // a black square
        {0xf0d8, 0x27a2}, // an arrowhead
        {0xf0e0, 0x2192}, // an arrow
        {0xf0fc, 0x2713}, // a tick
        {0xf02d, 0x2013}, // Symbol: a dash
    };
    if (code >= 0xf000 && code <= 0xf0ff) {
        for (const auto& [symbol, shown] : SymbolSigns) {
            if (symbol == code)
                return QString(QChar(shown));
        }
        // A symbol font's code without an entry has no meaning in other fonts, so it is not handed
        // on.
        return std::nullopt;
    }
    switch (code) {
    case 0x2022: // bullet
    case 0x00b7: // middle dot: the Symbol font's bullet
    case 0x25cf: // black circle
        return std::nullopt;
    default:
        break;
    }
    if (bulletStyleOf(sign.at(0)) != QTextListFormat::ListDisc)
        return std::nullopt;
    return sign;
}

// Reads the words at any depth; if several state the kind, the last one holds. What the group
// leaves out keeps its default, so that completed() can fill it in.
PnNumber readPn(QByteArrayView group)
{
    // The numbers are the formats numberText() takes; 5 to 7 come out there as plain decimals.
    static constexpr std::pair<const char*, int> Formats[]
        = {{"pndec", 0},   {"pnucrm", 1}, {"pnlcrm", 2}, {"pnucltr", 3},
           {"pnlcltr", 4}, {"pnord", 5},  {"pncard", 6}, {"pnordt", 7}};
    PnNumber pn;
    Lexer lexer(group);
    int depth = 0;
    int textDepth = 0; // the depth of the {\pntxta} or {\pntxtb} being read; 0 none
    QString* text = nullptr;
    for (Token token = lexer.next(); token.kind != Token::Kind::End; token = lexer.next()) {
        switch (token.kind) {
        case Token::Kind::GroupStart:
            ++depth;
            break;
        case Token::Kind::GroupEnd:
            // Compared before the depth falls: in {\pn{\pntxtb (}} the word is read at depth 2,
            // and the brace that closes depth 2 ends the text. Text outside such groups is
            // dropped.
            if (depth == textDepth) {
                textDepth = 0;
                text = nullptr;
            }
            --depth;
            break;
        case Token::Kind::Text:
            if (text)
                text->append(QString::fromLatin1(token.text).trimmed());
            break;
        case Token::Kind::Hex:
            if (text)
                text->append(QChar(char16_t(token.byte)));
            break;
        case Token::Kind::Word:
            if (token.text == "pntxta" || token.text == "pntxtb") {
                textDepth = depth;
                // Noted even if the group holds no text, so a paragraph can state an empty text
                // and not be given the section's.
                const bool after = token.text == "pntxta";
                (after ? pn.afterStated : pn.beforeStated) = true;
                text = after ? &pn.after : &pn.before;
            } else if (token.text == "pnlvl" && token.hasParameter) {
                pn.kind = PnNumber::Kind::Outline;
                pn.level = std::clamp(token.parameter, 1, 9);
            } else if (token.text == "pnseclvl" && token.hasParameter) {
                pn.kind = PnNumber::Kind::Outline;
                // Kept as stated, unlike \pnlvl: read() then refuses a level out of range, where a
                // clamped one would overwrite the first or the last.
                pn.level = token.parameter;
            } else if (token.text == "pnlvlbody") {
                pn.kind = PnNumber::Kind::Body;
            } else if (token.text == "pnlvlblt") {
                pn.kind = PnNumber::Kind::Bullet;
            } else if (token.text == "pnlvlcont") {
                pn.kind = PnNumber::Kind::Continued;
            } else if (token.text == "pnstart" && token.hasParameter) {
                pn.start = std::clamp(token.parameter, 0, MaxCount);
            } else {
                for (const auto& [word, format] : Formats) {
                    if (token.text == word)
                        pn.numberFormat = format;
                }
            }
            break;
        default:
            break;
        }
    }
    return pn;
}

void PnSectionLevels::read(QByteArrayView group)
{
    const PnNumber level = readPn(group);
    // Levels count from 1 and the array from 0. A level stated again replaces the earlier one.
    if (level.kind == PnNumber::Kind::Outline && level.level >= 1 && level.level <= int(m_levels.size()))
        m_levels[std::size_t(level.level - 1)] = level;
}

PnNumber PnSectionLevels::completed(const PnNumber& own) const
{
    if (own.kind != PnNumber::Kind::Outline || own.level < 1 || own.level > int(m_levels.size()))
        return own;
    const std::optional<PnNumber>& section = m_levels[std::size_t(own.level - 1)];
    if (!section)
        return own;
    // The paragraph's own values come first and the section's fill the gaps: a level 2 without a
    // format takes the one its section states for level 2.
    PnNumber level = own;
    if (!level.numberFormat)
        level.numberFormat = section->numberFormat;
    if (!level.start)
        level.start = section->start;
    // The text and its mark move together, so an empty text stated by the section still counts as
    // stated.
    if (!level.beforeStated) {
        level.before = section->before;
        level.beforeStated = section->beforeStated;
    }
    if (!level.afterStated) {
        level.after = section->after;
        level.afterStated = section->afterStated;
    }
    return level;
}

// The start matters only for the first item of a level, or the first after an item further out.
// With starts of 1, the levels 1, 2, 2, 1, 2 give 1, 1, 2, 2, 1.
int PnCounter::next(int level, int start)
{
    const auto at = std::size_t(std::clamp(level, 1, 9) - 1);
    m_values[at] = m_started[at] ? std::min(m_values[at] + 1, MaxCount) : start;
    m_started[at] = true;
    for (std::size_t deeper = at + 1; deeper < m_started.size(); ++deeper)
        m_started[deeper] = false;
    return m_values[at];
}

// Converts twips to pixels. The left indent loses what the list's level already adds and never
// falls below zero; a first-line indent of exactly minus BulletHangTwips comes out as 0.
ShownIndents shownIndents(int left, int first, int level, double indentWidth)
{
    // RTF measures an item from the page's margin to its text; the list's own indent holds part of it.
    return {std::max(0.0, left / TwipsPerPixel - level * indentWidth), (first + BulletHangTwips) / TwipsPerPixel};
}

// Follows the order of a paragraph's words, one call for each. Indent, level, list runs through
// Indented and LevelAfterIndents to LevelIndents; a list or level word first, or a list word right
// after the indents, leads to Own. The last two states are final, so later words change nothing.
ListWordOrder nextListWordOrder(ListWordOrder order, bool indent, bool level, bool list)
{
    switch (order) {
    case ListWordOrder::None:
        return indent ? ListWordOrder::Indented : level || list ? ListWordOrder::Own : order;
    case ListWordOrder::Indented:
        return level ? ListWordOrder::LevelAfterIndents : list ? ListWordOrder::Own : order;
    case ListWordOrder::LevelAfterIndents:
        return list ? ListWordOrder::LevelIndents : order;
    case ListWordOrder::LevelIndents:
    case ListWordOrder::Own:
        break;
    }
    return order;
}

void setListTable(QTextDocument& doc, const ListTable& table)
{
    // An invalid QVariant removes a dynamic property, so an empty table leaves no trace on the
    // document.
    doc.setProperty(ListTableName, table.isEmpty() ? QVariant() : QVariant::fromValue(table));
}

// Returns a copy: changes to it reach the document only through setListTable(). A document without
// the property gives an empty table.
ListTable listTable(const QTextDocument& doc)
{
    const QVariant value = doc.property(ListTableName);
    return value.canConvert<ListTable>() ? value.value<ListTable>() : ListTable {};
}

} // namespace platform::rtf::detail
