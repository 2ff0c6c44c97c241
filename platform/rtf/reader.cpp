#include "platform/rtf/reader.h"

#include "platform/rtf/escaping.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/savecheck.h"
#include "platform/rtf/wrappedpictures.h"

#include <QStringConverter>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace platform::rtf {

namespace detail {

namespace {

// True when the bytes are one group that reads the same wherever it is written: they open with a
// brace that closes at their last byte, hold no binary data and no other unescaped brace
// imbalance.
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
        case Token::Kind::Binary:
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

} // namespace

bool Reader::run(QString* error)
{
    constexpr qsizetype ReportEvery = 256 * 1024;
    while (!m_ended) {
        m_tokenStart = m_lexer.position();
        if (m_progress && m_tokenStart >= m_nextReport) {
            m_nextReport = m_tokenStart + ReportEvery;
            if (!m_progress(m_tokenStart, m_data.size())) {
                m_cancelled = true;
                if (error)
                    *error = QStringLiteral("cancelled");
                return false;
            }
        }
        const Token token = m_lexer.next();
        if (token.kind == Token::Kind::End)
            break;
        const bool starred = std::exchange(m_starred, false);
        if (m_fallbackLeft > 0 && consumeFallback(token))
            continue;
        dispatch(token, starred);
    }
    flushBytes();
    const bool truncated = !m_ended;
    finish();
    if (m_progress)
        m_progress(m_data.size(), m_data.size());

    if (error) {
        if (m_tooDeep)
            *error = QStringLiteral("groups nested deeper than %1 levels were skipped").arg(MaxDepth);
        else if (truncated)
            *error = QStringLiteral("the RTF ends before its groups are closed");
        else
            error->clear();
    }
    return !m_tooDeep && !truncated;
}

void Reader::dispatch(const Token& token, bool starred)
{
    if (m_skippedDepth > 0) {
        if (token.kind == Token::Kind::GroupStart)
            ++m_skippedDepth;
        else if (token.kind == Token::Kind::GroupEnd)
            --m_skippedDepth;
        return;
    }
    // Bytes are decoded together, so that both halves of a double-byte character meet, whichever
    // way each was written; anything else ends them.
    const bool byte = token.kind == Token::Kind::Text || token.kind == Token::Kind::Hex
        || (token.kind == Token::Kind::Symbol && (token.symbol == '\\' || token.symbol == '{' || token.symbol == '}'));
    if (!byte)
        flushBytes();
    if (m_groups.empty() && token.kind != Token::Kind::GroupStart)
        return;

    switch (token.kind) {
    case Token::Kind::GroupStart:
        groupStart();
        break;
    case Token::Kind::GroupEnd:
        groupEnd();
        break;
    case Token::Kind::Word:
        controlWord(token, starred);
        break;
    case Token::Kind::Symbol:
        controlSymbol(token.symbol);
        break;
    case Token::Kind::Hex:
        escapedByte(char(token.byte));
        break;
    case Token::Kind::Text:
        textBytes(token.text);
        break;
    case Token::Kind::Binary:
    case Token::Kind::End:
        break;
    }
}

// The characters after \uN stand for it in readers without Unicode; a brace ends them early.
bool Reader::consumeFallback(const Token& token)
{
    switch (token.kind) {
    case Token::Kind::GroupStart:
    case Token::Kind::GroupEnd:
    case Token::Kind::End:
        m_fallbackLeft = 0;
        return false;
    case Token::Kind::Text: {
        const qsizetype skipped = std::min<qsizetype>(m_fallbackLeft, token.text.size());
        m_fallbackLeft -= int(skipped);
        if (skipped < token.text.size() && m_skippedDepth == 0)
            textBytes(token.text.sliced(skipped));
        return true;
    }
    default: // a control word, symbol, \'hh or \bin counts as one character
        --m_fallbackLeft;
        return true;
    }
}

void Reader::groupStart()
{
    if (m_groups.size() >= MaxDepth) {
        m_tooDeep = true;
        m_skippedDepth = 1;
        return;
    }
    m_groups.push_back(m_groups.empty() ? Group {} : m_groups.back());
    group().start = m_tokenStart;
    group().kept = false;
    group().nestedRowDefinition = false;
    group().styleSheet = false;
    group().characterDefaults = false;
    group().field = 0;
    group().textBefore = m_textAppended;
    group().firstKeptId = m_nextGroupId;
}

void Reader::groupEnd()
{
    if (m_groups.size() == 1) {
        m_ended = true; // the rest of the data is not part of the document
        return;
    }
    const Group closed = m_groups.back();
    m_groups.pop_back();
    if (closed.dest == Dest::Pn) {
        group().par.pn = closed.par.pn;
        group().par.pnStyle = closed.par.pnStyle;
    }
    if ((closed.dest == Dest::ListTable || closed.dest == Dest::ListOverrideTable) && group().dest != closed.dest) {
        qsizetype start = closed.start;
        while (start < m_lexer.position() && m_data[start] != '{')
            ++start;
        const QByteArrayView raw = m_data.sliced(start, m_lexer.position() - start);
        if (closed.dest == Dest::ListTable)
            m_listTable.readLists(raw);
        else
            m_listTable.readOverrides(raw);
    }
    // Words of the paragraph stated in a group of its text (office suites write a paragraph's border
    // so) are the paragraph's while it goes on, as office suites read them.
    if (closed.dest == Dest::Text && group().dest == Dest::Text && closed.par.depth == group().par.depth
        && closed.par.keptWords != group().par.keptWords)
        group().par.keptWords = closed.par.keptWords;
    if (closed.kept)
        keepGroup(closed, m_lexer.position());
    // A field that gave the body nothing to show goes back whole, where it stood, with what was kept
    // of its inside.
    if (closed.field != 0 && closed.textBefore == m_textAppended && group().dest == Dest::Text) {
        dropGroupsKeptSince(closed.firstKeptId);
        keepGroup(closed, m_lexer.position());
        showCheckBox(closed, m_lexer.position());
    }
    if (closed.nestedRowDefinition)
        endNestedRowDefinition();
}

// A form's check box kept whole shows as office suites draw it, in front of the text after it: a
// character that stands for the field, which goes with it when it is deleted.
void Reader::showCheckBox(const Group& closed, qsizetype end)
{
    if (m_pendingGroups.isEmpty() || m_pendingGroups.back().id != m_nextGroupId - 1)
        return; // not kept in the text
    const std::optional<bool> ticked = checkBoxTicked(m_data.sliced(closed.start, end - closed.start));
    if (!ticked)
        return;
    ++m_textAppended;
    m_runs.push_back({QString(QChar(*ticked ? 0x2612 : 0x2610)), group().chr, std::exchange(m_pendingGroups, {}),
                      std::nullopt, true});
}

// The groups kept since `firstId` go back inside a group kept whole, not on their own: those before
// the text of the body as well as those before the next text. What the first section sets stays
// where it is kept.
void Reader::dropGroupsKeptSince(int firstId)
{
    const auto inside = [firstId](const KeptGroup& kept) {
        return kept.id >= firstId;
    };
    m_pendingGroups.removeIf(inside);
    const int sectionId = m_firstSectionWords >= 0 ? m_documentGroups.at(m_firstSectionWords).id : -1;
    m_documentGroups.removeIf([&](const KeptGroup& kept) { return inside(kept) && kept.id != sectionId; });
    if (sectionId >= 0) {
        m_firstSectionWords = std::find_if(m_documentGroups.cbegin(), m_documentGroups.cend(),
                                           [sectionId](const KeptGroup& kept) { return kept.id == sectionId; })
            - m_documentGroups.cbegin();
    }
}

// A destination of the body the editor does not show: its bytes as they were, before the text that
// follows it, or at the start of the document when no text came before it.
void Reader::keepGroup(const Group& closed, qsizetype end)
{
    qsizetype start = closed.start;
    while (start < end && m_data[start] != '{')
        ++start;
    const QByteArrayView raw = m_data.sliced(start, end - start);
    if (!isWholeGroup(raw)) {
        m_changesOnSave = true; // a damaged group cannot be written back as it was
        return;
    }
    if (closed.picture && keepPicture(raw))
        return;
    // A picture or drawing the editor cannot show is kept all the same; the user is told on saving.
    if (closed.picture)
        m_changesOnSave = true;
    const KeptGroup kept {m_nextGroupId++, raw.toByteArray()};
    const bool textBefore = bodyStarted() || std::any_of(m_runs.cbegin(), m_runs.cend(), [](const PendingRun& run) {
                                return run.image || !sanitized(run.text).isEmpty();
                            });
    // Styles are named in the text only where the style sheet goes back whole in front of it.
    if (closed.styleSheet && !textBefore)
        m_styles.read(raw);
    if (closed.characterDefaults && !textBefore) {
        const std::vector<StyleWord> words = StyleSheet::wordsIn(raw);
        applyStyleWords(words, m_defaultChar);
        for (Group& open : m_groups)
            applyStyleWords(words, open.chr);
    }
    if (!textBefore)
        m_documentGroups.append(kept);
    else
        m_pendingGroups.append(kept);
    m_groupsKeptInText = m_groupsKeptInText || !m_pendingGroups.isEmpty();
}

// A picture the editor can show: an image in the text, whose format holds the group to write back.
bool Reader::keepPicture(QByteArrayView raw)
{
    if (group().dest != Dest::Text)
        return false;
    const auto picture = pictureOf(raw, &m_pictures);
    if (!picture)
        return false;
    const QString name = QStringLiteral("rtf-picture:%1").arg(m_nextGroupId++);
    if (picture->decoding)
        m_picturesDecoding.emplace_back(name, *picture->decoding);
    else
        m_doc->addResource(QTextDocument::ImageResource, QUrl(name), picture->image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(picture->size.width());
    format.setHeight(picture->size.height());
    format.setProperty(PictureGroupProperty, raw.toByteArray());
    if (const auto& placement = picture->floating) {
        format.setProperty(FloatingBoxProperty, placement->box);
        format.setProperty(FloatingRelationProperty, int(placement->horizontal) + 3 * int(placement->vertical));
        format.setProperty(FloatingBehindProperty, placement->behindText);
    }
    if (picture->wrapped) {
        if (const auto frame = wrappedPictureFrame(*picture->wrapped, picture->size, textColumn()))
            format.setProperty(WrappingFrameProperty, QVariant::fromValue(QTextFormat(*frame)));
    }
    m_runs.push_back({QString(), group().chr, std::exchange(m_pendingGroups, {}), format});
    ++m_textAppended;
    return true;
}

// The column the paragraph being read stands in: the page's text area, or the table cell being read
// when its row's definition came before it.
TextColumn Reader::textColumn()
{
    const PageSetup page = m_page.value_or(PageSetup {});
    TextColumn column {page.marginLeft + page.gutter,
                       page.paperWidth - page.marginLeft - page.marginRight - page.gutter};
    if (!group().par.inTable && group().par.tableLevel == 0)
        return column;
    const std::size_t cell = m_rowCells.size();
    if (group().par.tableLevel > 1 || cell >= m_rowDefinition.cells.size())
        return {column.left, 0};
    const int cellLeft = cell > 0 ? m_rowDefinition.cells[cell - 1].right : m_rowDefinition.left;
    return {column.left + cellLeft, m_rowDefinition.cells[cell].right - cellLeft};
}

// The RTF words of the formatting, as read: hidden text goes back in the formatting it had.
QByteArray Reader::formattingWords(const CharState& chr) const
{
    QByteArray words;
    const auto word = [&words](const char* name, std::optional<int> parameter = std::nullopt) {
        words += '\\';
        words += name;
        if (parameter)
            words += QByteArray::number(*parameter);
    };
    word("f", chr.font >= 0 ? chr.font : m_defaultFont);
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
    return words;
}

// Hidden text and tracked deletions, which the editor does not show: a group of their own, in the
// formatting they were read with, kept before the text that follows them.
void Reader::keepHiddenText(const QString& text)
{
    const CharState& chr = group().chr;
    QByteArray escaped;
    appendEscaped(escaped, text);
    if (!m_pendingGroups.isEmpty() && m_pendingGroups.back().id == m_hiddenGroup && chr == m_hiddenFormatting) {
        QByteArray& rtf = m_pendingGroups.back().rtf;
        rtf.insert(rtf.size() - 1, escaped);
        return;
    }
    QByteArray rtf = "{\\plain" + formattingWords(chr);
    rtf += chr.deleted ? "\\deleted" : "\\v";
    rtf += chr.keptWords.toLatin1() + ' ' + escaped + '}';
    m_hiddenGroup = m_nextGroupId++;
    m_hiddenFormatting = chr;
    m_pendingGroups.append({m_hiddenGroup, rtf});
    m_groupsKeptInText = true;
}

void Reader::controlSymbol(char symbol)
{
    switch (symbol) {
    case '*':
        m_starred = true;
        break;
    case '~':
        appendText(QString(QChar(QChar::Nbsp)));
        break;
    case '-':
        appendText(QString(QChar(QChar::SoftHyphen)));
        break;
    case '_':
        appendText(QString(QChar(0x2011)));
        break;
    case '\\':
    case '{':
    case '}':
        escapedByte(symbol);
        break;
    case '\r':
    case '\n':
        if (group().dest == Dest::Text)
            endParagraph();
        break;
    default:
        break;
    }
}

void Reader::textBytes(QByteArrayView bytes)
{
    switch (group().dest) {
    case Dest::Skip:
    case Dest::Pn:
    case Dest::ListTable:
    case Dest::ListOverrideTable:
        return;
    case Dest::ColorTable:
        for (const char c : bytes) {
            if (c != ';')
                continue;
            const bool automatic = m_rgb[0] < 0 && m_rgb[1] < 0 && m_rgb[2] < 0;
            m_colors.push_back(automatic ? QColor()
                                         : QColor(std::max(m_rgb[0], 0), std::max(m_rgb[1], 0), std::max(m_rgb[2], 0)));
            std::fill(std::begin(m_rgb), std::end(m_rgb), -1);
        }
        return;
    case Dest::FontTable:
        // ';' ends a font's name; it is never the second byte of a double-byte character.
        while (!bytes.isEmpty()) {
            const qsizetype end = bytes.indexOf(';');
            bufferBytes(end < 0 ? bytes : bytes.first(end));
            if (end < 0)
                break;
            flushBytes();
            if (const auto entry = m_fonts.find(m_definingFont); entry != m_fonts.end())
                entry->second.nameDone = true;
            bytes = bytes.sliced(end + 1);
        }
        return;
    case Dest::Text:
    case Dest::ListMarker:
        bufferBytes(bytes);
        return;
    }
}

// A byte written as \'hh or \{: text, but never the end of a font's name or colour.
void Reader::escapedByte(char byte)
{
    switch (group().dest) {
    case Dest::Text:
    case Dest::ListMarker:
    case Dest::FontTable:
        bufferBytes(QByteArrayView(&byte, 1));
        break;
    default:
        break;
    }
}

void Reader::bufferBytes(QByteArrayView bytes)
{
    const int page = codePage();
    if (!m_bytes.isEmpty() && page != m_bytesCodePage)
        flushBytes();
    m_bytesCodePage = page;
    m_bytes.append(bytes);
}

void Reader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString text = m_decoder.decode(m_bytesCodePage, m_bytes);
    m_bytes.clear();
    appendText(text);
}

void Reader::appendText(const QString& text)
{
    if (text.isEmpty())
        return;
    const auto append = [](std::vector<PendingRun>& runs, const QString& part, const CharState& chr) {
        if (!runs.empty() && !runs.back().image && !runs.back().shownOnly && runs.back().chr == chr)
            runs.back().text += part;
        else
            runs.push_back({part, chr, {}, std::nullopt});
    };
    const Group& current = group();
    switch (current.dest) {
    case Dest::Text:
        endRowDefinition();
        m_paragraphsBegun = true;
        if (current.chr.hidden) {
            (current.chr.deleted ? m_unshown.trackedChanges : m_unshown.hiddenText) = true;
            keepHiddenText(text);
            return;
        }
        ++m_textAppended;
        // Kept groups stand before text the document will hold, never before characters it drops.
        if (!m_pendingGroups.isEmpty() && !sanitized(text).isEmpty()) {
            m_runs.push_back({text, current.chr, std::exchange(m_pendingGroups, {}), std::nullopt});
            break;
        }
        append(m_runs, text, current.chr);
        break;
    case Dest::ListMarker:
        append(m_marker, text, current.chr);
        break;
    case Dest::FontTable:
        if (const auto entry = m_fonts.find(m_definingFont); entry != m_fonts.end() && !entry->second.nameDone)
            entry->second.name += text;
        break;
    default:
        break;
    }
}

} // namespace detail

namespace {

QString plainText(const QByteArray& data)
{
    if (const auto encoding = QStringConverter::encodingForData(data))
        return QStringDecoder(*encoding).decode(data); // the byte-order mark names it
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    return detail::CodePageDecoder().decode(detail::WesternCodePage, data);
}

} // namespace

namespace {

// A document that holds nothing read from RTF: no kept groups, tables, page, lists or tab.
void forgetWhatWasRead(QTextDocument& doc)
{
    detail::setDocumentGroups(doc, {});
    detail::setKeptTables(doc, std::nullopt);
    setPageSetup(doc, std::nullopt);
    detail::setDocumentPage(doc, std::nullopt);
    detail::setListTable(doc, {});
    detail::setDefaultTab(doc, std::nullopt);
    detail::setDocumentWords(doc, {});
    setChangesOnSave(doc, false);
    detail::setUnshownContent(doc, {});
}

} // namespace

bool looksLikeRtf(const QByteArray& data)
{
    QByteArrayView view(data);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    return view.trimmed().startsWith("{\\rtf");
}

bool read(const QByteArray& data, QTextDocument* doc, QString* error, const Progress& progress)
{
    if (!doc) {
        if (error)
            *error = QStringLiteral("no document to read into");
        return false;
    }
    if (!looksLikeRtf(data)) {
        doc->setPlainText(plainText(data));
        forgetWhatWasRead(*doc);
        if (error)
            error->clear();
        return true;
    }
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false); // loading is not an edit to undo
    doc->clear();
    bool ok = false;
    bool cancelled = false;
    {
        detail::Reader reader(data, doc, progress);
        ok = reader.run(error);
        cancelled = reader.cancelled();
    }
    if (cancelled) {
        doc->clear();
        forgetWhatWasRead(*doc);
    } else {
        detail::checkSaveWhenAsked(*doc, data);
    }
    doc->setUndoRedoEnabled(undo);
    return ok;
}

} // namespace platform::rtf
