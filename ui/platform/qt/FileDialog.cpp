#include "platform/FileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeView>
#include <algorithm>
#include <vector>

#include "platform/Form.h"
#include "platform/qt/Convert.h"
#include "platform/qt/Native.h"

namespace nelkor::platform {

using qt::FromQt;
using qt::ToQt;

namespace {

// One type of a filter "desc|*.a;*.b|...": its description and Qt's name
// filter "desc (*.a *.b)". Qt shows only the part before the last
// parenthesis (HideNameFilterDetails), so the description appears exactly
// as written.
struct FileType {
    QString Description;
    QString NameFilter;
};

std::vector<FileType> FileTypes(const std::string& filter) {
    const QStringList parts = ToQt(filter).split('|');
    std::vector<FileType> types;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        types.push_back({parts[i], parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")"});
    }
    return types;
}

}  // namespace

// Qt's own file dialog (never the desktop's native one), with the checks
// the options ask for made before a path is accepted.
class TOpenDialog::Impl : public QFileDialog {
public:
    Impl(QWidget& parent, bool saving) : QFileDialog(&parent) {
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::HideNameFilterDetails);
        setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        ShowDetailsWhole();
    }

    // Qt keeps the state of the detail view's header for every program's
    // file dialogs; the state saved is Qt's own, with the widths last shown.
    ~Impl() override {
        if (auto* details = findChild<QTreeView*>("treeView")) {
            details->header()->setSectionResizeMode(QHeaderView::Interactive);
            details->header()->setStretchLastSection(true);
        }
    }

    TOpenOptions Options = 0;

    void accept() override {
        HideSuggestions();
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && !Acceptable(QFileInfo(files.first()))) return;
        QFileDialog::accept();
    }

    // The name box; a name in it is shown exactly as given, not taken as a
    // place to go to.
    void OfferName(const QString& name) {
        if (auto* box = findChild<QLineEdit*>("fileNameEdit")) {
            box->setText(name);
        } else {
            selectFile(name);
        }
    }

private:
    // Qt gives the detail view's size, type and date columns fixed widths
    // that cut their texts short ("12.…KiB"); they take the widths of their
    // texts instead, the names the rest of a dialog widened to hold them.
    void ShowDetailsWhole() {
        auto* details = findChild<QTreeView*>("treeView");
        if (!details) return;
        QHeaderView& header = *details->header();
        header.setStretchLastSection(false);
        header.setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header.count(); ++column) {
            header.setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
        resize(std::max(width(), DetailsWidth), height());
    }
    static constexpr int DetailsWidth = 800;

    // Qt leaves the name box's list of suggestions on the screen when Enter
    // opens a folder or ends the dialog while the list shows; it would float
    // over the windows and take their keys and first click.
    void HideSuggestions() {
        if (auto* box = findChild<QLineEdit*>("fileNameEdit"); box && box->completer()) box->completer()->popup()->hide();
    }

    bool Acceptable(const QFileInfo& target) {
        if (target.isDir()) return true;  // the dialog opens the folder
        const QFileInfo folder(target.absolutePath());
        if ((Options & ofPathMustExist) && !folder.isDir()) {
            return Refuse(tr("%1\nThis folder does not exist.").arg(folder.filePath()));
        }
        if (Options & ofNoReadOnlyReturn) {
            if (target.exists() && (!target.isWritable() || !target.permission(QFile::WriteOwner))) {
                return Refuse(tr("%1\nThis file is read-only.\nChoose another name.").arg(target.filePath()));
            }
            if (!folder.isWritable()) {
                return Refuse(tr("%1\nThis folder is write-protected.\nChoose another folder.").arg(folder.filePath()));
            }
        }
        return true;
    }

    bool Refuse(const QString& why) {
        QMessageBox::warning(this, windowTitle(), why);
        return false;
    }
};

TOpenDialog::TOpenDialog(TForm& parent) : TOpenDialog(parent, false) {}

TOpenDialog::TOpenDialog(TForm& parent, bool saving) : parent_(parent), saving_(saving) {}

TOpenDialog::~TOpenDialog() = default;

TSaveDialog::TSaveDialog(TForm& parent) : TOpenDialog(parent, true) {}

bool TOpenDialog::Execute() {
    // Made at the first use and kept, so that it remembers its folder.
    if (!impl_) {
        impl_ = std::make_unique<Impl>(qt::Window(parent_), saving_);
        qt::Lend(parent_, *impl_);
    }
    Impl& dialog = *impl_;
    if (!Title.empty()) dialog.setWindowTitle(ToQt(Title));
    dialog.Options = Options;
    dialog.setFileMode((Options & ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(Options & ofOverwritePrompt));
    const std::vector<FileType> types = FileTypes(Filter);
    QStringList filters;
    for (const FileType& type : types) filters << type.NameFilter;
    dialog.setNameFilters(filters);
    if (!types.empty()) dialog.selectNameFilter(filters[std::clamp(FilterIndex, 1, static_cast<int>(types.size())) - 1]);
    if (!FileName.empty() && FileName == chosen_) {
        dialog.selectFile(ToQt(FileName));
    } else {
        dialog.OfferName(ToQt(FileName));
    }

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    chosen_ = FromQt(dialog.selectedFiles().first());
    FileName = chosen_;
    const QString chosenType = dialog.selectedNameFilter();  // the filter, or as shown
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (chosenType == types[i].NameFilter || chosenType == types[i].Description) FilterIndex = static_cast<int>(i) + 1;
    }
    return true;
}

}  // namespace nelkor::platform
