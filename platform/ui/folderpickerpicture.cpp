#include "platform/ui/folderpickerpicture.h"

#include "platform/ui/filedialogfit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>

namespace platform::ui {

std::unique_ptr<QFileDialog> createFolderPicker(QWidget* parent, const QString& title, const QString& startFolder)
{
    auto dialog = std::make_unique<QFileDialog>(parent, title, startFolder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    fitFileDialog(*dialog);
    return dialog;
}

FolderPickerPicture::FolderPickerPicture(const QString& title, const QString& folder, const QSize& size,
                                         QWidget* parent)
    : QLabel(parent)
    , m_folder(QDir::cleanPath(folder))
{
    setFixedSize(size);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picker = createFolderPicker(nullptr, title, m_folder);
    // A picture of a desktop's own dialog cannot be taken: this one is Qt's, as on a desktop that
    // offers none.
    m_picker->setOption(QFileDialog::DontUseNativeDialog);
    m_picker->setAttribute(Qt::WA_DontShowOnScreen);
    m_picker->resize(size);
    if (auto* model = m_picker->findChild<QFileSystemModel*>()) {
        connect(model, &QFileSystemModel::directoryLoaded, this, [this](const QString& cargada) {
            // The picture waits for the listed rows to be sorted and laid out.
            if (QDir::cleanPath(cargada) == m_folder)
                QTimer::singleShot(100, this, &FolderPickerPicture::take);
        });
    }
    m_picker->show();
    m_picker->resize(size);
    setPixmap(m_picker->grab());
}

FolderPickerPicture::~FolderPickerPicture() = default;

void FolderPickerPicture::take()
{
    if (!m_picker)
        return;
    setPixmap(m_picker->grab());
    m_picker.reset();
    emit completed();
}

} // namespace platform::ui
