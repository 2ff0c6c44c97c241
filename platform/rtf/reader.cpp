/*
 * Walks RTF data once, token by token, and fills a QTextDocument. readWithin() takes data that is
 * not RTF as plain text and otherwise runs a Reader, whose readAll() loop hands tokens to
 * dispatch(). The stack m_state.groups carries destination and formatting: a group starts as a
 * copy of the one around it, so popping it restores what was in force before. Text bytes wait in
 * m_bytes and are decoded before a token of another kind acts, which keeps text and formatting in
 * step. Words that could not be placed gather in m_state.lost and help decide the error and the
 * changes-on-save mark.
 */
#include "platform/rtf/reader.h"

#include "platform/rtf/savecheck.h"

#include <QStringConverter>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace platform::rtf {

namespace detail {

namespace {

// Words that name a font by its number in the font table.
bool namesFont(QByteArrayView word)
{
    static constexpr std::string_view Words[]
        = {"f", "af", "pnf", "deff", "adeff", "stshfdbch", "stshfloch", "stshfhich", "stshfbi"};
    // Whole words are compared, so "f" matches \f but neither \fs nor \fi.
    return std::find(std::begin(Words), std::end(Words), std::string_view(word.data(), word.size())) != std::end(Words);
}

// A tracked change of formatting: its author (\crauth) and the properties it replaced, each kind in
// a group of its own (\*\oldcprops and its sisters). The text shows the new formatting.
bool marksFormattingRevision(QByteArrayView word)
{
    return word == "crauth" || word == "oldcprops" || word == "oldpprops" || word == "oldtprops" || word == "oldsprops";
}

} // namespace

// Returns false for a cancelled read as well as for a damaged document; cancelled() tells the two
// apart. The progress callback can stop the read in two ways: by its answer in readAll(), or by
// the exception caught here.
bool Reader::run(QString* error)
{
    try {
        return readAll(error);
    } catch (const DocumentBuilder::Stopped&) {
        // Told to stop while a table was being built.
        m_cancelled = true;
        if (error)
            *error = QStringLiteral("cancelled");
        return false;
    }
}

bool Reader::readAll(QString* error)
{
    constexpr qsizetype ReportEvery = 256 * 1024;
    while (!m_ended) {
        // Taken before the lexer moves on, because groupStart() uses it as the start of a group,
        // opening brace included.
        m_state.tokenStart = m_state.lexer.position();
        if (m_progress && m_state.tokenStart >= m_nextReport) {
            // Counted from this token and not from the last mark, so one long token does not cause
            // a burst of reports: a token at 300000 puts the next report at 562144 or later.
            m_nextReport = m_state.tokenStart + ReportEvery;
            if (!m_progress(m_state.tokenStart, m_state.data.size())) {
                m_cancelled = true;
                if (error)
                    *error = QStringLiteral("cancelled");
                return false;
            }
        }
        const Token token = m_state.lexer.next();
        // Leaving the loop here keeps m_ended false, which is how truncated data is recognised
        // below.
        if (token.kind == Token::Kind::End)
            break;
        // A \* holds for the one token after it. In \*\pn the symbol sets m_starred in one round,
        // and the next round takes it for \pn and clears it.
        const bool starred = std::exchange(m_starred, false);
        if (m_fallbackLeft > 0 && consumeFallback(token))
            continue;
        dispatch(token, starred);
    }
    // Needed when the data stops in the middle of text; a closing brace has already flushed the
    // bytes before it.
    flushBytes();
    const bool truncated = !m_ended;
    if (m_tooDeep)
        m_state.changesOnSave = true; // the groups passed over are lost
    // What follows the brace that ends the document is no part of it: text there (as when a \bin of
    // a negative count let a picture's bytes close the document early) is lost, and named.
    m_state.lost.endWord();
    // A group kept whole is kept once it closes: one the data ends inside is lost with its text.
    const auto unclosedKept
        = std::find_if(m_state.groups.cbegin(), m_state.groups.cend(), [](const Group& group) { return group.kept; });
    // The stack runs from the outside in, so the group found is the outermost one kept. Its lost
    // words are cut back to the count at its opening before the whole rest of the data is added;
    // otherwise words inside it would be listed twice.
    if (truncated && unclosedKept != m_state.groups.cend()) {
        m_state.lost.keepFirst(unclosedKept->wordsLostBefore); // those inside it are named with it
        m_state.lost.addAll(m_state.data.sliced(unclosedKept->start));
    }
    // Counted before the text behind the final brace is added, so that textAfterEnd tells words
    // lost there from words lost inside the document.
    const qsizetype lostInside = m_state.lost.count();
    if (m_ended)
        m_state.lost.addAll(m_state.data.sliced(m_state.lexer.position()));
    const bool textAfterEnd = m_state.lost.count() > lostInside;
    if (!m_state.lost.isEmpty()) {
        m_state.unshown.lostWords = m_state.lost.sample();
        m_state.changesOnSave = true;
    }
    m_text.finish();
    // Reports completion even if the last regular report came much earlier; the answer is not
    // used.
    if (m_progress)
        m_progress(m_state.data.size(), m_state.data.size());

    // One message is given, the depth limit first. Truncation and text after the end exclude each
    // other, as the latter needs m_ended. In these cases the document still holds what was read.
    if (error) {
        if (m_tooDeep)
            *error = QStringLiteral("groups nested deeper than %1 levels were skipped").arg(MaxDepth);
        else if (truncated)
            *error = QStringLiteral("the RTF ends before its groups are closed");
        else if (textAfterEnd)
            *error = QStringLiteral("text after the end of the document was not read");
        else
            error->clear();
    }
    return !m_tooDeep && !truncated && !textAfterEnd;
}

void Reader::dispatch(const Token& token, bool starred)
{
    // Groups beyond the depth limit have no entry on the stack, so their braces are only counted:
    // groupStart() sets 1, an inner brace makes it 2, and two closing braces bring it back to 0.
    // Their closing braces must not reach groupEnd(), which would pop a group that is still open.
    if (m_skippedDepth > 0) {
        m_state.lost.add(token);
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
    // Must come before the token acts: in "a\b b" the first letter has to be appended while bold
    // is still off.
    if (!byte)
        flushBytes();
    // Whatever stands before the first brace, such as a byte-order mark or white space, is passed
    // over; the handlers below rely on there being a group.
    if (m_state.groups.empty() && token.kind != Token::Kind::GroupStart)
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
    // Binary data gives the body no text, and End leaves the loop in readAll() before it could
    // come here.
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
        // Returning false lets the brace still be dispatched, so the group stack stays balanced
        // even if the fallback was shorter than announced.
        m_fallbackLeft = 0;
        return false;
    case Token::Kind::Text: {
        // With one character to skip, "?abc" loses its "?" and "abc" goes on as text. With three
        // to skip, "ab" is swallowed whole and one remains for the next token.
        const qsizetype skipped = std::min<qsizetype>(m_fallbackLeft, token.text.size());
        m_fallbackLeft -= int(skipped);
        if (skipped < token.text.size() && m_skippedDepth == 0)
            textBytes(token.text.sliced(skipped));
        return true;
    }
    default: // a control word, symbol, \'hh or \bin counts as one character
        // The token is dropped together with its effect, so a formatting word among the fallback
        // characters changes nothing.
        --m_fallbackLeft;
        return true;
    }
}

void Reader::groupStart()
{
    // The group is not pushed; from here dispatch() counts braces until this one closes, and
    // readAll() reports the loss.
    if (m_state.groups.size() >= MaxDepth) {
        m_tooDeep = true;
        m_skippedDepth = 1;
        return;
    }
    m_state.groups.push_back(m_state.groups.empty() ? Group {} : m_state.groups.back());
    m_state.group().start = m_state.tokenStart;
    m_state.group().kept = false;
    m_state.group().nestedRowDefinition = false;
    m_state.group().styleSheet = false;
    m_state.group().characterDefaults = false;
    m_state.group().field = 0;
    m_state.group().note = false;
    // These last values are snapshots of running counters. On closing they show what happened
    // inside: a field whose textBefore still equals textAppended gave the body no text.
    m_state.group().textBefore = m_state.textAppended;
    m_state.group().firstKeptId = m_state.nextGroupId;
    m_state.group().wordsLostBefore = m_state.lost.count();
}

void Reader::groupEnd()
{
    // The outermost group stays on the stack, so m_state.group() remains valid for the work
    // readAll() does after the loop.
    if (m_state.groups.size() == 1) {
        m_ended = true; // the rest of the data is not part of the document
        return;
    }
    // Popped before the handlers run: they get the closed group as an argument and see the one
    // around it as m_state.group(), which is where anything they keep or show belongs.
    const Group closed = m_state.groups.back();
    m_state.groups.pop_back();
    // The lexer stands behind the closing brace, so start and end enclose the group with both its
    // braces.
    const qsizetype end = m_state.lexer.position();
    m_lists.groupEnded(closed, end);
    // The groups of single fonts inherit this destination, so the table has ended only when the
    // group outside is of another kind.
    if (closed.dest == Dest::FontTable && m_state.group().dest != Dest::FontTable)
        m_fonts.tableEnded(closed.start, end);
    m_text.groupEnded(closed);
    if (closed.kept)
        m_keptGroups.keepGroup(closed, end);
    // A field that showed nothing drops the groups kept inside it and is kept whole instead. Those
    // inner groups have closed by now, so they are already recorded.
    m_fields.groupEnded(closed, end);
    if (closed.nestedRowDefinition)
        m_tables.endNestedRowDefinition();
}

void Reader::controlWord(const Token& token, bool starred)
{
    // Stands before the test for skipped groups, so that fonts named inside them are noted too.
    if (token.hasParameter && namesFont(token.text))
        m_fonts.fontNamed(token.parameter);
    if (m_state.group().dest == Dest::Skip)
        return;
    const Keyword* found = findKeyword(token.text);
    // Has to come before the starred words are sent off, since \*\oldcprops would otherwise return
    // without being noticed.
    if (m_state.group().dest == Dest::Text && marksFormattingRevision(token.text))
        m_state.unshown.trackedChanges = true;
    // A starred word makes its group a destination to pass over, even if the word is known; the
    // three kinds named here are read by this reader in spite of their star.
    if (starred
        && (!found || (found->kw != Kw::Pn && found->kw != Kw::ListTable && found->kw != Kw::ListOverrideTable))) {
        m_keptGroups.skipDestination(token.text);
        return;
    }
    if (!found) {
        m_keptWords.unknownWord(token);
        return;
    }
    // Inside \pn no word gets as far as the routes below, so its settings cannot change the
    // formatting of the body.
    if (m_state.group().dest == Dest::Pn) {
        if (found->kw != Kw::PageSetup)
            m_lists.pnWord(*found);
        return;
    }
    if (m_lists.listTableWord(*found))
        return;
    // A kind without a route gives a null pointer, and the word then has no effect here.
    if (const WordRoute route = wordRoute(found->kw))
        route(*this, *found, token);
}

namespace {

// The handler and its method are template arguments, so each instance is an ordinary function
// without state and fits the plain pointer type WordRoute.
template<typename Part, Part& (Reader::*Handler)(), void (Part::*Word)(const Keyword&, const Token&)>
void routeTo(Reader& reader, const Keyword& keyword, const Token& token)
{
    ((reader.*Handler)().*Word)(keyword, token);
}

} // namespace

Reader::WordRoute Reader::wordRoute(Kw kind)
{
    struct Route
    {
        WordRoute route;
        std::initializer_list<Kw> kinds;
    };
    // Built at the first call and kept, so later words cost one array lookup. The initializer
    // lists live only as long as the local routes array; what outlasts it is a copy of the
    // function pointers.
    static const auto table = [] {
        const Route routes[] = {
            {[](Reader& reader, const Keyword& keyword, const Token& token) { reader.destinationWord(keyword, token); },
             {Kw::FontTable, Kw::ColorTable, Kw::ListMarker, Kw::Pn}},
            {[](Reader& reader, const Keyword&, const Token& token) {
                 reader.keptGroups().skipDestination(token.text);
             },
             {Kw::SkipDestination}},
            {[](Reader& reader, const Keyword& keyword, const Token& token) { reader.documentWord(keyword, token); },
             {Kw::CodePage, Kw::AnsiCodePage, Kw::DefaultFont, Kw::DefaultTab, Kw::UnicodeSkip}},
            {&routeTo<TextReader, &Reader::text, &TextReader::unicodeWord>, {Kw::Unicode}},
            {&routeTo<TextReader, &Reader::text, &TextReader::symbolWord>, {Kw::Character}},
            {&routeTo<SectionReader, &Reader::sections, &SectionReader::pageWord>, {Kw::PageSetup}},
            {&routeTo<FieldReader, &Reader::fields, &FieldReader::fieldWord>, {Kw::Field, Kw::FieldResult}},
            {&routeTo<SectionReader, &Reader::sections, &SectionReader::sectionWord>, {Kw::SectionWord}},
            {&routeTo<NoteReader, &Reader::notes, &NoteReader::noteMarkWord>, {Kw::NoteMark}},
            {&routeTo<NoteReader, &Reader::notes, &NoteReader::commentMarkWord>, {Kw::CommentMark}},
            {&routeTo<FontTableReader, &Reader::fonts, &FontTableReader::word>,
             {Kw::Font, Kw::FontCharset, Kw::FontCodePage}},
            {&routeTo<ColorTableReader, &Reader::colors, &ColorTableReader::word>, {Kw::Red, Kw::Green, Kw::Blue}},
            {&routeTo<TextReader, &Reader::text, &TextReader::characterWord>,
             {Kw::Plain,   Kw::Bold,    Kw::Italic,     Kw::Underline,    Kw::UnderlineNone,
              Kw::Strike,  Kw::Kerning, Kw::FontSize,   Kw::Foreground,   Kw::Background,
              Kw::Super,   Kw::Sub,     Kw::NoSuperSub, Kw::Hidden,       Kw::Deleted,
              Kw::Revised, Kw::Caps,    Kw::SmallCaps,  Kw::DoubleStrike, Kw::LetterSpacing}},
            {&routeTo<StyleReader, &Reader::styles, &StyleReader::styleWord>, {Kw::Style, Kw::CharacterStyle}},
            {&routeTo<TextReader, &Reader::text, &TextReader::breakWord>,
             {Kw::Par, Kw::Page, Kw::Column, Kw::Section, Kw::Cell, Kw::Row, Kw::NestedCell, Kw::NestedRow}},
            {&routeTo<TextReader, &Reader::text, &TextReader::paragraphWord>,
             {Kw::InTable, Kw::TableLevel, Kw::ParagraphDefault, Kw::Align, Kw::LeftIndent, Kw::RightIndent,
              Kw::FirstIndent, Kw::SpaceBefore, Kw::SpaceAfter, Kw::SpaceBeforeAuto, Kw::SpaceAfterAuto,
              Kw::LineSpacing, Kw::LineMultiple, Kw::PageBreakBefore, Kw::ListOverride, Kw::ParagraphListLevel,
              Kw::OutlineLevel, Kw::ParagraphShading}},
            {&routeTo<TableReader, &Reader::tables, &TableReader::rowWord>,
             {Kw::RowDefault, Kw::CellRight, Kw::CellMerge, Kw::CellBorder, Kw::OtherBorder, Kw::BorderStyle,
              Kw::BorderWidth, Kw::BorderColor, Kw::CellShading, Kw::CellVertical, Kw::CellPaddingTop,
              Kw::CellPaddingBottom, Kw::RowAlign, Kw::RowLeft, Kw::RowGap, Kw::RowHeader}},
            {&routeTo<TextReader, &Reader::text, &TextReader::tabWord>, {Kw::TabKind, Kw::TabLeader, Kw::TabPosition}},
            {&routeTo<KeptWordReader, &Reader::keptWords, &KeptWordReader::borderWord>,
             {Kw::ParagraphBorder, Kw::CharacterBorder, Kw::BorderPart}},
            {&routeTo<KeptWordReader, &Reader::keptWords, &KeptWordReader::keptWord>,
             {Kw::KeptCharacter, Kw::KeptParagraph}},
            {&routeTo<ListReader, &Reader::lists, &ListReader::outlineLevelWord>, {Kw::PnNumbered}},
            // \pn's other words and the list tables' act only inside their groups (see controlWord()).
        };
        // Starts out as null pointers, so kinds listed in no row stay without a route. A kind
        // listed in two rows would get the later one. Indexing needs the values of Kw to run from
        // 0 to below Kw::Count.
        std::array<WordRoute, std::size_t(Kw::Count)> routed {};
        for (const Route& route : routes) {
            for (const Kw routedKind : route.kinds)
                routed[std::size_t(routedKind)] = route.route;
        }
        return routed;
    }();
    return table[std::size_t(kind)];
}

void Reader::destinationWord(const Keyword& keyword, const Token&)
{
    switch (keyword.kw) {
    case Kw::FontTable:
        // Set on the current group, so groups inside inherit it and it ends by itself when this
        // group is popped.
        m_state.group().dest = Dest::FontTable;
        break;
    case Kw::ColorTable:
        m_state.group().dest = Dest::ColorTable;
        m_colors.begin();
        break;
    case Kw::ListMarker:
        m_state.group().dest = Dest::ListMarker;
        m_lists.beginMarker();
        break;
    case Kw::Pn:
        // a \pn without a level word numbers its paragraph
        m_state.group().dest = Dest::Pn;
        m_state.group().par.pn = ListKind::Numbered;
        break;
    default:
        m_state.group().dest = Dest::Skip;
        break;
    }
}

// The code page, default font and tab, and the fallback count of \u: the document's, or the group's.
void Reader::documentWord(const Keyword& keyword, const Token& token)
{
    switch (keyword.kw) {
    case Kw::CodePage:
        m_state.documentCodePage = keyword.value;
        break;
    case Kw::AnsiCodePage:
        // A value outside 1 to 99999 leaves the page set before: \ansicpg1251 sets 1251, and a
        // following \ansicpg0 changes nothing.
        if (token.parameter > 0 && token.parameter < 100000)
            m_state.documentCodePage = token.parameter;
        break;
    case Kw::DefaultFont:
        m_state.defaultFont = token.parameter;
        break;
    case Kw::DefaultTab:
        if (token.parameter > 0)
            m_state.defaultTab = std::min(token.parameter, MaxTwips);
        break;
    case Kw::UnicodeSkip:
        m_state.group().unicodeSkip = std::clamp(token.parameter, 0, 255);
        break;
    default:
        break;
    }
}

void Reader::controlSymbol(char symbol)
{
    switch (symbol) {
    case '*':
        m_starred = true;
        break;
    case '~':
        m_text.appendText(QString(QChar(QChar::Nbsp)));
        break;
    case '-':
        m_text.appendText(QString(QChar(QChar::SoftHyphen)));
        break;
    case '_':
        // U+2011 is the non-breaking hyphen, for which QChar has no named constant.
        m_text.appendText(QString(QChar(0x2011)));
        break;
    case '\\':
    case '{':
    case '}':
        escapedByte(symbol);
        break;
    case '\r':
    case '\n':
        // A backslash before a line break ends a paragraph like \par, but in other destinations it
        // must not break the body's text.
        if (m_state.group().dest == Dest::Text)
            m_text.endParagraph();
        break;
    default:
        break;
    }
}

void Reader::textBytes(QByteArrayView bytes)
{
    switch (m_state.group().dest) {
    case Dest::Skip:
    case Dest::Pn:
    case Dest::ListTable:
    case Dest::ListOverrideTable:
        return;
    case Dest::ColorTable:
        // Passed on undecoded and at once, because the colour reader needs just the ';' that ends
        // an entry.
        m_colors.text(bytes);
        return;
    case Dest::FontTable:
        m_fonts.nameBytes(bytes);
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
    switch (m_state.group().dest) {
    case Dest::Text:
    case Dest::ListMarker:
    case Dest::FontTable:
        // The view points at the parameter, which is fine because bufferBytes() copies the byte
        // into m_bytes before returning.
        bufferBytes(QByteArrayView(&byte, 1));
        break;
    default:
        break;
    }
}

void Reader::bufferBytes(QByteArrayView bytes)
{
    const int page = m_fonts.codePage();
    // The buffer holds bytes of one code page at a time, the one in m_bytesCodePage; mixing two
    // would decode the earlier bytes wrongly.
    if (!m_bytes.isEmpty() && page != m_bytesCodePage)
        flushBytes();
    m_bytesCodePage = page;
    m_bytes.append(bytes);
}

void Reader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString text = m_state.decoder.decode(m_bytesCodePage, m_bytes);
    // Emptied before the text is handed on, so that a flush reached from there would find nothing
    // to write twice.
    m_bytes.clear();
    m_text.appendText(text);
}

} // namespace detail

namespace {

QString plainText(const QByteArray& data)
{
    if (const auto encoding = QStringConverter::encodingForData(data))
        return QStringDecoder(*encoding).decode(data); // the byte-order mark names it
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(data);
    // Text in a Western code page is seldom valid UTF-8: in "caf\xE9 noir" the byte E9 announces
    // two more bytes, the space is not one of them, and the decoder reports an error.
    if (!utf8.hasError())
        return text;
    return detail::CodePageDecoder().decode(detail::WesternCodePage, data);
}

// A document that holds nothing read from RTF: no kept groups, tables, page, lists or tab.
void forgetWhatWasRead(QTextDocument& doc)
{
    // Called after the text was replaced or cleared, so that a QTextDocument used before does not
    // carry the page, lists or kept groups of an earlier RTF document.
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
    // A prefix is enough here; whether the groups are complete shows only in reading. White space
    // in front is accepted because dispatch() passes over it as well.
    return view.trimmed().startsWith("{\\rtf");
}

bool read(const QByteArray& data, QTextDocument* doc, QString* error, const Progress& progress)
{
    return detail::readWithin(data, doc, error, progress, detail::PictureBudget());
}

} // namespace platform::rtf

namespace platform::rtf::detail {

// Data that is not RTF counts as success. A damaged RTF document returns false but leaves in doc
// what could be read, while a cancelled one leaves doc empty.
bool readWithin(const QByteArray& data, QTextDocument* doc, QString* error, const Progress& progress,
                const PictureBudget& pictures)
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
    // Remembered here and put back at the end for finished, damaged and cancelled reads alike.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false); // loading is not an edit to undo
    doc->clear();
    forgetTablesAsRead(*doc);
    bool ok = false;
    bool cancelled = false;
    {
        // The inner scope destroys the reader before the document is cleared or checked below.
        Reader reader(data, doc, progress, pictures);
        ok = reader.run(error);
        cancelled = reader.cancelled();
    }
    if (cancelled) {
        doc->clear();
        forgetWhatWasRead(*doc);
    } else {
        checkSaveWhenAsked(*doc, data);
    }
    doc->setUndoRedoEnabled(undo);
    return ok;
}

} // namespace platform::rtf::detail
