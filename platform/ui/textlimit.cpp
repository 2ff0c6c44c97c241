#include "platform/ui/textlimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVariant>

namespace platform::ui {

namespace {

constexpr char LimitProperty[] = "platformTextLimit";

bool isPairAt(const QString& text, qsizetype index)
{
    return index + 1 < text.size() && text.at(index).isHighSurrogate() && text.at(index + 1).isLowSurrogate();
}

// The UTF-16 index where the first maximum characters end.
qsizetype unitsOf(const QString& text, qsizetype maximum)
{
    qsizetype index = 0;
    for (qsizetype characters = 0; characters < maximum && index < text.size(); ++characters)
        index += isPairAt(text, index) ? 2 : 1;
    return index;
}

// The UTF-16 index count characters before end (never below 0), stepping over whole pairs.
qsizetype stepBack(const QString& text, qsizetype end, qsizetype count)
{
    qsizetype index = end;
    for (; count > 0 && index > 0; --count)
        index -= (index >= 2 && isPairAt(text, index - 2)) ? 2 : 1;
    return index;
}

// What to remove from text, a box holding more than maximum characters with its caret at caret:
// the excess just before the caret, or, when that is not enough (a text set by the program puts
// the caret elsewhere), everything past the limit. Returns [start, end) in UTF-16 units.
std::pair<qsizetype, qsizetype> excessRange(const QString& text, qsizetype caret, int maximum)
{
    const qsizetype excess = characterCount(text) - maximum;
    const qsizetype start = stepBack(text, caret, excess);
    if (characterCount(text.mid(start, caret - start)) == excess)
        return {start, caret};
    return {unitsOf(text, maximum), text.size()};
}

} // namespace

qsizetype characterCount(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype index = 0; index < text.size(); ++count)
        index += isPairAt(text, index) ? 2 : 1;
    return count;
}

QString leftCharacters(const QString& text, qsizetype maximum)
{
    return text.left(unitsOf(text, std::max<qsizetype>(maximum, 0)));
}

void limitLength(QLineEdit* box, int maximum)
{
    const bool limited = box->property(LimitProperty).isValid();
    box->setProperty(LimitProperty, maximum);
    // The box's own limit counts UTF-16 units and would cut a pair in two: it only bounds the
    // units the characters can take.
    box->setMaxLength(2 * maximum);
    if (!limited) {
        QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
            const int limit = lengthLimit(box);
            if (characterCount(text) <= limit)
                return;
            const auto [start, end] = excessRange(text, box->cursorPosition(), limit);
            box->setSelection(int(start), int(end - start));
            box->del();
        });
    }
    if (characterCount(box->text()) > maximum)
        box->setText(leftCharacters(box->text(), maximum));
}

void limitLength(QPlainTextEdit* box, int maximum)
{
    const bool limited = box->property(LimitProperty).isValid();
    box->setProperty(LimitProperty, maximum);
    const auto enforce = [box] {
        const int limit = lengthLimit(box);
        const QString text = box->toPlainText();
        if (characterCount(text) <= limit)
            return;
        const auto [start, end] = excessRange(text, box->textCursor().position(), limit);
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(int(start));
        cursor.setPosition(int(end), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        box->setTextCursor(cursor);
    };
    if (!limited)
        QObject::connect(box, &QPlainTextEdit::textChanged, box, enforce);
    enforce();
}

int lengthLimit(const QWidget* box)
{
    return box->property(LimitProperty).toInt();
}

} // namespace platform::ui
