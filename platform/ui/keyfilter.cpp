#include "platform/ui/keyfilter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

namespace platform::ui {

namespace {

constexpr int Backspace = 8;

// The character codes a key press types, or nothing for keys that type no character.
std::optional<QList<int>> typedCodes(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Backspace)
        return QList<int> {Backspace};
    // Control with a letter types a control character that the box acts on (paste, copy, cut, undo).
    const auto modifiers = event.modifiers();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && event.key() >= Qt::Key_A
        && event.key() <= Qt::Key_Z)
        return QList<int> {event.key() - Qt::Key_A + 1};
    const QString text = event.text();
    if (text.isEmpty() || !text.front().isPrint())
        return std::nullopt;
    QList<int> codes;
    for (const QChar c : text)
        codes.append(c.unicode());
    return codes;
}

} // namespace

KeyFilter::KeyFilter(Options options, QObject* parent)
    : QObject(parent)
    , m_options(options)
{ }

KeyFilter* KeyFilter::install(QLineEdit* edit, Options options)
{
    auto* filter = new KeyFilter(options, edit);
    edit->installEventFilter(filter);
    filter->m_lastText = edit->text();
    filter->m_insertionPoint = edit->cursorPosition();
    // A line edit reports a user's change (textEdited) before it updates its cursor and selection,
    // so the state kept from those signals is still the state before the change.
    connect(edit, &QLineEdit::textEdited, filter,
            [filter, edit](const QString& text) { filter->filterInsertedText(edit, text); });
    // The box's text rather than the signal's, which a nested change may have overtaken.
    connect(edit, &QLineEdit::textChanged, filter, [filter, edit] { filter->m_lastText = edit->text(); });
    const auto keepInsertionPoint = [filter, edit] {
        filter->m_insertionPoint = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    };
    connect(edit, &QLineEdit::cursorPositionChanged, filter, keepInsertionPoint);
    connect(edit, &QLineEdit::selectionChanged, filter, keepInsertionPoint);
    return filter;
}

int KeyFilter::filterKeyCode(int code, Options options)
{
    const bool accepted = code == Backspace || (code >= '0' && code <= '9')
        || (options.testFlag(Letters) && ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')))
        || (options.testFlag(Minus) && code == '-') || (options.testFlag(DecimalComma) && code == ',');
    return accepted ? code : 0;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto codes = typedCodes(*static_cast<QKeyEvent*>(event));
    if (!codes)
        return false;
    for (const int code : *codes) {
        if (filterKeyCode(code, m_options) == 0)
            return true;
    }
    return false;
}

void KeyFilter::filterInsertedText(QLineEdit* edit, const QString& text)
{
    if (m_filtering)
        return;
    const QString& before = m_lastText;
    // Whatever the way in, the inserted text ends at the cursor and stands where the selection
    // or the cursor was.
    const int end = edit->cursorPosition();
    int start = m_insertionPoint;
    const bool knownPlace = start <= end && start <= before.size() && text.left(start) == before.left(start)
        && before.endsWith(QStringView(text).mid(end));
    if (!knownPlace) {
        // Otherwise, the part that differs from the text before the change.
        const int tail = int(text.size() - end);
        start = 0;
        while (start < end && start < before.size() - tail && text.at(start) == before.at(start))
            ++start;
    }
    if (start >= end)
        return;
    const QString inserted = text.mid(start, end - start);
    QString kept;
    for (const QChar c : inserted) {
        if (filterKeyCode(c.unicode(), m_options) != 0 && c.unicode() != Backspace)
            kept.append(c);
    }
    if (kept == inserted)
        return;
    // Replaced as an edit of the user's, so that undo still works.
    m_filtering = true;
    edit->setSelection(start, end - start);
    edit->insert(kept);
    m_filtering = false;
}

} // namespace platform::ui
