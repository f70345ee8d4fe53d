// The dialogs that choose a file to open and a file to save to. Each keeps
// its folder, the type chosen last and the path chosen last from one use to
// the next.
#pragma once

#include <memory>
#include <string>

#include "Events.h"

namespace nelkor::platform {

class TForm;

enum TOpenOption : unsigned {
    ofHideReadOnly = 1,      // no "open read-only" choice (there never is one here)
    ofPathMustExist = 2,     // the folder of the path must exist
    ofFileMustExist = 4,     // only an existing file can be chosen
    ofOverwritePrompt = 8,   // the user confirms before an existing file is replaced
    ofNoReadOnlyReturn = 16, // refuses a read-only file and a write-protected folder
};
using TOpenOptions = unsigned;

class TOpenDialog : public TObject {
public:
    explicit TOpenDialog(TForm& parent);
    ~TOpenDialog() override;

    std::string Title;  // empty: the toolkit's own title for opening or saving
    // Pairs of a description and its patterns: "description|*.a;*.b|...".
    std::string Filter;
    int FilterIndex = 1;  // the type offered, counted from 1; afterwards the type chosen
    TOpenOptions Options = ofHideReadOnly;
    // Offered in the name box as it stands; afterwards the path chosen.
    // The path chosen last is shown again with its folder. Anything else is
    // one file name (no folder in it) for the folder on show: accepted as
    // offered, it is that folder's file of exactly this name, never read as
    // a path ("~", "%TEMP%" and a folder's name included); the dialog stays
    // where it is. What the user types instead is read as dialogs do.
    std::string FileName;

    // Runs the dialog modally; true when the user chose a path.
    bool Execute();

    // The toolkit's side of the dialog, defined by the backend.
    class Impl;

protected:
    TOpenDialog(TForm& parent, bool saving);

private:
    TForm& parent_;
    bool saving_;
    std::unique_ptr<Impl> impl_;  // made at the first Execute
    std::string chosen_;
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TForm& parent);
};

}  // namespace nelkor::platform
