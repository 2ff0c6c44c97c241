#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QDeadlineTimer;
class QTextDocument;

// Rich Text Format for QTextDocument: what word processors write is read as far as the editor can
// show it (fonts, sizes, bold/italic/underline/strike, colours, alignment, indents, spacing,
// bullets and numbered lists, pictures, Unicode in any code page, page size and margins, tables
// with their column widths, merged cells, cell borders and heading rows, tables inside cells, the
// marks of notes as their numbers). Pictures go back byte for byte. Fields stay fields: the
// instruction as read, the result as shown and edited. The style sheet gives text the look its
// styles state. What the editor cannot show (headers and footers, notes, bookmarks, document
// properties and any other destination) is kept as the RTF groups it was, with the font and colour
// tables they refer to, and written back in the same place: at the start of the document, or before
// the text it preceded. What each section sets (its page, columns, first page, break) goes back
// where the section starts; the editor shows and prints the first section's page.
// What the writer produces opens in other word processors.
namespace platform::rtf {

// True when the bytes start with an RTF header ("{\rtf"), after an optional UTF-8 byte-order mark
// and blanks.
bool looksLikeRtf(const QByteArray& data);

// Replaces the content of `doc` with `data`: RTF when it looks like RTF, otherwise plain text
// (UTF-8, or Windows-1252 when it is not valid UTF-8). Damaged RTF (truncated, unbalanced braces,
// nesting beyond what is kept) still loads everything that could be recovered; the result is then
// false and `error` says what was wrong. Returns false without touching anything when `doc` is null.
//
// `progress`, when given, is told every so often how many of the bytes have been read, and the
// reading stops when it returns false: the document is then left empty, the result is false and
// `error` says it was cancelled.
using Progress = std::function<bool(qint64 done, qint64 total)>;
bool read(const QByteArray& data, QTextDocument* doc, QString* error = nullptr, const Progress& progress = {});

// The whole document as RTF (Windows-1252 header, every other character as \uN).
QByteArray write(const QTextDocument& doc);
// The same, told every so often how many of the document's characters have been written; none
// when `progress` returned false, which stops the writing.
std::optional<QByteArray> write(const QTextDocument& doc, const Progress& progress);

// The writing of a document in steps, for a thread that must stay free between them (a window's):
// each step does about as much work as it is given time for, at least one paragraph or table row of
// the document's top level (a table inside a cell goes with its row). The document must not change while
// the writing lasts: a change is seen at the next step, and the writing then ends with nothing.
class Writing
{
public:
    explicit Writing(const QTextDocument& doc);
    ~Writing();
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

    enum class State { Going, Written, DocumentChanged };
    // Writes on until `deadline`.
    State writeUntil(const QDeadlineTimer& deadline);
    // Whether the document changed since the writing began: what is written no longer stands for it.
    bool documentChanged() const;
    // How far the writing has gone, in thousandths.
    int permille() const;
    // Once written: the RTF, as parts to be stored one after the other, in their order.
    QList<QByteArray> take();

private:
    struct Steps;
    std::unique_ptr<Steps> m_steps;
};

// True when the document read held something the writer cannot put back as it was (hidden text, a
// damaged group, a heading row after others, a section ending inside a table) or the editor cannot
// show (a picture or drawing it cannot place, kept unseen), so that saving it over its file may
// change it. Cleared by the caller once the user has been told; every read sets it afresh.
bool changesOnSave(const QTextDocument& doc);
void setChangesOnSave(QTextDocument& doc, bool changes);

// A construct of the file read that saving the document as read would not write back as often: a
// control word or a destination by name (without its backslash), how often it stood in the file and
// how often the writer writes it, and what it is part of, for telling the user.
struct SaveChange
{
    enum class Kind {
        PageBorder,
        ColumnBreak,
        PageBreak,
        Section,
        Paragraph,
        Table,
        Field,
        FormField,
        Note,
        Comment,
        HeaderOrFooter,
        Picture,
        Bookmark,
        MergedCells,
        Numbering,
        Border,
        Protection,
        WidowControl,
        Kerning,
        Fonts, // what the font table says of a font: its family, pitch, panose, other names
        Other
    };
    Kind kind = Kind::Other;
    QString name;
    bool destination = false;
    int read = 0;
    int written = 0;

    bool operator==(const SaveChange&) const = default;
};

// What saving the document as it was read would lose of its file, found by counting the words and
// destinations of both (not from a list of known losses). Every read sets it afresh; changesOnSave()
// is true while it is not empty. Found the first time it is asked for, which then takes as long as
// writing the document; edits made since the read do not change it. What the font table says of
// each font (family, pitch, panose, other names, character set) counts like any other word.
QList<SaveChange> saveChanges(const QTextDocument& doc);

// The check saveChanges() makes, as work that may run on another thread while the window goes on
// (it holds its own copy of what it needs and never touches `doc`): told its progress, it stops with
// nothing when the progress returns false. Empty when the check is made already (or there is none):
// saveChanges() then answers at once. What it finds is given back with settleSaveCheck().
using SaveCheckWork = std::function<std::optional<QList<SaveChange>>(const Progress& progress)>;
SaveCheckWork saveCheckWork(const QTextDocument& doc);
void settleSaveCheck(QTextDocument& doc, const QList<SaveChange>& changes);
// Whether the check may be made from what a Writing of the document wrote: true while it is not
// made and the document has not changed since it was read (what the writer writes of it is then
// what the check would write of the document read again). Its work then only counts the words of
// the file read and of those parts (joined on the work's thread); empty otherwise.
bool checkFromWritten(const QTextDocument& doc);
SaveCheckWork saveCheckWork(const QTextDocument& doc, const QList<QByteArray>& written);

// The parts `changes` are of, as the user is told them (in Spanish): each kind once, in the order
// of the kinds; what has no name of its own by the words that state it, last, as "otras marcas de
// formato (\word, …)", naming 30 words at the most and counting the rest ("… y 12 más").
QStringList describeSaveChanges(const QList<SaveChange>& changes);

// What a document read holds that the editor does not show as it is, for the warning before saving
// it over its file: tracked changes (deletions are not shown; insertions show as plain text), hidden
// text, and text the reading could not keep at all, which the save will not write (nested deeper than
// groups are kept, after the brace that ends the document, in a group too damaged to write back): a
// sample of its words in their order, the first 30 and how many more ("uno dos … y 12 palabras
// más"). Every read sets it afresh.
struct Unshown
{
    bool trackedChanges = false;
    bool hiddenText = false;
    QString lostWords; // empty when no text was lost

    bool any() const { return trackedChanges || hiddenText || !lostWords.isEmpty(); }
    bool operator==(const Unshown&) const = default;
};
Unshown unshownContent(const QTextDocument& doc);

// Paper and margins in twips, as a document states them.
struct PageSetup
{
    int paperWidth = 11906; // A4
    int paperHeight = 16838;
    int marginLeft = 1800;
    int marginRight = 1800;
    int marginTop = 1440; // from the paper's edge to the text
    int marginBottom = 1440;
    bool landscape = false;
    int headerDistance = 720; // from the paper's top edge to the header
    int footerDistance = 720; // from the paper's bottom edge to the footer
    int gutter = 0; // binding space beside the left margin

    bool operator==(const PageSetup&) const = default;
};

// The page set-up a read document stated, if it stated any (its first section's, when it has several);
// written back by write().
std::optional<PageSetup> pageSetup(const QTextDocument& doc);
void setPageSetup(QTextDocument& doc, const std::optional<PageSetup>& setup);

} // namespace platform::rtf

Q_DECLARE_METATYPE(platform::rtf::PageSetup)
Q_DECLARE_METATYPE(platform::rtf::SaveChange)
