#include "tests/support/gui.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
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

void pulsarTeclas(QWidget* destino, const QString& texto)
{
    for (const QChar c : texto) {
        if (c.unicode() < 128) {
            QTest::keyClick(destino, char(c.unicode()));
        } else {
            // The test library maps only ASCII characters to keys.
            QTest::sendKeyEvent(QTest::Press, destino, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, destino, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void teclear(QWidget* ventana, const QString& campo, const QString& texto)
{
    QWidget* destino = control<QWidget>(ventana, campo);
    if (auto* combo = qobject_cast<QComboBox*>(destino)) {
        combo->setEditText(QString());
        pulsarTeclas(combo, texto);
    } else if (auto* varias = qobject_cast<QPlainTextEdit*>(destino)) {
        varias->clear();
        pulsarTeclas(varias, texto);
    } else if (auto* caja = qobject_cast<QLineEdit*>(destino)) {
        caja->clear();
        pulsarTeclas(caja, texto);
    }
}

QString texto(const QWidget* ventana, const QString& campo)
{
    const QWidget* origen = control<QWidget>(ventana, campo);
    if (const auto* combo = qobject_cast<const QComboBox*>(origen))
        return combo->currentText();
    if (const auto* varias = qobject_cast<const QPlainTextEdit*>(origen))
        return varias->toPlainText();
    if (const auto* caja = qobject_cast<const QLineEdit*>(origen))
        return caja->text();
    if (const auto* etiqueta = qobject_cast<const QLabel*>(origen))
        return etiqueta->text();
    return {};
}

void pulsar(QWidget* ventana, const QString& boton)
{
    auto* pulsable = control<QAbstractButton>(ventana, boton);
    if (!pulsable)
        return;
    if (qobject_cast<QRadioButton*>(pulsable) || qobject_cast<QCheckBox*>(pulsable))
        marcar(pulsable);
    else
        QTest::mouseClick(pulsable, Qt::LeftButton);
}

void marcar(QAbstractButton* casilla)
{
    QTest::mouseClick(casilla, Qt::LeftButton, Qt::NoModifier, QPoint(4, casilla->height() / 2));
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
    const int room = contents.marginsRemoved(box->textMargins()).width() - 2 * EditMargin;
    const int needed = box->fontMetrics().horizontalAdvance(text);
    if (needed <= room)
        return true;
    qWarning().noquote() << box->objectName() << "has" << room << "pixels for" << text << "which needs" << needed;
    return false;
}

QString widestShortDate(const QLineEdit* box)
{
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

DesktopFont::DesktopFont(const QFont& font)
    : m_interface(QApplication::font())
    , m_boxes(QApplication::font("QLineEdit"))
    , m_changed(font.resolveMask() != 0)
{
    if (!m_changed)
        return;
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
