#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QTextFormat>
#include <QTextListFormat>

#include <array>
#include <map>
#include <optional>
#include <vector>

class QTextDocument;

// Word's lists as a document defines them (\listtable, \listoverridetable): how each level of a
// list labels its items, and the labels its paragraphs get in order. The definitions are kept as
// they were read, so that the writer gives other word processors the same lists back.
namespace platform::rtf::detail {

inline constexpr int ListFormatNone = 255; // \levelnfc255: a level that shows no number
inline constexpr int ListFormatBullet = 23;

struct ListLevel
{
    int numberFormat = 0; // \levelnfc: 0 decimal, 1/2 upper/lower roman, 3/4 upper/lower letter, ...
    // \leveltext without its length: the characters at `numbers` stand for the number of the level
    // their code names (0 the outermost).
    QString text;
    std::vector<int> numbers; // \levelnumbers, from 0
    int start = 1; // \levelstartat
    std::optional<int> left; // \li and \fi of the level's items, twips
    std::optional<int> first;
    bool legal = false; // \levellegal: the numbers of the outer levels in decimal
    bool noRestart = false; // \levelnorestart: an outer item does not restart the count
};

struct ListDefinition
{
    int id = 0; // \listid
    std::vector<ListLevel> levels;
    QByteArray rtf; // its {\list ...} group as read
};

struct ListOverride
{
    int number = 0; // \ls: how paragraphs name the list
    int listId = 0;
    QByteArray rtf; // its {\listoverride ...} group as read
};

class ListTable
{
public:
    // The definitions of a {\*\listtable ...} group, and the overrides of a {\listoverridetable ...}.
    void readLists(QByteArrayView group);
    void readOverrides(QByteArrayView group);

    // The level of the list that paragraphs name `number` (\ls), if the document defines it.
    const ListLevel* level(int number, int level) const;
    // Whether the document defines the list that paragraphs name `number`.
    bool has(int number) const { return list(number) != nullptr; }
    bool isEmpty() const { return m_lists.empty() && m_overrides.empty() && m_pictures.isEmpty(); }
    const std::vector<ListDefinition>& lists() const { return m_lists; }
    const std::vector<ListOverride>& overrides() const { return m_overrides; }
    // The pictures of picture bullets ({\*\listpicture}, which levels name by \levelpicture), as read.
    const QByteArray& pictures() const { return m_pictures; }

private:
    const ListDefinition* list(int number) const;

    std::vector<ListDefinition> m_lists;
    std::vector<ListOverride> m_overrides;
    QByteArray m_pictures;
};

// One item's label as the document's lists show it, and as an editor list draws it: the number
// of the item's own level in `style`, between `prefix` (which holds the numbers of the outer
// levels) and `suffix`; a bullet has neither.
struct ListLabel
{
    QString text;
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    QString prefix;
    QString suffix;
    int number = 0; // the own level's number; 0 for a bullet
};

// Counts the items of the document's lists in document order.
class ListNumbering
{
public:
    explicit ListNumbering(const ListTable& table)
        : m_table(table)
    { }

    // The label of the next item of list `number` at `level`, counting it; none for a level that
    // shows no label (a heading's outline level) or a list the table lacks.
    std::optional<ListLabel> next(int number, int level);

private:
    struct Count
    {
        std::array<int, 9> values {};
        std::array<bool, 9> started {};
    };

    const ListTable& m_table;
    std::map<int, Count> m_counts; // by \ls
};

// An old-style numbering of a paragraph, as its {\*\pn ...} group states it: a level of an outline
// (\pnlvl1 to \pnlvl9, whose deeper levels start again under each item), a simple list (\pnlvlbody),
// a bullet (\pnlvlblt) or a paragraph that goes on in the item before it (\pnlvlcont). What the group
// leaves unstated stays empty, for the section's level to give (PnSectionLevels).
struct PnNumber
{
    enum class Kind { Body, Outline, Bullet, Continued };

    Kind kind = Kind::Body;
    int level = 0; // 1 to 9 for a level of an outline (a section's level as read, unchecked)
    std::optional<int> numberFormat; // as \levelnfc counts them (\pndec 0, \pnucrm 1...)
    std::optional<int> start; // \pnstart
    QString before; // {\pntxtb ...}
    QString after; // {\pntxta ...}
    bool beforeStated = false;
    bool afterStated = false;
};

// What a {\*\pn ...} group as read states; a section's {\*\pnseclvlN ...} is read as level N of an
// outline.
PnNumber readPn(QByteArrayView group);

// The level formats of old-style outlines a section states ({\*\pnseclvl1} to {\*\pnseclvl9}). A
// paragraph often states only its level (`{\*\pn\pnlvl3}`): it numbers as its section's level says,
// in whatever its own group leaves unstated.
class PnSectionLevels
{
public:
    // A {\*\pnseclvlN ...} group: level N's format from here on, in place of the one before.
    void read(QByteArrayView group);
    // A section's defaults (\sectd): no level states a format until the section's groups do.
    void clear() { m_levels = {}; }
    // `own`, an outline's level, with what it leaves unstated taken from the section's level.
    PnNumber completed(const PnNumber& own) const;

private:
    std::array<std::optional<PnNumber>, 9> m_levels;
};

// Counts the items of an old-style outline in document order: an item counts on in its level from
// that level's start, and the deeper levels start again after it.
class PnCounter
{
public:
    int next(int level, int start);

private:
    std::array<int, 9> m_values {};
    std::array<bool, 9> m_started {};
};

// A number written in a level's number format.
QString numberText(int value, int numberFormat);
// The list style the editor draws a number format with (decimal where it draws none of its own), and
// the number format of a style (0, decimal, for any other).
QTextListFormat::Style numberStyleOf(int numberFormat);
int numberFormatOf(QTextListFormat::Style style);
// The bullet style the editor draws for a bullet sign.
QTextListFormat::Style bulletStyleOf(QChar sign);
// The sign a bullet label shows when none of the editor's bullet styles draws it (a dash, an arrow, a
// tick, or such a sign of a symbol font): nothing for a bullet, circle or square, or a sign of a
// symbol font not known here.
std::optional<QString> shownBulletSign(const QString& label);

// How the editor shows an item's indents: its list indents it by `level` steps of the document's
// indent width, which RTF counts in the paragraph's own \li, and the label hangs in front of its text.
struct ShownIndents
{
    double left = 0; // pixels
    double first = 0;

    bool operator==(const ShownIndents&) const = default;
};
ShownIndents shownIndents(int left, int first, int level, double indentWidth);

// The order in which a paragraph stated its indents and its list (each word the first of its kind).
// Office suites give a paragraph whose indents come before its \ilvl, and that before its \ls, its
// level's indents, setting aside all it states, before the list or after it (`LevelIndents`); any
// other order keeps the paragraph's own. The office suite writes its list items so: the indents of
// the paragraph's style, the list, then those other readers take (`\li283\ilvl0\ls2 \li1003`).
enum class ListWordOrder {
    None,
    Indented, // an indent stated, no list yet
    LevelAfterIndents, // then \ilvl
    LevelIndents, // then \ls: the level's indents
    Own, // the paragraph's own indents
};
ListWordOrder nextListWordOrder(ListWordOrder order, bool indent, bool level, bool list);

// The indents of an item shown at its level's (`ListWordOrder::LevelIndents`), as read so that a
// save writes them in their order while the item shows them: those stated before the list and after
// it (left, first, right each), then the level's shown (left, first): a list of eight numbers.
inline constexpr int ListWordIndentsProperty = QTextFormat::UserProperty + 0x52D4;

// A list format read from a document names the list and level of its items (\ls, \ilvl), and so
// does the block format of a paragraph of a level without label (a heading of an outline); a block
// of such a list keeps the \li and \fi it was read with (a list of two numbers), and a heading its
// outline level (\outlinelevel).
inline constexpr int ListNumberProperty = QTextFormat::UserProperty + 0x525A;
inline constexpr int ListLevelProperty = QTextFormat::UserProperty + 0x525B;
inline constexpr int ListIndentsProperty = QTextFormat::UserProperty + 0x525C;
inline constexpr int OutlineLevelProperty = QTextFormat::UserProperty + 0x525D;
// The number of a numbered list's first item when it is not 1 (see listlabels.h).
inline constexpr int ListStartProperty = QTextFormat::UserProperty + 0x5260;
// The sign of a bullet list when none of the layout's bullet styles draws it (see listlabels.h).
inline constexpr int ListBulletProperty = QTextFormat::UserProperty + 0x5264;

// The {\*\pn ...} group a paragraph was read with (empty when it had none), each byte one Latin-1
// character, and the list style and indent its item showed: while the item shows them, the writer
// writes the group back as read. Text, not bytes or a list: the document finds a block format among
// those it holds by a hash that tells texts and numbers apart by their value, but bytes and lists
// only by their type and length, so that thousands of paragraphs each of its own group would cost
// time as their square.
inline constexpr int PnGroupProperty = QTextFormat::UserProperty + 0x52D0;
inline constexpr int PnGroupStyleProperty = QTextFormat::UserProperty + 0x52D1;
inline constexpr int PnGroupIndentProperty = QTextFormat::UserProperty + 0x52D2;

void setListTable(QTextDocument& doc, const ListTable& table);
ListTable listTable(const QTextDocument& doc);

} // namespace platform::rtf::detail
