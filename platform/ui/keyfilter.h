#pragma once

#include <QObject>

class QLineEdit;

namespace platform::ui {

// Keeps a text box to the characters a field accepts: Backspace and the digits always, and on
// request the letters A-Z and a-z, the minus sign and the decimal comma. Any other character the
// user types, including the control-key editing shortcuts (Ctrl+V pastes, Ctrl+X cuts), is
// swallowed; keys that type nothing (arrows, Delete, Tab, Enter, Escape) pass as usual. Neither
// the position nor earlier occurrences of a character are looked at. Text that reaches the box by
// other ways of the user (the context menu's paste, Shift+Insert, dropping, the middle button)
// keeps only the characters that typing would have let through; text the program sets is left
// as it is.
class KeyFilter : public QObject
{
    Q_OBJECT

public:
    enum Option {
        DigitsOnly = 0x0,
        Letters = 0x1,
        Minus = 0x2,
        DecimalComma = 0x4,
    };
    Q_DECLARE_FLAGS(Options, Option)

    explicit KeyFilter(Options options, QObject* parent = nullptr);

    // Installs a filter owned by edit.
    static KeyFilter* install(QLineEdit* edit, Options options);

    // The character code after filtering: code itself when accepted, 0 when swallowed.
    // Backspace is 8 and control-key combinations are their control codes (Ctrl+V is 22).
    static int filterKeyCode(int code, Options options);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filterInsertedText(QLineEdit* edit, const QString& text);

    Options m_options;
    // The box as it stood before the user's latest change: its text and where an insertion goes
    // (the start of the selection, or the cursor).
    QString m_lastText;
    int m_insertionPoint = 0;
    bool m_filtering = false;
};

} // namespace platform::ui

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::ui::KeyFilter::Options)
