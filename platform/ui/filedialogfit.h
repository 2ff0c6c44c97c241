#pragma once

class QFileDialog;

namespace platform::ui {

// Makes Qt's own file dialog read whole in the program's font and language when it shows: the
// columns of its detail view as wide as their headings and the modification column as a date, the
// places on its left as wide as their names, and the dialog wide enough for both and for its
// title, within the screen. Qt sizes them for short English texts. A column the user made wider
// stays so; a dialog of the desktop's own (which has no such views) is left as it is.
void fitFileDialog(QFileDialog& dialog);

// Keeps Qt's own file dialogs from writing their history and column widths into the user's desktop
// settings ("QtProject.conf"), as they do when each one closes: the program chooses where each
// picker opens, and writes nothing of its own outside its folders. Call once, before the first dialog.
void keepFileDialogsWithoutSettingsFile();

} // namespace platform::ui
