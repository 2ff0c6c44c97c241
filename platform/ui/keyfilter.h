#pragma once

#include <QObject>

class QLineEdit;

namespace platform::ui {

// Keeps a text box to the characters a field accepts: Backspace and the digits always, and on
// request the letters A-Z and a-z, the minus sign and the decimal comma. Any other character the
// user types, including the control-key editing shortcuts (Ctrl+V pastes, Ctrl+X cuts), is
// swallowed; keys that type nothing (arrows, Delete, Tab, Enter, Escape) pass as usual. Neither
// the position nor earlier occurrences of a character are looked at.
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
    Options m_options;
};

} // namespace platform::ui

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::ui::KeyFilter::Options)
