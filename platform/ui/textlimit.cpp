#include "platform/ui/textlimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QVariant>

#include <algorithm>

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

// What parts one line from the next (and a tab) becomes one blank in a single-line box.
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x0085) || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

} // namespace

SingleLineValidator::SingleLineValidator(QLineEdit* box, const QValidator* inner)
    : QValidator(box)
    , m_box(box)
    , m_inner(inner)
{ }

SingleLineValidator::~SingleLineValidator() = default;

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const
{
    withoutControlCharacters(input, pos);
    State state = Acceptable;
    if (m_inner) {
        state = m_inner->validate(input, pos);
        if (state == Invalid)
            return Invalid;
    }
    const int limit = m_box ? lengthLimit(m_box) : 0;
    if (limit > 0 && characterCount(input) > limit) {
        const auto [start, end] = excessRange(input, std::clamp<qsizetype>(pos, 0, input.size()), limit);
        input.remove(start, end - start);
        if (pos > end)
            pos -= int(end - start);
        else if (pos > start)
            pos = int(start);
    }
    return state;
}

void SingleLineValidator::fixup(QString& input) const
{
    if (m_inner)
        m_inner->fixup(input);
}

namespace {

// The marks and the embedding, override and isolate controls of bidirectional text: pasted into a
// name, they reorder what is printed after it.
bool isBidiControl(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

} // namespace

void withoutControlCharacters(QString& text, int& pos)
{
    QString kept;
    kept.reserve(text.size());
    int keptPos = pos;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar c = text.at(index);
        const bool crlf = c == u'\r' && index + 1 < text.size() && text.at(index + 1) == u'\n';
        if (isLineBreak(c) && !crlf)
            kept.append(u' ');
        else if (c.category() != QChar::Other_Control && !isBidiControl(c))
            kept.append(c);
        else if (index < pos)
            --keptPos;
    }
    text = kept;
    pos = std::clamp<int>(keptPos, 0, int(text.size()));
}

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
    box->setProperty(LimitProperty, maximum);
    keepSingleLine(box);
    // The box's own limit counts UTF-16 units and would cut a pair in two: it only bounds the
    // units the characters can take.
    box->setMaxLength(2 * maximum);
    if (characterCount(box->text()) > maximum)
        box->setText(leftCharacters(box->text(), maximum));
}

void keepSingleLine(QLineEdit* box)
{
    if (qobject_cast<const SingleLineValidator*>(box->validator()))
        return;
    box->setValidator(new SingleLineValidator(box, box->validator()));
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
