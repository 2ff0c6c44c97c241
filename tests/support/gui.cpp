/*
 * Helpers for GUI tests that trigger actions, measure whether text fits its box and switch the
 * application's fonts for a while. The checks explain a false result in a warning, since QVERIFY
 * shows only the failed expression.
 */
#include "tests/support/gui.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QWidget>

namespace testsupport {

bool triggerAction(QWidget* window, const QString& objectName)
{
    if (!window) {
        qWarning().noquote() << "No window to find the action" << objectName << "in";
        return false;
    }
    auto* action = window->findChild<QAction*>(objectName);
    if (!action) {
        qWarning().noquote() << "The window" << window->objectName() << "has no action named" << objectName;
        return false;
    }
    if (!action->isEnabled()) {
        qWarning().noquote() << "The action" << objectName << "is disabled";
        return false;
    }
    action->trigger();
    return true;
}

bool showsWhole(const QLineEdit* box, const QString& text)
{
    // QLineEdit paints its text inside the style's contents rectangle, less the text margins and
    // two pixels on either side.
    constexpr int EditMargin = 2;
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    // Contents 100 pixels wide without text margins leave 96: a text that needs 96 fits, one that
    // needs 97 does not.
    const int room = contents.marginsRemoved(box->textMargins()).width() - 2 * EditMargin;
    const int needed = box->fontMetrics().horizontalAdvance(text);
    if (needed <= room)
        return true;
    qWarning().noquote() << box->objectName() << "has" << room << "pixels for" << text << "which needs" << needed;
    return false;
}

QString widestShortDate(const QLineEdit* box)
{
    // Digits can differ in width in a proportional font. If 4 is the widest the result is
    // "44/44/4444", a measure and not a real date; when all are equal, 0 stays.
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (box->fontMetrics().horizontalAdvance(QLatin1Char(digit)) > box->fontMetrics().horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    return QString(2, widest) + u'/' + QString(2, widest) + u'/' + QString(4, widest);
}

void addDesktopFontRows()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("desktop fonts") << QFont();
    QTest::newRow("DejaVu Sans 11 pt") << QFont(QStringLiteral("DejaVu Sans"), 11);
    QTest::newRow("Liberation Sans 12 pt") << QFont(QStringLiteral("Liberation Sans"), 12);
}

// A default QFont has no attribute set, so its resolve mask is 0 and neither constructor nor
// destructor touches the fonts.
DesktopFont::DesktopFont(const QFont& font)
    : m_interface(QApplication::font())
    , m_boxes(QApplication::font("QLineEdit"))
    , m_changed(font.resolveMask() != 0)
{
    if (!m_changed)
        return;
    // The general font goes first, because setting it without a class name drops the fonts set by
    // class; the destructor keeps the same order.
    QApplication::setFont(font);
    QApplication::setFont(font, "QLineEdit");
}

DesktopFont::~DesktopFont()
{
    if (!m_changed)
        return;
    QApplication::setFont(m_interface);
    QApplication::setFont(m_boxes, "QLineEdit");
}

} // namespace testsupport
