/*
 * Shows text lines in a QListWidget subclass that sizes them and guards the selection. A new
 * column count, line height or widget size leads to Relayout, which gives the lines and the grid
 * the size LineSize works out. The user's selection changes and left double-clicks come out as
 * OnClick and OnDblClick, while Clear and Add hold the list's signals back.
 */
#include "ListBox.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "Exception.h"
#include "Text.h"

namespace nelkor::platform {

class TListBox::ListWidget : public QListWidget {
public:
    explicit ListWidget(TListBox& owner) : owner_(owner) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setUniformItemSizes(true);
        setSpacing(0);
    }

    void SetColumns(int columns) {
        columns_ = columns;
        setFlow(columns > 0 ? QListView::TopToBottom : QListView::LeftToRight);
        setWrapping(columns > 0);
        setHorizontalScrollBarPolicy(columns > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(columns > 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        Relayout();
    }

    void SetItemHeight(int height) {
        itemHeight_ = height;
        Relayout();
    }

    QSize LineSize() const {
        // With columns, this is the width less 2, divided by columns and rounded up: a width of
        // 303 in 3 columns gives (303 + 3 - 3) / 3 = 101. Without them it follows the viewport,
        // which narrows when the vertical scroll bar takes room.
        const int width = columns_ > 0 ? (this->width() + columns_ - 3) / columns_ : viewport()->width();
        return {width, itemHeight_};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QListWidget::resizeEvent(event);
        Relayout();
    }

    // As in a single-selection list, the user moves the selection from line
    // to line but cannot remove it: a click beside the lines or a
    // Ctrl+click on the selected line changes nothing.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        const auto command = QListWidget::selectionCommand(index, event);
        // A plain move to another line arrives as ClearAndSelect, which lacks the Deselect bit and
        // passes.
        if (!index.isValid() || (command & QItemSelectionModel::Deselect)) return QItemSelectionModel::NoUpdate;
        return command;
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QListWidget::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton) Raise(owner_.OnDblClick, &owner_);
    }

private:
    void Relayout() {
        const QSize size = LineSize();
        // Lines keep the size hint they were added with, so existing ones are updated one by one.
        for (int i = 0; i < count(); ++i) item(i)->setSizeHint(size);
        setGridSize(size);
    }

    TListBox& owner_;
    int columns_ = 0;
    int itemHeight_ = 13;
};

TListBox::TListBox(TForm& parent, const char* name) : TControl(parent, name, std::make_unique<ListWidget>(*this)) {
    // Program changes run with the list's signals blocked, so this is the user.
    QObject::connect(&List(), &QListWidget::itemSelectionChanged, &List(), [this] { Raise(OnClick, this); });
}

TListBox::ListWidget& TListBox::List() const { return As<ListWidget>(); }

void TListBox::SetColumns(int columns) { List().SetColumns(columns); }

void TListBox::SetItemHeight(int height) { List().SetItemHeight(height); }

void TListBox::Clear() {
    // Blocks the list's own signals until return; its model's signals still reach the view.
    const QSignalBlocker programChange(List());
    List().clear();
}

void TListBox::Add(const std::string& line) {
    const QSignalBlocker programChange(List());
    auto* item = new QListWidgetItem(ToQt(line));
    item->setSizeHint(List().LineSize());
    // The list takes ownership of the item.
    List().addItem(item);
}

int TListBox::Count() const { return List().count(); }

bool TListBox::Selected(int index) const {
    // item() returns null outside the range, so with 3 lines only 0 to 2 may reach it.
    if (index < 0 || index >= Count()) throw EListError();
    return List().item(index)->isSelected();
}

}  // namespace nelkor::platform
