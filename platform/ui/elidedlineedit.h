#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QString>

namespace platform::ui {

// The text cut after its last whole word that fits width with an ellipsis after it; the text as it
// is when it fits, and cut inside its first word when not even that word fits.
QString elideAtWord(const QString& text, const QFontMetrics& metrics, int width);

// A read-only box for a text the program sets, which may be longer than the box: while the text
// does not fit, the box shows it cut at a word boundary with an ellipsis, and its tooltip holds the
// text whole. text() is always the whole text.
class ElidedLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ElidedLineEdit(QWidget* parent = nullptr);

    // What the box shows: its text, or the text cut to the box.
    QString displayedText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The room the box paints its text in, as QLineEdit lays it out.
    QRect textRect() const;
    void updateToolTip();
};

} // namespace platform::ui
