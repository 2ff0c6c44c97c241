#include "tests/support/gui.h"

#include <QAction>
#include <QDebug>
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

} // namespace testsupport
