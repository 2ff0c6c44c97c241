#include "platform/ui/maskeddateedit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <memory>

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

bool hasDateMask(const QLineEdit* box)
{
    return box->inputMask().startsWith(QStringView(Mask).left(10));
}

// A text that names a whole date, as the box shows it ("05/03/2024"): day, month and a four-digit
// year with "/", "." or "-" between them (one or two digits each), or eight digits in a row; empty
// for any other text. Whether the day exists is the date check's to say.
QString wholeDate(const QString& text)
{
    static const QRegularExpression separated(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    static const QRegularExpression joined(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    const QString trimmed = text.trimmed();
    QRegularExpressionMatch match = separated.match(trimmed);
    if (!match.hasMatch())
        match = joined.match(trimmed);
    if (!match.hasMatch())
        return {};
    const auto part = [&match](int index, int width) {
        return match.captured(index).rightJustified(width, u'0');
    };
    return part(1, 2) + u'/' + part(2, 2) + u'/' + part(3, 4);
}

// Where the caret goes after a click at position: see takeDatesAsEntered.
int caretAfterClick(const QString& shown, int position)
{
    const qsizetype lastDigit = [&shown] {
        for (qsizetype i = shown.size() - 1; i >= 0; --i) {
            if (shown.at(i).isDigit())
                return i;
        }
        return qsizetype(-1);
    }();
    if (lastDigit < 0)
        return 0;
    if (position < shown.size())
        return position;
    const qsizetype blank = shown.indexOf(u'_', lastDigit + 1);
    return blank < 0 ? position : int(blank);
}

// The behaviour takeDatesAsEntered gives a box, as an event filter the box owns.
class DateEntry : public QObject
{
public:
    explicit DateEntry(QLineEdit* box)
        : QObject(box)
        , m_box(box)
    { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A date box showing a stored text without its mask takes a whole date under the mask.
        const bool dateBox = hasDateMask(m_box) || qobject_cast<MaskedDateEdit*>(m_box);
        if (watched != m_box || !dateBox || m_box->isReadOnly())
            return false;
        if (!hasDateMask(m_box) && event->type() == QEvent::MouseButtonPress)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return clicked(static_cast<QMouseEvent*>(event));
        case QEvent::KeyPress:
            return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && pasteWholeDate();
        case QEvent::ContextMenu:
            return showMenu(static_cast<QContextMenuEvent*>(event));
        case QEvent::Drop:
            return dropped(static_cast<QDropEvent*>(event));
        default:
            return false;
        }
    }

private:
    bool clicked(QMouseEvent* event)
    {
        if (event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
            return false;
        // The box places the caret where it was clicked first (and takes the focus).
        static_cast<QObject*>(m_box)->event(event);
        // Moved only where the place changes: a press on a selection may start dragging it.
        const int caret = caretAfterClick(m_box->displayText(), m_box->cursorPosition());
        if (caret != m_box->cursorPosition())
            m_box->setCursorPosition(caret);
        return true;
    }

    // Fills the box with a whole date; false, leaving it as it was, for any other text.
    bool fill(const QString& text)
    {
        const QString date = wholeDate(text);
        if (date.isEmpty())
            return false;
        if (auto* dateEdit = qobject_cast<MaskedDateEdit*>(m_box))
            dateEdit->setMasked();
        m_box->selectAll();
        m_box->insert(date);
        m_box->setCursorPosition(int(date.size()));
        return true;
    }

    bool pasteWholeDate()
    {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        return clipboard && fill(clipboard->text());
    }

    bool showMenu(QContextMenuEvent* event)
    {
        const std::unique_ptr<QMenu> menu(m_box->createStandardContextMenu());
        for (QAction* action : menu->actions()) {
            if (action->objectName() != QLatin1String("edit-paste"))
                continue;
            action->disconnect(m_box);
            connect(action, &QAction::triggered, m_box, [this] {
                if (!pasteWholeDate())
                    m_box->paste();
            });
        }
        menu->exec(event->globalPos());
        return true;
    }

    bool dropped(QDropEvent* event)
    {
        if (!event->mimeData() || !event->mimeData()->hasText() || !fill(event->mimeData()->text()))
            return false;
        event->acceptProposedAction();
        return true;
    }

    QLineEdit* m_box;
};

} // namespace

void takeDatesAsEntered(QLineEdit* box)
{
    const QString name = QStringLiteral("platformDateEntry");
    if (box->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* entry = new DateEntry(box);
    entry->setObjectName(name);
    box->installEventFilter(entry);
}

MaskedDateEdit::MaskedDateEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask(Mask);
    takeDatesAsEntered(this);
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
