#include "platform/rtf/typing.h"

#include "platform/rtf/fields.h"
#include "platform/rtf/keptwords.h"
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

// The format of `format` for a letter the user types: none of another author's tracked insertion,
// and text to be written, not what the editor shows for a field kept whole (a box, a list's entry)
// nor the groups kept in front of that.
QTextCharFormat ownText(QTextCharFormat format)
{
    format.clearProperty(QTextFormat::ObjectType); // a letter, not the picture before it
    if (format.boolProperty(ShownOnlyProperty)) {
        for (const int property : {ShownOnlyProperty, GroupsBeforeProperty, KeptKeyProperty})
            format.clearProperty(property);
    }
    if (format.hasProperty(KeptCharacterWordsProperty)) {
        const QString words = withoutInsertion(format.stringProperty(KeptCharacterWordsProperty));
        if (words.isEmpty())
            format.clearProperty(KeptCharacterWordsProperty);
        else
            format.setProperty(KeptCharacterWordsProperty, words);
    }
    return format;
}

// A form's text field holds what the user fills in: typed at the end of its result, the letters go on
// in it. `going` are the fields going on past the cursor; the fields of `chain` they leave out end
// there, unless a form's text field is among them.
std::vector<OpenField> fieldsTypedInto(const std::vector<OpenField>& chain, std::vector<OpenField> going)
{
    std::size_t kept = going.size();
    for (std::size_t i = kept; i < chain.size(); ++i) {
        if (isFormText(chain[i]))
            kept = i + 1;
    }
    return {chain.begin(), chain.begin() + std::ptrdiff_t(std::max(kept, going.size()))};
}

} // namespace

QTextCharFormat formatForTyping(const QTextCursor& cursor)
{
    const QTextDocument* doc = cursor.document();
    // Typed over a selection, a letter takes the format of the first letter it replaces: not a mark.
    if (doc && cursor.hasSelection()) {
        QTextCharFormat replaced = ownText(formatAt(*doc, cursor.selectionStart()));
        replaced.clearProperty(NoteMarkProperty);
        replaced.clearProperty(OwnNoteMarkProperty);
        return replaced;
    }
    QTextCharFormat format = ownText(cursor.charFormat());
    if (!doc || cursor.atBlockStart())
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
        format = ownText(start > blockStart ? formatAt(*doc, start - 1) : cursor.block().charFormat());
        if (format.isImageFormat() || isNoteMark(format))
            format = ownText(cursor.block().charFormat());
    }
    const std::vector<OpenField> chain = fieldChainOf(format.property(FieldChainProperty));
    const std::vector<OpenField> fields
        = afterMark ? fieldsGoingOn(cursor, format) : fieldsTypedInto(chain, fieldsGoingOn(cursor, format));
    if (!afterMark && fields.size() == chain.size())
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
