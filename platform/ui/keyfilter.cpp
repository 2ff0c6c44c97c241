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

} // namespace platform::ui
