#include "platform/ui/maskeddateedit.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace platform::ui {

namespace {

const QString Mask = QStringLiteral("99/99/9999;_");

// A text the mask shows as it is: two digits or blanks, "/", two, "/", four.
bool fitsMask(const QString& text)
{
    const QString& blank = MaskedDateEdit::Blank;
    if (text.size() != blank.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool fits = blank.at(i) == u'/' ? c == u'/' : (c == u'_' || (c.isDigit() && c.unicode() < 128));
        if (!fits)
            return false;
    }
    return true;
}

} // namespace

MaskedDateEdit::MaskedDateEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask(Mask);
}

void MaskedDateEdit::showStoredText(const QString& text)
{
    if (text.isEmpty() || fitsMask(text)) {
        setMasked();
        setText(text);
        return;
    }
    // The mask would rearrange it ("2008-03-15" as "20/08/0003"): shown without the mask. Only the
    // text shown at the end is told.
    {
        const QSignalBlocker quiet(this);
        setInputMask(QString());
    }
    setText(text);
}

void MaskedDateEdit::setMasked()
{
    if (inputMask().isEmpty())
        setInputMask(Mask);
}

void MaskedDateEdit::keyPressEvent(QKeyEvent* event)
{
    // The first key that would edit a text shown without the mask starts an untouched date.
    const bool edits = !event->text().isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
        || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    if (edits && !isReadOnly() && inputMask().isEmpty()) {
        setInputMask(Mask);
        setText(QString());
        setCursorPosition(0);
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace platform::ui
