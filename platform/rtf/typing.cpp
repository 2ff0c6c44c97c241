#include "platform/rtf/typing.h"

#include "platform/rtf/fields.h"
#include "platform/rtf/notes.h"
#include "platform/rtf/preserved.h"

#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <vector>

namespace platform::rtf {

namespace {

using namespace detail;

bool isNoteMark(const QTextCharFormat& format)
{
    return format.boolProperty(NoteMarkProperty) || format.boolProperty(OwnNoteMarkProperty);
}

// The format of the letter at `position`; none past the document's end.
QTextCharFormat formatAt(const QTextDocument& doc, int position)
{
    if (position < 0 || position >= doc.characterCount() - 1)
        return {};
    QTextCursor cursor(const_cast<QTextDocument*>(&doc));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// The fields a letter typed at the cursor stands in: those of the letter before it, `before`, that
// the letter after it stands in as well (a result that goes on past a paragraph's end goes on in the
// next paragraph's first letter).
std::vector<OpenField> fieldsGoingOn(const QTextCursor& cursor, const QTextCharFormat& before)
{
    std::vector<OpenField> chain = fieldChainOf(before.property(FieldChainProperty));
    const int next = cursor.atBlockEnd() ? cursor.position() + 1 : cursor.position();
    const std::vector<OpenField> after = fieldChainOf(formatAt(*cursor.document(), next).property(FieldChainProperty));
    const auto differs = std::mismatch(chain.begin(), chain.end(), after.begin(), after.end(),
                                       [](const OpenField& a, const OpenField& b) { return a.id == b.id; });
    chain.erase(differs.first, chain.end());
    return chain;
}

} // namespace

QTextCharFormat formatForTyping(const QTextCursor& cursor)
{
    QTextCharFormat format = cursor.charFormat();
    format.clearProperty(QTextFormat::ObjectType); // a letter, not the picture before it
    const QTextDocument* doc = cursor.document();
    if (!doc || cursor.hasSelection() || cursor.atBlockStart())
        return format;
    const bool afterMark = isNoteMark(format);
    const bool inField = format.hasProperty(FieldChainProperty);
    if (!afterMark && !inField)
        return format;
    if (afterMark) {
        int start = cursor.position();
        const int blockStart = cursor.block().position();
        while (start > blockStart && isNoteMark(formatAt(*doc, start - 1)))
            --start;
        format = start > blockStart ? formatAt(*doc, start - 1) : cursor.block().charFormat();
        if (format.isImageFormat() || isNoteMark(format))
            format = cursor.block().charFormat();
    }
    const std::vector<OpenField> fields = fieldsGoingOn(cursor, format);
    if (!afterMark && fields.size() == fieldChainOf(format.property(FieldChainProperty)).size())
        return format; // inside the result
    // What stood only with the letters it was read with: the groups in front of them, the sign shown
    // for a field, the mark.
    for (const int property : {NoteMarkProperty, OwnNoteMarkProperty, GroupsBeforeProperty, ShownOnlyProperty,
                               KeptKeyProperty, FieldChainProperty})
        format.clearProperty(property);
    if (!fields.empty())
        format.setProperty(FieldChainProperty, toVariant(fields));
    if (afterMark) {
        // The note stands right after its mark, in front of what follows it (the paragraph's end):
        // in front of the typed letters too, which the writer writes it before, once.
        const QVariant note = cursor.atBlockEnd() ? cursor.block().blockFormat().property(GroupsAtEndProperty)
                                                  : formatAt(*doc, cursor.position()).property(GroupsBeforeProperty);
        if (note.isValid())
            format.setProperty(GroupsBeforeProperty, note);
    }
    return format;
}

} // namespace platform::rtf
