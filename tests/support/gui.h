#pragma once

#include <QString>

class QWidget;

namespace testsupport {

// Triggers the action called objectName among window's children, as a click on its menu item
// would. False, with the reason in a warning, when there is no such action or it is disabled:
// QVERIFY(triggerAction(window, "mnu_Proyectos")).
bool triggerAction(QWidget* window, const QString& objectName);

} // namespace testsupport
