#include "platform/ui/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace platform::ui {

bool installSpanishQtTranslation(QCoreApplication& app)
{
    // "qtbase" holds the texts of every module the program uses (widgets, print support).
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // The application owns the catalogue for the rest of the run.
    translator->setParent(&app);
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace platform::ui
