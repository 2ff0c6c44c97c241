/*
 * Scans RTF once, token by token, to learn whether it holds tracked changes or hidden text. A
 * stack keeps one state for each open group, so what a group sets ends with it. Two flags carry
 * the start of a group from one token to the next, because only a group's first word can make it a
 * skipped one. The scan ends early once both answers are yes.
 */
#include "platform/rtf/lexer.h"
#include "platform/rtf/rtf.h"

#include <vector>

namespace platform::rtf {

namespace {

bool isAny(QByteArrayView word, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (word == name)
            return true;
    }
    return false;
}

// Groups that hold no text of the document: tables, the style sheet, properties, pictures.
bool holdsNoText(QByteArrayView word)
{
    return isAny(
        word,
        {"fonttbl", "colortbl", "stylesheet", "info", "listtable", "listoverridetable", "pict", "revtbl", "fldinst"});
}

} // namespace

Unshown unshownContent(const QByteArray& data)
{
    using detail::Token;
    struct State
    {
        bool hidden = false;
        bool skipped = false;
    };
    Unshown found;
    if (!looksLikeRtf(data))
        return found;
    std::vector<State> groups(1);
    bool groupJustOpened = false;
    bool ignorable = false;
    detail::Lexer lexer(data);
    for (Token token = lexer.next(); token.kind != Token::Kind::End; token = lexer.next()) {
        State& state = groups.back();
        switch (token.kind) {
        case Token::Kind::GroupStart:
            // The new group starts as a copy of the one round it, so hiding and skipping reach
            // inwards: in {\v a{b}}c, a and b are hidden and c is not.
            groups.push_back(state);
            groupJustOpened = true;
            ignorable = false;
            continue;
        case Token::Kind::GroupEnd:
            // The outermost state stays even when closing braces outnumber opening ones, so
            // groups.back() is valid for the next token.
            if (groups.size() > 1)
                groups.pop_back();
            break;
        case Token::Kind::Symbol:
            if (token.symbol == '*' && groupJustOpened) {
                ignorable = true;
                // Skips the resets below: the word after \* must still count as the group's first.
                continue;
            }
            break;
        case Token::Kind::Word:
            if (groupJustOpened && ignorable) {
                // A tracked change of formatting keeps the properties it replaced in a group of its own.
                if (isAny(token.text, {"oldcprops", "oldpprops", "oldtprops", "oldsprops"}))
                    found.trackedChanges = true;
                state.skipped = true;
            } else if (groupJustOpened && holdsNoText(token.text)) {
                state.skipped = true;
            } else if (!state.skipped) {
                // \v and \v1 hide the text that follows, \v0 and \plain show it again.
                if (isAny(token.text, {"deleted", "revised", "crauth"}))
                    found.trackedChanges = true;
                else if (token.text == "v")
                    state.hidden = !token.hasParameter || token.parameter != 0;
                else if (token.text == "plain")
                    state.hidden = false;
            }
            break;
        case Token::Kind::Text:
        case Token::Kind::Hex:
            if (state.hidden && !state.skipped)
                found.hiddenText = true;
            break;
        default:
            break;
        }
        groupJustOpened = false;
        ignorable = false;
        if (found.trackedChanges && found.hiddenText)
            break;
    }
    return found;
}

} // namespace platform::rtf
