#include "tests/support/gui.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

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

} // namespace testsupport
