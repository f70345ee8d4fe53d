/*
 * Asks the user for an existing folder with a dialog made anew at each call, which starts at
 * FolderName and stores the choice there.
 */
#include "platform/FolderDialog.h"

#include <QFileDialog>

#include "platform/qt/Convert.h"
#include "platform/qt/Native.h"

namespace nelkor::platform {

TFolderDialog::TFolderDialog(TForm& parent) : parent_(parent) {}

// Qt's own dialog, as the file dialogs are: folders only, existing ones.
bool TFolderDialog::Execute() {
    QFileDialog dialog(&qt::Window(parent_), qt::ToQt(Title), qt::ToQt(FolderName));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Takes effect only together with the Directory mode set below.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A cancelled dialog leaves FolderName as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FolderName = qt::FromQt(dialog.selectedFiles().first());
    return true;
}

}  // namespace nelkor::platform
