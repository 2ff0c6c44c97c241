#include "platform/rtf/bookmarks.h"
#include "platform/rtf/escaping.h"
#include "platform/rtf/reader.h"

#include <algorithm>
#include <utility>

namespace platform::rtf::detail {

namespace {

// True when the bytes are one group that reads the same wherever it is written: they open with a
// brace that closes at their last byte, with no unescaped brace imbalance. Binary data (\binN, a
// picture's bytes as they are) goes back as it came, stepped over as when it was read.
bool isWholeGroup(QByteArrayView raw)
{
    if (!raw.startsWith('{') || !raw.endsWith('}'))
        return false;
    Lexer lexer(raw);
    int depth = 0;
    for (;;) {
        const Token token = lexer.next();
        switch (token.kind) {
        case Token::Kind::End:
            return false;
        case Token::Kind::GroupStart:
            ++depth;
            break;
        case Token::Kind::GroupEnd:
            if (--depth == 0)
                return lexer.position() == raw.size();
            break;
        default:
            break;
        }
    }
}

// Destinations the reader rebuilds from what it reads, or the writer writes afresh: never kept.
bool rebuiltDestination(QByteArrayView word)
{
    return word == "listtable" || word == "listoverridetable" || word == "nonesttables";
}

} // namespace

// A destination the editor does not show: kept whole when it stands in the body's text.
void KeptGroupReader::skipDestination(QByteArrayView word)
{
    if (word == "nesttableprops" && m_state.group().dest == Dest::Text) {
        m_reader.tables().beginNestedRowDefinition();
        return;
    }
    // A field's instruction and its other destinations go back with the field itself.
    const Group* parent = m_state.parentGroup();
    const bool inBody
        = m_state.group().dest == Dest::Text && parent && parent->dest == Dest::Text && parent->field == 0;
    // A group that gave text to the body before it turned out to be a destination cannot be written
    // back whole without that text appearing twice.
    const bool untouched = m_state.group().textBefore == m_state.textAppended;
    m_state.group().dest = Dest::Skip;
    m_state.group().kept = inBody && untouched && !rebuiltDestination(word);
    // An embedded object shows the picture of its result ({\result {\pict …}}); it goes back whole.
    m_state.group().picture
        = m_state.group().kept && (word == "pict" || word == "shppict" || word == "shp" || word == "object");
    m_state.group().styleSheet = word == "stylesheet";
    m_state.group().characterDefaults = word == "defchp";
    m_state.group().note = m_state.group().kept && word == "footnote";
    // A drawing of several shapes is kept, not drawn: the user is told on saving.
    if (m_state.group().kept && word == "shpgrp")
        m_state.changesOnSave = true;
}

// A destination of the body the editor does not show: its bytes as they were, before the text that
// follows it, or at the start of the document when no text came before it.
void KeptGroupReader::keepGroup(const Group& closed, qsizetype end)
{
    const QByteArrayView raw = m_state.groupBytes(closed, end);
    if (!isWholeGroup(raw)) {
        m_state.changesOnSave = true; // a damaged group cannot be written back as it was
        m_state.lost.addAll(raw);
        return;
    }
    if (closed.picture && m_reader.pictures().keepPicture(raw))
        return;
    // A picture or drawing the editor cannot show is kept all the same; the user is told on saving.
    if (closed.picture)
        m_state.changesOnSave = true;
    // A field in hidden text (an index entry's, as word processors hide them) goes back hidden.
    if (closed.field != 0 && m_state.group().chr.hidden) {
        keepHidden(raw.toByteArray());
        return;
    }
    const KeptGroup kept {m_state.nextGroupId++, raw.toByteArray()};
    if (const std::optional<BookmarkEnd> bookmark = bookmarkEnd(raw))
        followBookmark(m_openBookmarks, *bookmark);
    const bool textBefore = m_reader.text().bodyStarted()
        || std::any_of(m_state.runs.cbegin(), m_state.runs.cend(),
                       [](const PendingRun& run) { return run.image || !sanitized(run.text).isEmpty(); });
    if (!textBefore)
        m_reader.styles().groupKept(closed, raw);
    if (!textBefore)
        m_documentGroups.append(kept);
    else
        m_state.keepBeforeText(kept);
    if (textBefore && closed.note)
        m_reader.notes().noteKept();
}

// The groups kept since `firstId` go back inside a group kept whole, not on their own: those before
// the text of the body as well as those before the next text. What the first section sets stays
// where it is kept.
void KeptGroupReader::dropGroupsKeptSince(int firstId)
{
    const auto inside = [firstId](const KeptGroup& kept) {
        return kept.id >= firstId;
    };
    m_state.pendingGroups.removeIf(inside);
    const int sectionId = m_reader.sections().firstSectionGroup();
    m_documentGroups.removeIf([&](const KeptGroup& kept) { return inside(kept) && kept.id != sectionId; });
}

int KeptGroupReader::keepWithDocument(QByteArray rtf)
{
    m_documentGroups.append(KeptGroup {m_state.nextGroupId++, std::move(rtf)});
    return m_documentGroups.back().id;
}

void KeptGroupReader::setDocumentGroup(int id, QByteArray rtf)
{
    const auto kept = std::find_if(m_documentGroups.begin(), m_documentGroups.end(),
                                   [id](const KeptGroup& group) { return group.id == id; });
    if (kept != m_documentGroups.end())
        kept->rtf = std::move(rtf);
}

// Hidden text and tracked deletions, which the editor does not show: a group of their own, in the
// formatting they were read with, kept before the text that follows them.
void KeptGroupReader::keepHiddenText(const QString& text)
{
    QByteArray escaped;
    if (const int page = m_reader.fonts().codePage(); isSymbolCodePage(page))
        appendSymbolEscaped(escaped, text, page, m_state.group().chr.symbolForm); // as the bytes it was read from
    else
        appendEscaped(escaped, text);
    keepHidden(escaped);
}

// Hidden or deleted RTF (text escaped, or a group kept whole) in the formatting in force: with the
// hidden RTF just before it in the same formatting, or in a group of its own.
void KeptGroupReader::keepHidden(const QByteArray& escaped)
{
    const CharState& chr = m_state.group().chr;
    (chr.deleted ? m_state.unshown.trackedChanges : m_state.unshown.hiddenText) = true;
    if (!m_state.pendingGroups.isEmpty() && m_state.pendingGroups.back().id == m_hiddenGroup
        && chr == m_hiddenFormatting) {
        QByteArray& rtf = m_state.pendingGroups.back().rtf;
        rtf.insert(rtf.size() - 1, escaped);
        return;
    }
    QByteArray rtf = "{\\plain" + formattingWords(chr);
    rtf += chr.deleted ? "\\deleted" : "\\v";
    rtf += chr.keptWords.toLatin1() + ' ' + escaped + '}';
    m_hiddenGroup = m_state.nextGroupId++;
    m_hiddenFormatting = chr;
    m_state.keepBeforeText({m_hiddenGroup, rtf});
}

// The RTF words of the formatting, as read: hidden text goes back in the formatting it had.
QByteArray KeptGroupReader::formattingWords(const CharState& chr) const
{
    QByteArray words;
    const auto word = [&words](const char* name, std::optional<int> parameter = std::nullopt) {
        words += '\\';
        words += name;
        if (parameter)
            words += QByteArray::number(*parameter);
    };
    word("f", chr.font >= 0 ? chr.font : m_state.defaultFont);
    word("fs", chr.halfPoints);
    if (chr.bold)
        word("b");
    if (chr.italic)
        word("i");
    if (chr.underline != NoUnderline)
        word(UnderlineWords[chr.underline].word);
    if (chr.doubleStrike)
        word("striked", 1);
    else if (chr.strike)
        word("strike");
    if (chr.caps)
        word("caps");
    if (chr.smallCaps)
        word("scaps");
    if (chr.letterSpacing != 0)
        word("expndtw", chr.letterSpacing);
    if (chr.kerning)
        word("kerning", 1);
    if (chr.foreground > 0)
        word("cf", chr.foreground);
    if (chr.background > 0)
        word(BackgroundWords[chr.backgroundWord], chr.background);
    if (chr.vertical == QTextCharFormat::AlignSuperScript)
        word("super");
    else if (chr.vertical == QTextCharFormat::AlignSubScript)
        word("sub");
    // What \plain gives in the paragraph's style and the text does not show, turned off: the style
    // named so far, or the one a paragraph naming none has.
    CharState given = m_reader.styles().defaultChar();
    m_reader.styles().applyParagraphStyle(given, std::max(m_state.group().par.style, 0));
    if (given.bold && !chr.bold)
        word("b", 0);
    if (given.italic && !chr.italic)
        word("i", 0);
    if (given.underline != NoUnderline && chr.underline == NoUnderline)
        word("ulnone");
    if (given.strike && !chr.strike)
        word(given.doubleStrike ? "striked" : "strike", 0);
    if (given.caps && !chr.caps)
        word("caps", 0);
    if (given.smallCaps && !chr.smallCaps)
        word("scaps", 0);
    if (given.letterSpacing != 0 && chr.letterSpacing == 0)
        word("expndtw", 0);
    if (given.kerning && !chr.kerning)
        word("kerning", 0);
    if (given.foreground > 0 && chr.foreground == 0)
        word("cf", 0);
    if (given.background > 0 && chr.background == 0)
        word(BackgroundWords[given.backgroundWord], 0);
    if (given.vertical != QTextCharFormat::AlignNormal && chr.vertical == QTextCharFormat::AlignNormal)
        word("nosupersub");
    return words;
}

} // namespace platform::rtf::detail
