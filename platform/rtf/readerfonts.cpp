#include "platform/rtf/keywords.h"
#include "platform/rtf/reader.h"
#include "platform/rtf/symbolfonts.h"

#include <utility>

namespace platform::rtf::detail {

namespace {

// Whether a word of a font's entry acts on the entry alone: its number, character set or code page,
// the letters of its name, or a word the reader does not know.
bool staysInEntry(const Token& token)
{
    switch (token.kind) {
    case Token::Kind::Word:
        if (const Keyword* keyword = findKeyword(token.text)) {
            return keyword->kw == Kw::Font || keyword->kw == Kw::FontCharset || keyword->kw == Kw::FontCodePage;
        }
        return true;
    case Token::Kind::Symbol:
        return token.symbol == '{' || token.symbol == '}' || token.symbol == '\\';
    case Token::Kind::Binary:
        return false;
    default:
        return true;
    }
}

// Whether an entry as read (a group) reads back as the entry numbered `number` alone: one group
// whose only groups inside are destinations ({\*\panose…}), naming no other font, with no word that
// acts beyond it. A damaged table (a brace missing, one entry run into the next, a word of the
// text inside) is written afresh instead. `name` gets the bytes of the name, up to its ';', which
// an entry must hold; `charset` and `codePage` what the entry states of them (-1 and 0 where nothing).
bool selfContained(QByteArrayView entry, int number, QByteArray* name, int* charset, int* codePage)
{
    bool named = false;
    Lexer lexer(entry);
    int depth = 0;
    int skipped = 0; // the depth of the destination being stepped over, 0 outside one
    int numbers = 0;
    bool opened = false; // a group has just opened inside the entry
    for (bool first = true;; first = false) {
        const Token token = lexer.next();
        if (token.kind == Token::Kind::End)
            return depth == 0 && numbers == 1 && named;
        if (depth == 0 && !(first && token.kind == Token::Kind::GroupStart))
            return false; // not one group, or something after it
        const bool destination = token.kind == Token::Kind::Symbol && token.symbol == '*';
        if (std::exchange(opened, false)) {
            if (!destination)
                return false;
            skipped = depth;
            continue;
        }
        if (token.kind == Token::Kind::GroupStart) {
            opened = depth++ > 0 && skipped == 0;
        } else if (token.kind == Token::Kind::GroupEnd) {
            if (depth-- == skipped)
                skipped = 0;
        } else if (skipped == 0) {
            if (!staysInEntry(token))
                return false;
            if (token.kind == Token::Kind::Word && token.text == "f" && token.hasParameter
                && (++numbers > 1 || token.parameter != number))
                return false;
            if (token.kind == Token::Kind::Word && token.text == "fcharset")
                *charset = token.parameter;
            if (token.kind == Token::Kind::Word && token.text == "cpg")
                *codePage = token.parameter > 0 && token.parameter < 100000 ? token.parameter : 0;
            if (depth != 1 || named)
                continue;
            if (token.kind == Token::Kind::Text) {
                const qsizetype end = token.text.indexOf(';');
                name->append(end < 0 ? token.text : token.text.first(end));
                named = end >= 0;
            } else if (token.kind == Token::Kind::Hex) {
                name->append(char(token.byte));
            } else if (token.kind == Token::Kind::Symbol) {
                name->append(token.symbol);
            }
        }
    }
}

} // namespace

void FontTableReader::word(const Keyword& keyword, const Token& token)
{
    if (keyword.kw == Kw::Font) {
        if (m_state.group().dest == Dest::FontTable) {
            m_defining = token.parameter;
            m_fonts.try_emplace(m_defining);
        } else if (token.hasParameter) {
            m_state.group().chr.font = token.parameter;
        }
        return;
    }
    if (m_state.group().dest == Dest::FontTable && m_defining != -1 && m_fonts.count(m_defining)) {
        FontEntry& entry = m_fonts[m_defining];
        if (keyword.kw == Kw::FontCharset)
            entry.charset = token.parameter;
        else if (keyword.kw == Kw::FontCodePage)
            entry.codePage = token.parameter > 0 && token.parameter < 100000 ? token.parameter : 0;
    }
}

// ';' ends a font's name; it is never the second byte of a double-byte character.
void FontTableReader::nameBytes(QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf(';');
        m_reader.bufferBytes(end < 0 ? bytes : bytes.first(end));
        if (end < 0)
            break;
        m_reader.flushBytes();
        if (const auto entry = m_fonts.find(m_defining); entry != m_fonts.end())
            entry->second.nameDone = true;
        bytes = bytes.sliced(end + 1);
    }
}

void FontTableReader::nameText(const QString& text)
{
    if (const auto entry = m_fonts.find(m_defining); entry != m_fonts.end() && !entry->second.nameDone)
        entry->second.name += text;
}

// Entries stand in groups of their own ({\f0\froman Times;}), or one after another in the table's
// own group, each from its \f to its ';' (\f0\fswiss Helvetica;\f1\fnil Menlo;). Either is kept
// as a group, the words, destinations ({\*\panose}, {\*\falt}) and name inside as they were.
void FontTableReader::tableEnded(qsizetype start, qsizetype end)
{
    const QByteArrayView table = m_state.data.sliced(start, end - start);
    Lexer lexer(table);
    int depth = 0;
    qsizetype entryStart = -1;
    bool grouped = false; // the entry being read is a group of its own
    int number = -1;
    const auto keep = [&](qsizetype entryEnd) {
        const auto entry = m_fonts.find(number);
        // An entry without a name goes back as the writer writes it: as the document's default font.
        if (entry != m_fonts.end() && entry->second.asRead.isEmpty() && !entry->second.name.trimmed().isEmpty()) {
            const QByteArrayView bytes = table.sliced(entryStart, entryEnd - entryStart);
            const QByteArray asRead = grouped ? bytes.toByteArray() : '{' + bytes.toByteArray() + '}';
            // Kept only where the entry alone gives the name read.
            QByteArray name;
            int charset = -1;
            int codePage = 0;
            const FontEntry& font = entry->second;
            if (selfContained(asRead, number, &name, &charset, &codePage) && charset == font.charset
                && codePage == font.codePage) {
                const int page = font.codePage > 0 ? font.codePage : codePageOfCharset(font.charset);
                if (m_state.decoder.decode(page > 0 ? page : m_state.documentCodePage, name).trimmed()
                    == font.name.trimmed())
                    entry->second.asRead = asRead;
            }
        }
        entryStart = -1;
        number = -1;
    };
    for (qsizetype at = 0;; at = lexer.position()) {
        const Token token = lexer.next();
        switch (token.kind) {
        case Token::Kind::End:
            return;
        case Token::Kind::GroupStart:
            if (++depth == 2 && entryStart < 0) {
                entryStart = at;
                grouped = true;
            }
            break;
        case Token::Kind::GroupEnd:
            if (depth-- == 2 && entryStart >= 0 && grouped)
                keep(lexer.position());
            break;
        case Token::Kind::Word:
            if (number >= 0 || token.text != "f" || !token.hasParameter)
                break;
            if (depth == 1 && entryStart < 0) {
                entryStart = at;
                grouped = false;
            }
            if (depth <= 2 && entryStart >= 0)
                number = token.parameter;
            break;
        case Token::Kind::Text:
            if (depth == 1 && entryStart >= 0 && !grouped) {
                if (const qsizetype semicolon = token.text.indexOf(';'); semicolon >= 0)
                    keep(token.text.data() - table.data() + semicolon + 1);
            }
            break;
        default:
            break;
        }
    }
}

std::optional<int> FontTableReader::entryNumber(int number) const
{
    // A font missing from the table reads as the default one.
    if (number < 0 || !m_fonts.contains(number))
        number = m_state.defaultFont;
    return m_fonts.contains(number) ? std::optional(number) : std::nullopt;
}

const FontEntry* FontTableReader::font(int number) const
{
    const std::optional<int> entry = entryNumber(number);
    return entry ? &m_fonts.at(*entry) : nullptr;
}

int FontTableReader::codePage() const
{
    const int number = m_state.group().dest == Dest::FontTable ? m_defining : m_state.group().chr.font;
    if (const FontEntry* entry = font(number)) {
        if (entry->codePage > 0)
            return entry->codePage;
        // A symbol font's name is letters; its text is glyphs.
        if (entry->charset == SymbolCharset && m_state.group().dest != Dest::FontTable)
            return symbolCodePage(entry->name);
        if (const int page = codePageOfCharset(entry->charset); page > 0)
            return page;
    }
    return m_state.documentCodePage;
}

void FontTableReader::keepFor(KeptTables& tables) const
{
    for (const auto& [number, entry] : m_fonts) {
        tables.fonts.append(
            {number, entry.name.trimmed(), entry.charset < 0 ? 0 : entry.charset, entry.codePage, entry.asRead});
    }
    for (const int number : m_named) {
        if (!m_fonts.contains(number))
            tables.namedOnly.append(number);
    }
}

} // namespace platform::rtf::detail
