#include "platform/rtf/savecheck.h"

#include "platform/rtf/keywords.h"
#include "platform/rtf/lexer.h"
#include "platform/rtf/tablewords.h"

#include <QObject>
#include <QTextDocument>
#include <QTextFrameFormat>

#include <algorithm>
#include <optional>
#include <utility>

namespace platform::rtf::detail {

// The save check of a document, kept with it as its child: the bytes it was read from until the
// check is made, then what a save would lose of them.
class SaveCheck : public QObject
{
    Q_OBJECT

public:
    // A check made when first asked for.
    SaveCheck(QTextDocument& doc, const QByteArray& read)
        : QObject(&doc)
        , m_read(read)
    {
        connect(&doc, &QTextDocument::contentsChanged, this, [this] { m_changed = true; });
    }
    // A check already made.
    SaveCheck(QTextDocument& doc, const QList<SaveChange>& changes)
        : QObject(&doc)
        , m_changes(changes)
    { }

    const QList<SaveChange>& changes(const QTextDocument& doc);

private:
    QByteArray writtenAsRead(const QTextDocument& doc) const;

    QByteArray m_read;
    bool m_changed = false; // the document changed since it was read
    std::optional<QList<SaveChange>> m_changes;
};

namespace {

// Destinations whose content the writer makes afresh from what the document shows: the font and
// colour tables and the list labels written for readers without lists.
bool writtenAfresh(Kw kind)
{
    return kind == Kw::FontTable || kind == Kw::ColorTable || kind == Kw::ListMarker || kind == Kw::Pn;
}

bool isDestination(Kw kind)
{
    return kind == Kw::SkipDestination || kind == Kw::ListTable || kind == Kw::ListOverrideTable || kind == Kw::Field
        || kind == Kw::FieldResult;
}

// Words that say nothing the writer's own words do not say again: the code page and the Unicode
// escapes of the text, special characters (written as Unicode), the page's size and margins (written
// from the page set-up), and the words that set the formatting back to its default.
bool saysNothingOwn(const Keyword& keyword)
{
    switch (keyword.kw) {
    case Kw::CodePage:
    case Kw::AnsiCodePage:
    case Kw::DefaultFont:
    case Kw::UnicodeSkip:
    case Kw::Unicode:
    case Kw::Plain:
    case Kw::ParagraphDefault:
    case Kw::NoSuperSub:
    case Kw::UnderlineNone:
    case Kw::PageSetup:
    case Kw::WrittenAfresh:
    case Kw::FontCharset:
    case Kw::FontCodePage:
    case Kw::Red:
    case Kw::Green:
    case Kw::Blue:
        return true;
    case Kw::Character:
        return keyword.value != '\t' && keyword.value != QChar::LineSeparator;
    case Kw::Align:
    case Kw::RowAlign:
        return keyword.value == Qt::AlignLeft;
    case Kw::BorderStyle:
        return keyword.value == QTextFrameFormat::BorderStyle_None;
    case Kw::CellMerge: // cells merged across are written as one wide cell
        return keyword.value == MergeFirst || keyword.value == MergeNext;
    default:
        return false;
    }
}

// Words each of which is a part of the text: a paragraph, page, column or section end, a table's
// row, a note's mark; and the sides of a paragraph's border, which each paragraph framed states
// again. (A cell is not: cells merged into another are written as one.)
bool countsEachOne(Kw kind)
{
    return kind == Kw::Par || kind == Kw::Page || kind == Kw::Column || kind == Kw::Section || kind == Kw::Row
        || kind == Kw::NestedRow || kind == Kw::NoteMark || kind == Kw::ParagraphBorder;
}

bool countsEachOne(const QByteArray& word)
{
    const Keyword* keyword = findKeyword(word);
    return keyword && countsEachOne(keyword->kw);
}

bool startsWithAny(const QByteArray& name, std::initializer_list<const char*> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const char* prefix) { return name.startsWith(prefix); });
}

// What the user is told a lost word or destination is part of.
SaveChange::Kind kindOf(const QByteArray& name)
{
    using Kind = SaveChange::Kind;
    if (name.startsWith("pgbrdr"))
        return Kind::PageBorder;
    if (name == "column")
        return Kind::ColumnBreak;
    if (name == "page" || name == "pagebb")
        return Kind::PageBreak;
    if (name == "par")
        return Kind::Paragraph;
    if (startsWithAny(name, {"formfield", "ff"}))
        return Kind::FormField;
    if (startsWithAny(name, {"field", "fld"}))
        return Kind::Field;
    if (startsWithAny(name, {"footnote", "chftn", "ftn", "aftn"}))
        return Kind::Note;
    if (startsWithAny(name, {"annotation", "atn"}))
        return Kind::Comment;
    if (startsWithAny(name, {"header", "footer"}))
        return Kind::HeaderOrFooter;
    if (startsWithAny(name, {"pict", "shp", "object", "obj", "do", "nonshppict", "sp", "sn", "sv"}))
        return Kind::Picture;
    if (name.startsWith("bkmk"))
        return Kind::Bookmark;
    if (startsWithAny(name, {"row", "cell", "nest", "trowd", "cl", "tr", "itap", "intbl"}))
        return Kind::Table;
    if (const Keyword* keyword = findKeyword(name); keyword && keyword->kw == Kw::SectionWord)
        return Kind::Section;
    if (name == "sect")
        return Kind::Section;
    return Kind::Other;
}

} // namespace

WordCounts countWords(QByteArrayView rtf)
{
    WordCounts counts;
    Lexer lexer(rtf);
    int depth = 0;
    int afreshDepth = 0; // the depth of a destination written afresh being passed over; 0 none
    bool inLabel = false; // that destination is a list's label, made afresh from the list shown
    bool groupStart = false; // the token before was a group's brace (or its \*)
    bool starred = false;
    for (Token token = lexer.next(); token.kind != Token::Kind::End; token = lexer.next()) {
        switch (token.kind) {
        case Token::Kind::GroupStart:
            ++depth;
            groupStart = true;
            starred = false;
            continue;
        case Token::Kind::GroupEnd:
            if (afreshDepth == depth)
                afreshDepth = 0;
            depth = std::max(depth - 1, 0);
            groupStart = false;
            continue;
        case Token::Kind::Symbol:
            if (token.symbol == '*' && groupStart) {
                starred = true;
                continue;
            }
            groupStart = false;
            continue;
        case Token::Kind::Word:
            break;
        default:
            groupStart = false;
            continue;
        }
        const bool first = std::exchange(groupStart, false);
        // A destination of its own inside a label is not part of what the label shows.
        if (afreshDepth) {
            if (inLabel && first && starred)
                ++counts.destinations[token.text.toByteArray()];
            continue;
        }
        const Keyword* keyword = findKeyword(token.text);
        if (first && keyword && writtenAfresh(keyword->kw)) {
            afreshDepth = depth;
            inLabel = keyword->kw == Kw::ListMarker || keyword->kw == Kw::Pn;
            continue;
        }
        const QByteArray name = token.text.toByteArray();
        if (first && (starred || (keyword && isDestination(keyword->kw)))) {
            ++counts.destinations[name];
            continue;
        }
        if ((keyword && saysNothingOwn(*keyword)) || (token.hasParameter && token.parameter == 0))
            continue;
        ++counts.words[name];
    }
    return counts;
}

QList<SaveChange> lostOnSave(const WordCounts& read, const WordCounts& written)
{
    QList<SaveChange> lost;
    for (auto it = read.destinations.cbegin(); it != read.destinations.cend(); ++it) {
        const int times = written.destinations.value(it.key());
        if (times < it.value())
            lost.append({kindOf(it.key()), QString::fromLatin1(it.key()), true, it.value(), times});
    }
    for (auto it = read.words.cbegin(); it != read.words.cend(); ++it) {
        const int times = written.words.value(it.key());
        if (times == 0 || (times < it.value() && countsEachOne(it.key())))
            lost.append({kindOf(it.key()), QString::fromLatin1(it.key()), false, it.value(), times});
    }
    std::sort(lost.begin(), lost.end(), [](const SaveChange& a, const SaveChange& b) {
        return std::pair(a.kind, a.name) < std::pair(b.kind, b.name);
    });
    return lost;
}

const QList<SaveChange>& SaveCheck::changes(const QTextDocument& doc)
{
    if (!m_changes) {
        m_changes = lostOnSave(countWords(m_read), countWords(writtenAsRead(doc)));
        m_read = QByteArray();
    }
    return *m_changes;
}

// What the writer writes of the document as the reader left it.
QByteArray SaveCheck::writtenAsRead(const QTextDocument& doc) const
{
    if (!m_changed)
        return write(doc);
    // The document-wide settings the writer follows are the editor's, not the file's.
    QTextDocument asRead;
    asRead.setDefaultFont(doc.defaultFont());
    asRead.setIndentWidth(doc.indentWidth());
    read(m_read, &asRead);
    return write(asRead);
}

namespace {

void dropSaveCheck(QTextDocument& doc)
{
    delete doc.findChild<SaveCheck*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void checkSaveWhenAsked(QTextDocument& doc, const QByteArray& read)
{
    dropSaveCheck(doc);
    new SaveCheck(doc, read);
}

void setSaveChanges(QTextDocument& doc, const QList<SaveChange>& changes)
{
    dropSaveCheck(doc);
    if (!changes.isEmpty())
        new SaveCheck(doc, changes);
}

} // namespace platform::rtf::detail

namespace platform::rtf {

QList<SaveChange> saveChanges(const QTextDocument& doc)
{
    auto* check = doc.findChild<detail::SaveCheck*>(QString(), Qt::FindDirectChildrenOnly);
    return check ? check->changes(doc) : QList<SaveChange>();
}

} // namespace platform::rtf

#include "savecheck.moc"
