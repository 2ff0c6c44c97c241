#pragma once

#include <QLabel>

#include <memory>

class QFileDialog;

namespace platform::ui {

// The folder picker as QtDialogService::chooseFolder() shows it: Qt's own file dialog, folders
// only, its columns fitted. The caller shows it.
std::unique_ptr<QFileDialog> createFolderPicker(QWidget* parent, const QString& title, const QString& startFolder);

// A picture of that folder picker opened on a folder, for a window that explains what the picker
// will show: the picker is built off the screen, and its picture is taken once it lists the
// folder's contents (the listing comes from a thread of Qt's), then the picker goes.
class FolderPickerPicture : public QLabel
{
    Q_OBJECT

public:
    FolderPickerPicture(const QString& title, const QString& folder, const QSize& size, QWidget* parent = nullptr);
    ~FolderPickerPicture() override;

    // True once the picture shows the folder's contents.
    bool isComplete() const { return !m_picker; }

signals:
    void completed();

private:
    void take();

    std::unique_ptr<QFileDialog> m_picker;
    QString m_folder;
};

} // namespace platform::ui
