#pragma once

#include <memory>

class QApplication;
class QCoreApplication;

namespace platform::ui {

// Builds the application object of a program that speaks Spanish (Spain) whatever the machine's
// locale: Qt's system locale (the dates and sizes of the file dialogs, the printer's paper) and
// its default locale are Spanish, and Qt's own texts come from its Spanish catalogue. Once it
// returns the process environment is the user's again, for the C library and for the programs
// that open the user's documents. Its style is the desktop's; Qt's file dialogs write no settings
// file of their own. argc must outlive the application.
std::unique_ptr<QApplication> createSpanishApplication(int& argc, char** argv);

// Loads Qt's own Spanish catalogue from Qt's translations folder into app, with the few texts
// that catalogue lacks, so that the stock dialogs (pickers, page set-up, print, font), the context
// menus of the text boxes and the preview's tool bar speak Spanish. Call it before the first
// window exists. False when the catalogue is not installed: the stock texts then stay in English.
bool installSpanishQtTranslation(QCoreApplication& app);

} // namespace platform::ui
