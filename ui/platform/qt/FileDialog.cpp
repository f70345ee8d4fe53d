#include "platform/FileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>
#include <optional>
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
        KeepOfferAcceptable();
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
        if (OfferStands()) {
            AcceptOffer();
            return;
        }
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && !Acceptable(QFileInfo(files.first()))) return;
        QFileDialog::accept();
    }

    // A name for a file in the folder shown, put in the name box exactly as
    // given. Accepted as it stands, it names that file and nothing else:
    // Qt would take a leading "~" for a home folder, ".." for the parent.
    void OfferName(const QString& name) {
        chosen_.reset();
        offered_ = name.isEmpty() ? std::nullopt : std::optional(name);
        if (QLineEdit* box = NameBox()) {
            box->setText(name);
        } else {
            selectFile(name);
        }
        MakeOfferAcceptable();
    }
    // A path to show again: its folder, and its name in the name box.
    void OfferPath(const QString& path) {
        chosen_.reset();
        offered_.reset();
        selectFile(path);
    }

    // The path accepted.
    QString Chosen() const { return chosen_ ? *chosen_ : selectedFiles().value(0); }

private:
    QLineEdit* NameBox() const { return findChild<QLineEdit*>("fileNameEdit"); }

    bool OfferStands() const {
        const QLineEdit* box = NameBox();
        return offered_ && box && box->text() == *offered_;
    }

    // The offered name, joined to the folder on show as it is.
    void AcceptOffer() {
        const QString folder = directory().absolutePath();
        const QFileInfo target(folder + (folder.endsWith('/') ? "" : "/") + *offered_);
        if (target.isDir()) {
            Refuse(tr("%1\nThis is a folder.\nChoose another name.").arg(target.filePath()));
            return;
        }
        if (!Acceptable(target)) return;
        if (target.exists() && (Options & ofOverwritePrompt) &&
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1 already exists.\nDo you want to replace it?").arg(target.fileName()),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
            return;
        }
        chosen_ = target.filePath();
        QDialog::accept();  // not Qt's own reading of the name box
    }

    // Qt weighs the name box's text as a path after each change, and would
    // label the button Open for a name that reads as a folder elsewhere, or
    // disable it for one that reads as the folder on show.
    void KeepOfferAcceptable() {
        if (QLineEdit* box = NameBox()) connect(box, &QLineEdit::textChanged, this, [this] { MakeOfferAcceptable(); });
        if (auto* list = findChild<QAbstractItemView*>("listView"); list && list->selectionModel()) {
            connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { MakeOfferAcceptable(); });
        }
        connect(this, &QFileDialog::directoryEntered, this, [this] { MakeOfferAcceptable(); });
        if (QPushButton* button = AcceptButton()) button->installEventFilter(this);
    }
    void MakeOfferAcceptable() {
        QPushButton* button = AcceptButton();
        if (!button || !OfferStands()) return;
        button->setEnabled(true);
        button->setText(acceptMode() == AcceptSave ? tr("&Save") : tr("&Open"));
    }
    QPushButton* AcceptButton() const {
        auto* buttons = findChild<QDialogButtonBox*>("buttonBox");
        return buttons ? buttons->button(acceptMode() == AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open)
                       : nullptr;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange && watched == AcceptButton()) MakeOfferAcceptable();
        return QFileDialog::eventFilter(watched, event);
    }

    std::optional<QString> offered_;  // the name offered, while it is to be taken as a name
    std::optional<QString> chosen_;   // the path of the offered name accepted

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
        dialog.OfferPath(ToQt(FileName));
    } else {
        dialog.OfferName(ToQt(FileName));
    }

    if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty()) return false;
    chosen_ = FromQt(dialog.Chosen());
    FileName = chosen_;
    const QString chosenType = dialog.selectedNameFilter();  // the filter, or as shown
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (chosenType == types[i].NameFilter || chosenType == types[i].Description) FilterIndex = static_cast<int>(i) + 1;
    }
    return true;
}

}  // namespace nelkor::platform
