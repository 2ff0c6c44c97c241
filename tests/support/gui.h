#pragma once

#include <QFont>
#include <QString>

class QLineEdit;
class QWidget;

namespace testsupport {

// Triggers the action called objectName among window's children, as a click on its menu item
// would. False, with the reason in a warning, when there is no such action or it is disabled:
// QVERIFY(triggerAction(window, "mnu_Proyectos")).
bool triggerAction(QWidget* window, const QString& objectName);

// True when box shows text whole: its width in the box's font fits inside the box's frame, text
// margins and the edit's own margins, as QLineEdit draws it. False, with the widths in a warning,
// otherwise.
bool showsWhole(const QLineEdit* box, const QString& text);
// The widest date "dd/mm/yyyy" in box's font: each digit the widest digit.
QString widestShortDate(const QLineEdit* box);

// The rows of a test that runs with the desktop's own fonts and with larger ones: one column, "font",
// a QFont (a default QFont stands for the desktop's own fonts).
void addDesktopFontRows();

// While it lives, the desktop's interface font and the font it gives text boxes (its editor font)
// are both font, unless font is a default QFont; windows built meanwhile are laid out for it.
class DesktopFont
{
public:
    explicit DesktopFont(const QFont& font);
    ~DesktopFont();

    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont m_interface;
    QFont m_boxes;
    bool m_changed;
};

} // namespace testsupport
