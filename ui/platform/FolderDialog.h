// The dialog that chooses a folder to write into. It keeps the folder
// chosen last from one use to the next.
#pragma once

#include <string>

#include "Events.h"

namespace nelkor::platform {

class TForm;

class TFolderDialog : public TObject {
public:
    explicit TFolderDialog(TForm& parent);

    std::string Title;
    // Afterwards the folder chosen; offered again at the next use.
    std::string FolderName;

    // Runs the dialog modally; true when the user chose an existing folder.
    bool Execute();

private:
    TForm& parent_;
};

}  // namespace nelkor::platform
