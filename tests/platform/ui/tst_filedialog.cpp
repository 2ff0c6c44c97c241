#include "platform/ui/folderpickerpicture.h"
#include "platform/ui/qtdialogservice.h"
#include "platform/ui/translation.h"

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

using namespace platform::ui;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::function<QString(QtDialogService&, const QString&)>)

namespace {

using Picker = std::function<QString(QtDialogService&, const QString&)>;

// What the detail view of a picker showed: each heading and the width of its column, and the
// date of the one file in the folder.
struct Shown
{
    QStringList headings;
    QList<int> headingWidths;
    QList<int> widths;
    QString date;
    int dateWidth = 0;
    // The detail view's room and the columns' whole width.
    int room = 0;
    int columns = 0;
    // Each place on the left, its name and the width it needs and has.
    QStringList places;
    QList<int> placeWidths;
    int placesRoom = 0;
    // The dialog's width and what its title needs in a bold font.
    int width = 0;
    int titleWidth = 0;
};

} // namespace

// The program's file and folder pickers, as the user reads them in Spanish: no title, heading,
// date or place cut, and every column in view.
class TestFileDialog : public QObject
{
    Q_OBJECT

private slots:
    void columnsHoldHeadingsAndDates_data();
    void columnsHoldHeadingsAndDates();
    void folderPickerAndItsPicture();
    void dialogsLeaveNoSettingsFile();
};

void TestFileDialog::columnsHoldHeadingsAndDates_data()
{
    QTest::addColumn<Picker>("picker");
    QTest::newRow("open a file") << Picker([](QtDialogService& service, const QString& folder) {
        return service.openFileName(nullptr, u"Abrir"_s, folder, u"Documentos (*.rtf)"_s);
    });
    QTest::newRow("save a file") << Picker([](QtDialogService& service, const QString& folder) {
        return service.saveFileName(nullptr, u"Guardar"_s, folder, u"Documentos (*.rtf)"_s);
    });
    QTest::newRow("choose a folder") << Picker([](QtDialogService& service, const QString& folder) {
        return service.chooseFolder(nullptr, u"Seleccione la carpeta"_s, folder);
    });
    QTest::newRow("choose a folder, a long title") << Picker([](QtDialogService& service, const QString& folder) {
        return service.chooseFolder(
            nullptr, u"Por favor, seleccione el directorio en el que se encuentra la base de datos a emplear"_s,
            folder);
    });
}

void TestFileDialog::columnsHoldHeadingsAndDates()
{
    QFETCH(Picker, picker);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A folder, shown by every picker, modified on a date as wide as dates get.
    const QString shown = folder.filePath(u"Contratos de diciembre"_s);
    QVERIFY(QDir().mkpath(shown));
    const qint64 when = QDateTime(QDate(2026, 12, 28), QTime(22, 58)).toSecsSinceEpoch();
    const timespec times[2] {{when, 0}, {when, 0}};
    QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(shown).constData(), times, 0), 0);

    Shown seen;
    bool found = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* view = dialog ? dialog->findChild<QTreeView*>(u"treeView"_s) : nullptr;
        if (!view)
            return;
        QHeaderView* header = view->header();
        const QFontMetrics headingFont(header->font());
        const QFontMetrics cellFont(view->font());
        // The margins Qt's styles draw around a heading's text and its sort mark.
        const int headingMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header)
            + header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const QString heading = header->model()->headerData(column, Qt::Horizontal).toString();
            seen.headings.append(heading);
            seen.headingWidths.append(headingFont.horizontalAdvance(heading) + headingMargin);
            seen.widths.append(header->sectionSize(column));
        }
        QFont bold = dialog->font();
        bold.setBold(true);
        seen.titleWidth = QFontMetrics(bold).horizontalAdvance(dialog->windowTitle());
        seen.width = dialog->width();
        seen.room = view->viewport()->width();
        seen.columns = header->length();
        if (auto* places = dialog->findChild<QListView*>(u"sidebar"_s)) {
            const QFontMetrics placeFont(places->font());
            for (int row = 0; row < places->model()->rowCount(); ++row) {
                const QString name = places->model()->index(row, 0).data().toString();
                seen.places.append(name);
                seen.placeWidths.append(placeFont.horizontalAdvance(name) + places->iconSize().width());
            }
            seen.placesRoom = places->viewport()->width();
        }
        found = QTest::qWaitFor([&] {
            const QModelIndex row = view->indexAt(QPoint(2, 2));
            const QModelIndex date = row.siblingAtColumn(3);
            seen.date = date.data().toString();
            seen.dateWidth = cellFont.horizontalAdvance(seen.date);
            return row.isValid() && row.data().toString() == u"Contratos de diciembre"_s;
        });
        dialog->reject();
    });
    QtDialogService service;
    QCOMPARE(picker(service, folder.path()), QString());

    QVERIFY(found);
    QCOMPARE(seen.headings, QStringList({u"Nombre"_s, u"Tamaño"_s, u"Tipo"_s, u"Última modificación"_s}));
    for (qsizetype column = 0; column < seen.headings.size(); ++column)
        QVERIFY2(seen.widths.at(column) >= seen.headingWidths.at(column),
                 qPrintable(u"%1: %2 < %3"_s.arg(seen.headings.at(column))
                                .arg(seen.widths.at(column))
                                .arg(seen.headingWidths.at(column))));
    // A window manager's title bar holds the window's icon and three buttons beside the title.
    constexpr int IconAndButtons = 4 * 24;
    QVERIFY2(seen.titleWidth + IconAndButtons <= seen.width,
             qPrintable(u"%1 + %2 > %3"_s.arg(seen.titleWidth).arg(IconAndButtons).arg(seen.width)));
    QVERIFY2(seen.columns <= seen.room, qPrintable(u"%1 > %2"_s.arg(seen.columns).arg(seen.room)));
    QVERIFY(seen.places.contains(u"Equipo"_s));
    for (qsizetype place = 0; place < seen.places.size(); ++place)
        QVERIFY2(
            seen.placeWidths.at(place) < seen.placesRoom,
            qPrintable(
                u"%1: %2 >= %3"_s.arg(seen.places.at(place)).arg(seen.placeWidths.at(place)).arg(seen.placesRoom)));
    QVERIFY2(seen.date.startsWith(u"28/12/"_s), qPrintable(seen.date));
    QVERIFY2(seen.widths.at(3) > seen.dateWidth, qPrintable(u"%1 < %2"_s.arg(seen.widths.at(3)).arg(seen.dateWidth)));
}

// The folder picker opens where it is asked to, folders only, with its Spanish "Seleccionar"; its
// picture is taken once the folder is listed, at the size asked for.
void TestFileDialog::folderPickerAndItsPicture()
{
    const QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir().mkpath(home.filePath(u"Planora Servidor"_s)));
    const QString folder = QDir(home.path()).canonicalPath();

    {
        const std::unique_ptr<QFileDialog> picker = createFolderPicker(nullptr, u"Elija la carpeta"_s, folder);
        QCOMPARE(picker->windowTitle(), u"Elija la carpeta"_s);
        QCOMPARE(picker->directory().canonicalPath(), folder);
        QCOMPARE(picker->fileMode(), QFileDialog::Directory);
        QVERIFY(picker->testOption(QFileDialog::ShowDirsOnly));
        auto* buttons = picker->findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Open)->text().remove(u'&'), u"Seleccionar"_s);
    }

    FolderPickerPicture picture(u"Elija la carpeta"_s, folder, QSize(420, 330));
    QTRY_VERIFY(picture.isComplete());
    QCOMPARE(picture.pixmap().deviceIndependentSize().toSize(), QSize(420, 330));
    // The picker off the screen is gone with its picture taken: no window is left behind.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QFileDialog*>(window), "a picker was left open");
}

// Qt's file dialogs write their history and columns into the desktop's settings as they close; the
// program's leave nothing there.
void TestFileDialog::dialogsLeaveNoSettingsFile()
{
    const QString desktopSettings
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/QtProject.conf"_s;
    const QDateTime before = QFileInfo(desktopSettings).lastModified();
    QTemporaryDir folder;
    {
        QFileDialog dialog(nullptr, u"Abrir"_s, folder.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.reject();
    }
    QCOMPARE(QFileInfo(desktopSettings).lastModified(), before);
}

int main(int argc, char* argv[])
{
    const std::unique_ptr<QApplication> app = createSpanishApplication(argc, argv);
    TestFileDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filedialog.moc"
