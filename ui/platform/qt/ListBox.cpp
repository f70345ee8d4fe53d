#include "platform/ListBox.h"

#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

#include "platform/Exception.h"
#include "platform/qt/Convert.h"
#include "platform/qt/Native.h"

namespace nelkor::platform {
namespace {

class ListWidget : public QListWidget {
public:
    explicit ListWidget(TListBox& owner) : owner_(owner) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setUniformItemSizes(true);
        setSpacing(0);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    void SetColumns(int columns) {
        columns_ = columns;
        setFlow(columns > 0 ? QListView::TopToBottom : QListView::LeftToRight);
        setWrapping(columns > 0);
        setVerticalScrollBarPolicy(columns > 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        Relayout();
    }

    void SetItemHeight(int height) {
        itemHeight_ = height;
        Relayout();
    }

    void Add(const QString& line) {
        auto* item = new QListWidgetItem(line);
        item->setSizeHint(LineSize());
        addItem(item);
        ShowScrollBarAsNeeded();
    }

    void Clear() {
        clear();
        ShowScrollBarAsNeeded();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QListWidget::resizeEvent(event);
        Relayout();
    }

    // While every line is in view nothing scrolls sideways, not even by the
    // pixel by which the last column may pass the list's inner edge.
    void updateGeometries() override {
        QListWidget::updateGeometries();
        if (columns_ > 0 && horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) horizontalScrollBar()->setRange(0, 0);
    }

    // As in a single-selection list, the user moves the selection from line
    // to line but cannot remove it: a click beside the lines or a
    // Ctrl+click on the selected line changes nothing.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        const auto command = QListWidget::selectionCommand(index, event);
        if (!index.isValid() || (command & QItemSelectionModel::Deselect)) return QItemSelectionModel::NoUpdate;
        return command;
    }

    void keyPressEvent(QKeyEvent* event) override {
        const auto key = [](int qtKey) -> std::optional<TKey> {
            switch (qtKey) {
                case Qt::Key_F2: return TKey::F2;
                case Qt::Key_F3: return TKey::F3;
                case Qt::Key_F4: return TKey::F4;
                default: return std::nullopt;
            }
        }(event->key());
        if (key && event->modifiers() == Qt::NoModifier && owner_.OnKeyDown) {
            RunHandler([&] { owner_.OnKeyDown(&owner_, *key); });
            return;
        }
        QListWidget::keyPressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QListWidget::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton) Raise(owner_.OnDblClick, &owner_);
    }

private:
    QSize LineSize() const {
        const int width = columns_ > 0 ? (this->width() + columns_ - 3) / columns_ : viewport()->width();
        return {width, itemHeight_};
    }

    void Relayout() {
        const QSize size = LineSize();
        for (int i = 0; i < count(); ++i) item(i)->setSizeHint(size);
        setGridSize(size);
        ShowScrollBarAsNeeded();
    }

    // A multi-column list shows its horizontal scroll bar exactly when its
    // lines fill more columns than it has room for; the columns it shows
    // then lose the bar's height. (Qt's own "as needed" keeps that height
    // free even while the lines fit.)
    void ShowScrollBarAsNeeded() {
        if (columns_ <= 0) return;
        const int linesPerColumn = std::max(1, contentsRect().height() / itemHeight_);
        const auto policy = count() > linesPerColumn * columns_ ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        if (policy != horizontalScrollBarPolicy()) setHorizontalScrollBarPolicy(policy);
    }

    TListBox& owner_;
    int columns_ = 0;
    int itemHeight_ = 13;
};

ListWidget& List(const TListBox& list) { return qt::As<ListWidget>(list); }

}  // namespace

TListBox::TListBox(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(std::make_unique<ListWidget>(*this))) {
    // Program changes run with the list's signals blocked, so this is the user.
    QObject::connect(&List(*this), &QListWidget::itemSelectionChanged, &List(*this), [this] { Raise(OnClick, this); });
}

void TListBox::SetColumns(int columns) { List(*this).SetColumns(columns); }

void TListBox::SetItemHeight(int height) { List(*this).SetItemHeight(height); }

void TListBox::Clear() {
    const QSignalBlocker programChange(List(*this));
    List(*this).Clear();
}

void TListBox::Add(const std::string& line) {
    const QSignalBlocker programChange(List(*this));
    List(*this).Add(qt::ToQt(line));
}

int TListBox::Count() const { return List(*this).count(); }

bool TListBox::Selected(int index) const {
    if (index < 0 || index >= Count()) throw EListError();
    return List(*this).item(index)->isSelected();
}

void TListBox::Select(int index) {
    if (index < 0 || index >= Count()) throw EListError();
    const QSignalBlocker programChange(List(*this));
    List(*this).setCurrentRow(index);
    List(*this).scrollToItem(List(*this).item(index));
}

}  // namespace nelkor::platform
