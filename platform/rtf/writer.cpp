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
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace platform::rtf {

namespace detail {

namespace {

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
    while (!writeSome([] { return true; })) { }
    return finish().join();
}

void Writer::begin()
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
    for (const KeptGroup& group : documentGroups(m_doc)) {
        if (group.rtf.startsWith("{\\stylesheet"))
            m_styles.read(group.rtf);
    }
    m_bookmarks.addDocumentGroups(m_doc);
    m_scanned = m_doc.begin();
    m_phase = Phase::Scanning;
}

bool Writer::writeSome(const std::function<bool()>& goOn)
{
    if (m_phase == Phase::Begin)
        begin();
    // Every block is looked at before the first is written: the bookmarks an edit left with one
    // end, and the last block holding each hidden mark.
    for (bool first = true; m_phase == Phase::Scanning && (std::exchange(first, false) || goOn());) {
        // Looking at a block costs far less than writing it: several at a time.
        constexpr int ScannedAtOnce = 64;
        for (int i = 0; i < ScannedAtOnce && m_scanned.isValid(); ++i, m_scanned = m_scanned.next()) {
            const QVariantList mark = m_scanned.blockFormat().property(HiddenMarkProperty).toList();
            if (mark.size() == 2)
                m_hiddenMarkBlocks.insert(mark.at(0).toInt(), m_scanned.blockNumber());
            m_bookmarks.addBlock(m_scanned);
        }
        // Told as nothing written yet, but asked whether to go on.
        if (m_progress && !m_progress(0, m_doc.characterCount()))
            throw Stopped();
        if (!m_scanned.isValid()) {
            m_bookmarks.finish();
            m_next = m_doc.rootFrame()->begin();
            m_phase = Phase::Writing;
            if (!goOn())
                return false;
        }
    }
    for (bool first = true; m_phase == Phase::Writing && (std::exchange(first, false) || goOn());) {
        if (m_tableInSteps) {
            if (!writeTableRow())
                continue;
        } else if (m_next.atEnd()) {
            closeFields();
            m_phase = Phase::Written;
            break;
        } else if (const auto* table = qobject_cast<const QTextTable*>(m_next.currentFrame());
                   table && !isWrappedPictureFrame(*table)) {
            // A table of the top frame is written a row at each step: one of thousands of rows
            // would otherwise hold the step for as long as all of them take.
            closeFields();
            m_tableInSteps.emplace(TableInSteps {table, beginTable(*table, false)});
            if (!writeTableRow())
                continue;
        } else {
            writeFrameItem(m_next);
            ++m_next;
        }
        // Nothing looks back beyond the paragraph or table being written.
        constexpr qsizetype BodyPart = qsizetype(1) << 20;
        if (m_body.size() >= BodyPart) {
            m_bodyParts.append(std::exchange(m_body, QByteArray()));
            m_body.reserve(BodyPart + BodyPart / 4);
        }
    }
    return m_phase == Phase::Written;
}

// How far into the document the writing is, in characters: where the next item or row starts.
qint64 Writer::writingAt() const
{
    if (m_next.atEnd())
        return m_doc.characterCount();
    if (const QTextBlock block = m_next.currentBlock(); block.isValid())
        return block.position();
    if (m_tableInSteps && m_tableInSteps->row < m_tableInSteps->table->rows())
        return m_tableInSteps->table->cellAt(m_tableInSteps->row, 0).firstPosition();
    return m_next.currentFrame()->firstPosition();
}

// The next rows of the table in steps looked at, or its next row written; true once that was its
// last, and the item after it is next.
bool Writer::writeTableRow()
{
    TableInSteps& steps = *m_tableInSteps;
    const int rows = steps.table->rows();
    // Every row is looked at before the first is written, so many at each step.
    if (m_rowsAsRead && steps.looked < rows) {
        constexpr int RowsLookedAtOnce = 64;
        for (const int end = std::min(rows, steps.looked + RowsLookedAtOnce); steps.looked < end; ++steps.looked)
            lookAtRowAsRead(*steps.table, steps.looked);
        if (m_progress && !m_progress(writingAt(), m_doc.characterCount()))
            throw Stopped();
        return false;
    }
    if (steps.row < steps.table->rows())
        writeRow(*steps.table, steps.row++, steps.writing);
    if (steps.row < steps.table->rows())
        return false;
    endTable(steps.writing);
    m_tableInSteps.reset();
    ++m_next;
    return true;
}

int Writer::permille() const
{
    const qint64 characters = std::max(1, m_doc.characterCount());
    // Scanning takes about a tenth of the time writing does.
    switch (m_phase) {
    case Phase::Begin:
        return 0;
    case Phase::Scanning:
        return int((m_scanned.isValid() ? m_scanned.position() : characters) * 90 / characters);
    case Phase::Writing:
        return 90 + int(std::min<qint64>(writingAt(), characters) * 910 / characters);
    case Phase::Written:
        break;
    }
    return 1000;
}

QList<QByteArray> Writer::finish()
{
    const QByteArray lists = listTables();

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252";
    appendNumber(out, "\\deff", m_defaultFont);
    out.append("\r\n{\\fonttbl");
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (!m_fonts[i].asRead.isEmpty()) {
            out.append(m_fonts[i].asRead);
            continue;
        }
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
    const PageSetup page = documentPage(m_doc).value_or(pageSetup(m_doc).value_or(PageSetup {}));
    const PageSetup defaults;
    if (const auto tab = defaultTab(m_doc))
        appendNumber(out, "\\deftab", *tab);
    appendNumber(out, "\\viewkind4\\uc1\\paperw", page.paperWidth);
    appendNumber(out, "\\paperh", page.paperHeight);
    constexpr std::pair<const char*, int PageSetup::*> Margins[]
        = {{"\\margl", &PageSetup::marginLeft},      {"\\margr", &PageSetup::marginRight},
           {"\\margt", &PageSetup::marginTop},       {"\\margb", &PageSetup::marginBottom},
           {"\\gutter", &PageSetup::gutter},         {"\\headery", &PageSetup::headerDistance},
           {"\\footery", &PageSetup::footerDistance}};
    for (const auto& [word, margin] : Margins) {
        if (page.*margin != defaults.*margin)
            appendNumber(out, word, page.*margin);
    }
    if (page.landscape)
        out.append("\\landscape");
    out.append(documentWords(m_doc));
    out.append("\r\n");
    for (const KeptGroup& group : documentGroups(m_doc)) {
        out.append(m_bookmarks.toWrite(group.rtf));
        out.append("\r\n");
    }
    m_body.append("}\r\n");
    m_bodyParts.append(std::exchange(m_body, QByteArray()));
    m_bodyParts.prepend(std::move(out));
    return std::exchange(m_bodyParts, {});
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
    m_fonts.push_back({name, charset, number, 0, {}});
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
        m_fonts.push_back({font.name, font.charset, font.number, font.codePage, font.rtf});
        if (!font.rtf.isEmpty())
            m_keptFamilies.insert(font.number, font.name);
        m_fontNumbers.insert(font.number);
        for (const int charset : {font.charset, 0, 1}) {
            const QString key = QString::number(charset) + u'|' + font.name;
            if (charset == font.charset || (font.charset <= 1 && !m_fontIndex.contains(key)))
                m_fontIndex.insert(key, font.number);
        }
    }
    m_fontNumbers.insert(tables.namedOnly.cbegin(), tables.namedOnly.cend());
    for (qsizetype i = 1; i < tables.colors.size(); ++i) {
        const QColor color = tables.colors.at(i);
        m_colors.push_back(color);
        if (color.isValid() && !m_colorIndex.contains(color.rgb()))
            m_colorIndex.insert(color.rgb(), int(i));
    }
}

void Writer::writeFrame(const QTextFrame& frame)
{
    for (auto it = frame.begin(); !it.atEnd(); ++it)
        writeFrameItem(it);
}

void Writer::writeFrameItem(const QTextFrame::iterator& it)
{
    if (const QTextFrame* child = it.currentFrame()) {
        if (holdWrappedPicture(*child))
            return;
        closeFields();
        if (const auto* table = qobject_cast<const QTextTable*>(child))
            writeTable(*table);
        else
            writeFrame(*child);
        return;
    }
    const QTextBlock block = it.currentBlock();
    const QTextBlockFormat format = block.blockFormat();
    if (isBlockBeforeTable(block))
        return;
    if (endsSection(block)) {
        writeBlock(block, false, "\\sect");
        writeSectionWords(format);
        return;
    }
    if (isBlockAfterLastTable(block))
        return;
    writeBlock(block);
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

// Tells the progress every so many paragraphs, stopping the writing when it says so.
void Writer::tellProgress(const QTextBlock& block)
{
    constexpr int BlocksBetween = 256;
    if (!m_progress || ++m_blocksSinceTold < BlocksBetween)
        return;
    m_blocksSinceTold = 0;
    if (!m_progress(block.position(), m_doc.characterCount()))
        throw Stopped();
}

void Writer::writeBlock(const QTextBlock& block, bool inTable, QByteArrayView end)
{
    tellProgress(block);
    writeParagraphProps(block, inTable);
    if (const QByteArrayView word = breakBefore(block); !word.isEmpty()) {
        m_body.append(word.data(), word.size());
        m_body.append(' ');
    }

    // The run properties in force outside the paragraph's groups: stated in full (after \plain) with
    // the words kept with them that \plain ends everywhere (languages, the kinds of characters), those
    // of most of the paragraph's runs; a run that differs goes in a group that states only what
    // differs, as office suites write them. A run of a character style names it in its own group.
    const CharProps base = paragraphRunProps(block); // and each text run's in m_runProps
    std::size_t nextRun = 0;
    CharProps current;
    bool inForce = false; // whether `current` is what the text written outside groups stands in
    bool wroteText = false;
    // Raised and lowered text is always in a group of its own: some readers hold it back, looking
    // for a note's mark, until its group ends. So is text with other words kept for it (a tracked
    // insertion, a border): some readers carry them on past \plain. Neighbouring fragments written
    // alike share one group.
    bool groupOpen = false;
    CharProps inGroup; // what the open group's text stands in
    bool noteMarkLast = false; // whether the fragment written last is a note's mark
    const auto closeGroup = [&] {
        if (std::exchange(groupOpen, false))
            m_body.append('}');
    };
    // Opens a group that states `target`: only what differs from what is in force where it is of the
    // same character style and its kept words are those in force and more after them.
    const auto openGroupFor = [&](const CharProps& target) {
        const QByteArray& kept = current.kept;
        m_body.append('{');
        if (target.characterStyle == current.characterStyle && target.kept.startsWith(kept)
            && (target.kept.size() == kept.size() || target.kept.at(kept.size()) == '\\'))
            writeCharChanges(current, target);
        else
            writeCharProps(target);
    };
    const auto putInForce = [&](const CharProps& target) {
        if (inForce && target == current)
            return;
        writeCharProps(target);
        current = target;
        inForce = true;
    };
    // A kept group (a note, a shape) and a field's instruction stood where the run's properties were
    // in force, which word processors give what they show: those properties are stated before them,
    // but for the run's rise and its kept words that end with the run.
    // A picture has no run properties of its own: those before it stay in force, but in a paragraph of
    // pictures alone (a shape's field alone in a cell), its mark's, which office suites size its line by.
    const auto putFormatInForce = [&](const QTextFragment& fragment) {
        if (!fragment.charFormat().isImageFormat())
            putInForce(outside(props(fragment)));
        else if (m_runProps.empty())
            putInForce(outside(props(block.charFormat())));
    };
    const int blockPosition = block.position();
    // Where each fragment starts: they follow one another from the paragraph's start.
    int position = blockPosition;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        const int start = std::exchange(position, position + fragment.length()) - blockPosition;
        const bool afterNoteMark = std::exchange(
            noteMarkLast, format.boolProperty(NoteMarkProperty) || format.boolProperty(OwnNoteMarkProperty));
        // Groups read in front of a run stood in front of the fields it opens.
        const bool fieldsChange = fieldsDiffer(format);
        if (fieldsChange) {
            closeGroup();
            closeFields(fieldsInCommon(format));
            inForce = false; // the state in force changes where a field's group opens or closes
        }
        if (!m_wrappedPictures.empty() && m_wrappedPictures.front().anchor <= start) {
            closeGroup();
            writeWrappedPictures(start);
        }
        m_body.append(m_bookmarks.movedTo(blockPosition + start));
        const QVariant groups = format.property(GroupsBeforeProperty);
        if (hasGroupsToWrite(groups)) {
            // A note goes inside its raised mark's group, as word processors write it: outside,
            // some readers give the mark the text's own height and the line grows. What was read
            // after the note (an index entry) goes after the group, where it stood: inside it, office
            // suites show its text.
            const bool inMark = groupOpen && afterNoteMark;
            if (inMark)
                writeGroups(groups, KeptPart::ThroughLastNote);
            if (!inMark || hasGroupsToWrite(groups, KeptPart::AfterLastNote)) {
                closeGroup();
                putFormatInForce(fragment);
            }
            writeGroups(groups, inMark ? KeptPart::AfterLastNote : KeptPart::All);
            closeGroup();
        }
        // Inside a field's result the properties stated before the field are in force still.
        if (fieldsChange) {
            const bool opens = fieldChainOf(format.property(FieldChainProperty)).size() > m_openFields.size();
            if (opens)
                putFormatInForce(fragment);
            const bool fieldWords = openFieldsOf(format);
            // A field's result is a destination of its own: words kept with its text are stated there
            // again, and all of them where the field's group stated words of its own.
            if (fieldWords || (opens && !current.kept.isEmpty()))
                inForce = false;
        }
        if (format.isImageFormat()) {
            // A picture read from a file goes back as it came; others have no RTF to write.
            const QByteArray picture = format.property(PictureGroupProperty).toByteArray();
            if (!picture.isEmpty()) {
                closeGroup();
                // The words read with the picture's run (\noproof, revision ids) go back round it, over
                // properties stated in full (a paragraph of pictures alone: its mark's), so that it reads
                // back with those words and no others; a picture read with none goes as it came.
                const QByteArray kept = format.stringProperty(KeptCharacterWordsProperty).toLatin1();
                if (!inForce && !kept.isEmpty())
                    putInForce(m_runProps.empty() ? outside(props(block.charFormat())) : base);
                CharProps around = current;
                around.kept = kept;
                const bool grouped = inForce && around.kept != current.kept;
                if (grouped)
                    openGroupFor(around);
                for (int i = 0; i < fragment.length(); ++i)
                    m_body.append(picture);
                if (grouped)
                    m_body.append('}');
            }
            continue; // a paragraph of pictures alone keeps its mark's format, as an empty one does
        }
        wroteText = true;
        if (format.boolProperty(ShownOnlyProperty))
            continue; // the field it stands for is written before it
        const CharProps p = nextRun < m_runProps.size() ? m_runProps[nextRun++] : props(fragment);
        if (!inForce) {
            closeGroup();
            putInForce(base);
        }
        if (p != current) {
            if (!groupOpen || p != inGroup) {
                closeGroup();
                openGroupFor(p);
                inGroup = p;
                groupOpen = true;
            }
        } else {
            closeGroup();
        }
        appendRunText(fragment, format, start, textCodePage(p.font));
    }
    // Notes after a mark that ends the paragraph go inside the mark's group as well.
    const bool notesInMark = groupOpen && noteMarkLast;
    if (notesInMark)
        writeGroups(block.blockFormat().property(GroupsAtEndProperty), KeptPart::ThroughLastNote);
    closeGroup();
    if (notesInMark)
        writeGroups(block.blockFormat().property(GroupsAtEndProperty), KeptPart::AfterLastNote);
    writeWrappedPictures(std::numeric_limits<int>::max());
    m_body.append(m_bookmarks.movedTo(blockPosition + block.length() - 1));
    writeParagraphEnd(block, inTable, wroteText, end, notesInMark);
}

// A run's properties as they may stand outside any group: not raised or lowered, and with only the
// kept words that \plain ends everywhere.
CharProps outside(CharProps p)
{
    p.vertical = QTextCharFormat::AlignNormal;
    p.kept = wordsEndedByPlain(p.kept);
    return p;
}

// The properties most of the paragraph's runs stand in (outside()), those of runs of no character
// style first; of as many runs, those of more text, then the first. Each text run's properties, in
// their order, are left in m_runProps.
CharProps Writer::paragraphRunProps(const QTextBlock& block)
{
    m_runProps.clear();
    struct Seen
    {
        CharProps props;
        int runs = 0;
        int length = 0;
    };
    std::vector<Seen> seen;
    bool afterText = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (!fragment.isValid() || format.isImageFormat() || format.boolProperty(ShownOnlyProperty)) {
            afterText = false;
            continue;
        }
        // Pieces that differ only in what their words do not state (how text in a symbol font was
        // read) are written as one run.
        CharProps own = props(fragment);
        const bool goesOn = std::exchange(afterText, true) && m_runProps.back() == own;
        m_runProps.push_back(std::move(own));
        const CharProps p = outside(m_runProps.back());
        const auto found = std::find_if(seen.begin(), seen.end(), [&p](const Seen& s) { return s.props == p; });
        if (found != seen.end()) {
            found->runs += goesOn ? 0 : 1;
            found->length += fragment.length();
        } else if (seen.size() < 16) {
            seen.push_back({p, 1, fragment.length()});
        }
    }
    const auto rank = [](const Seen& s) {
        return std::tuple(s.props.characterStyle < 0, s.runs, s.length);
    };
    const auto best = std::max_element(seen.cbegin(), seen.cend(),
                                       [&rank](const Seen& a, const Seen& b) { return rank(a) < rank(b); });
    return best != seen.cend() ? best->props : CharProps {};
}

// An empty paragraph keeps the format of its mark: what will be typed into it. A mark with words
// kept for it, hidden or inserted as a tracked change, ends its paragraph inside a group of its own: outside one some
// readers would carry its words into the paragraphs after it. A section's end stands outside any group.
void Writer::writeParagraphEnd(const QTextBlock& block, bool inTable, bool wroteText, QByteArrayView end,
                               bool groupsAtEndWritten)
{
    end = paragraphEnd(block, end);
    const QByteArray hidden = hiddenMarkWords(block);
    // A mark a tracked change inserted stays inserted: rejecting the change takes the paragraph away.
    const bool inserted = marksInsertion(block.charFormat().stringProperty(KeptCharacterWordsProperty));
    // The mark's format is written only where it is needed: its font and colours join the tables.
    CharProps mark = !wroteText || !hidden.isEmpty() || inserted ? props(block.charFormat()) : CharProps {};
    const bool markGroup = end != "\\sect" && (!hidden.isEmpty() || inserted || (!wroteText && !mark.kept.isEmpty()));
    const QVariant groupsAtEnd = block.blockFormat().property(GroupsAtEndProperty);
    // Groups kept at the end of a paragraph of no text (a shape's field alone in a cell) stood in its
    // mark's properties, which word processors give what they show: stated before them too.
    if (!wroteText && (!markGroup || (!groupsAtEndWritten && hasGroupsToWrite(groupsAtEnd)))) {
        // At a section's end, or before the mark's group, outside any group, only the words \plain
        // ends in every reader: the next paragraph's \plain ends them.
        CharProps outside = mark;
        outside.kept = end == "\\sect" || markGroup ? wordsEndedByPlain(mark.kept) : QByteArray();
        writeCharProps(outside);
    }
    // A field whose result goes on in the next paragraph holds the paragraph's end.
    closeFields(inTable ? 0 : fieldsGoingOn(block));
    if (!groupsAtEndWritten)
        writeGroups(groupsAtEnd);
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
    // Office suites weigh a run's words against those its paragraph's style states itself.
    const std::vector<StyleWord> styleWords
        = styled ? m_styles.paragraphOwnWords(format.intProperty(StyleProperty)) : std::vector<StyleWord> {};
    m_paragraphColourStated = std::any_of(styleWords.cbegin(), styleWords.cend(),
                                          [](const StyleWord& word) { return word.keyword.kw == Kw::Foreground; });
    m_paragraphStyleGives
        = styled ? styleGives(m_styles.paragraphShownWords(format.intProperty(StyleProperty))) : CharProps {};

    const Qt::Alignment align = format.alignment();
    if (align & Qt::AlignHCenter)
        m_body.append("\\qc");
    else if (align & Qt::AlignRight)
        m_body.append("\\qr");
    else if (align & Qt::AlignJustify)
        m_body.append("\\qj");
    writeIndentsAndList(block, styled);
    // Spacing the paragraph stated goes back even where it is nothing, so that its style's does not
    // take its place; but not a word its style does not state: office suites take it as the
    // paragraph's own, which a change of the style no longer reaches.
    const int statedWords = format.boolProperty(SpacingStatedProperty)
        ? m_styles.spacingWordsStated(format.intProperty(StyleProperty))
        : 0;
    m_body.append(spacingWords(paragraphSpacing(format), statedWords));
    // A page break read in front of the text goes back as the break (writeBlock()).
    if ((format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) && breakBefore(block) != "\\page")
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

} // namespace detail

} // namespace platform::rtf
