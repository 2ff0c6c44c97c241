#pragma once

class QCoreApplication;

namespace platform::ui {

// Loads Qt's own Spanish catalogue from Qt's translations folder into app, so that the stock
// dialogs (pickers, page set-up, print, font), the context menus of the text boxes and the
// preview's tool bar speak Spanish. Call it before the first window exists. False when the
// catalogue is not installed: the stock texts then stay in English.
bool installSpanishQtTranslation(QCoreApplication& app);

} // namespace platform::ui
