/*
 * A read-only line edit that shows a text too long for it cut at a word, with an ellipsis, and
 * offers the whole text as its tool tip. text() keeps the full text; the short form is worked out
 * afresh from the current font and width, both for painting and for the tool tip, so the two
 * agree.
 */
#include "platform/ui/elidedlineedit.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform::ui {

namespace {

const QString Ellipsis = u"\u2026"_s;

// QLineEdit paints its text two pixels inside its contents on either side.
constexpr int EditMargin = 2;

// Blanks and the punctuation that would hang before the ellipsis.
bool trailing(QChar character)
{
    return character.isSpace() || character == u',' || character == u';' || character == u':' || character == u'-';
}

} // namespace

QString elideAtWord(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // The elided text without its ellipsis tells how many characters fit; the lower bound covers
    // an empty result.
    const qsizetype room = std::max<qsizetype>(0, metrics.elidedText(text, Qt::ElideRight, width).size() - 1);
    // Back from the first character that does not fit to the last blank before it, unless that
    // character itself starts a word.
    qsizetype end = room;
    // With "red, green" and room for 7 characters, the cut falls inside "green" and moves back to
    // the blank at 4; the comma then goes too, leaving "red" and the ellipsis. A first word too
    // long by itself is cut where the room ends.
    if (end < text.size() && !text.at(end).isSpace()) {
        const qsizetype blank = text.lastIndexOf(u' ', end);
        end = blank > 0 ? blank : room;
    }
    while (end > 0 && trailing(text.at(end - 1)))
        --end;
    return text.left(end) + Ellipsis;
}

ElidedLineEdit::ElidedLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this, &ElidedLineEdit::updateToolTip);
}

QRect ElidedLineEdit::textRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return contents.marginsRemoved(textMargins()).adjusted(EditMargin, 0, -EditMargin, 0);
}

QString ElidedLineEdit::displayedText() const
{
    return elideAtWord(text(), fontMetrics(), textRect().width());
}

void ElidedLineEdit::paintEvent(QPaintEvent* event)
{
    const QString shown = displayedText();
    // A text that fits comes back unchanged, and the base class paints it.
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The base class would draw the full text, so the frame and the short text are drawn here
    // instead.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(textRect(), int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
}

void ElidedLineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    updateToolTip();
}

void ElidedLineEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // Either change can alter the text's width or the room for it without a resize.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateToolTip();
}

void ElidedLineEdit::updateToolTip()
{
    setToolTip(displayedText() == text() ? QString() : text());
}

} // namespace platform::ui
