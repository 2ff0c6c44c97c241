#include "platform/ui/translation.h"

#include "platform/ui/filedialogfit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <memory>

namespace platform::ui {

namespace {

const QLocale Spanish(QLocale::Spanish, QLocale::Spain);

// Qt reads its system locale from this variable first, and the C library as well.
constexpr char LocaleVariable[] = "LC_ALL";

struct QtText
{
    const char* context;
    const char* source;
    const char* spanish;
};

// Texts that Qt shows and that its Spanish catalogue does not translate: the type column of the
// file dialogs ("Folder") and parts of the print dialog.
constexpr QtText MissingTexts[] = {
    {"QAbstractFileIconProvider", "Folder", "Carpeta"},
    {"QAbstractFileIconProvider", "Drive", "Unidad"},
    {"QAbstractFileIconProvider", "File", "Archivo"},
    {"QAbstractFileIconProvider", "Shortcut", "Acceso directo"},
    {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Impresión a doble cara"},
    {"QPrintSettingsOutput", "Off", "Desactivada"},
    {"QPrintSettingsOutput", "Long side binding", "Encuadernación por el lado largo"},
    {"QPrintSettingsOutput", "Short side binding", "Encuadernación por el lado corto"},
    {"QPrintSettingsOutput", "Pages", "Páginas"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: "
     "3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Indique páginas o intervalos separados por comas; un intervalo son dos números separados por un guion. Por "
     "ejemplo, 3,5-7,9 imprime las páginas 3, 5, 6, 7 y 9."},
    {"QPrintPropertiesWidget", "Advanced", "Avanzadas"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Hay opciones en conflicto. Corríjalas, por favor."},
};

// The texts above, asked for after Qt's own catalogue (a newer catalogue that has them wins).
class MissingQtTranslations : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        if (!context || !sourceText)
            return {};
        for (const QtText& text : MissingTexts) {
            if (qstrcmp(text.context, context) == 0 && qstrcmp(text.source, sourceText) == 0)
                return QString::fromUtf8(text.spanish);
        }
        return {};
    }

    bool isEmpty() const override { return false; }
};

} // namespace

std::unique_ptr<QApplication> createSpanishApplication(int& argc, char** argv)
{
    // Qt reads the system locale from the environment once, while the application object is
    // built; the user's own value is put back at once.
    const bool userHasValue = qEnvironmentVariableIsSet(LocaleVariable);
    const QByteArray userValue = qgetenv(LocaleVariable);
    qputenv(LocaleVariable, Spanish.name().toLatin1() + ".UTF-8");
    auto app = std::make_unique<QApplication>(argc, argv);
    static_cast<void>(QLocale::system());
    if (userHasValue)
        qputenv(LocaleVariable, userValue);
    else
        qunsetenv(LocaleVariable);
    // The application set the C library's locale from the Spanish environment (a machine may lack
    // it): the C library follows the user's own again.
    std::setlocale(LC_ALL, "");

    QLocale::setDefault(Spanish);
    installSpanishQtTranslation(*app);
    keepFileDialogsWithoutSettingsFile();
    return app;
}

bool installSpanishQtTranslation(QCoreApplication& app)
{
    // Translators installed later are asked first: Qt's catalogue goes in after the texts it lacks.
    // The application owns both for the rest of the run.
    QCoreApplication::installTranslator(new MissingQtTranslations(&app));
    // "qtbase" holds the texts of every module the program uses (widgets, print support).
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(Spanish, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    translator->setParent(&app);
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace platform::ui
