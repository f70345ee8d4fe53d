// A list of text lines with single selection. With Columns set it is a
// multi-column list: lines fill the first column top to bottom, then the
// next; a horizontal scroll bar appears once the lines fill more columns
// than Columns, and reaches the further ones.
#pragma once

#include <string>

#include "Control.h"

namespace nelkor::platform {

class TListBox : public TControl {
public:
    TListBox(TForm& parent, const char* name);

    // Each column is (Width + Columns - 3) / Columns pixels wide.
    void SetColumns(int columns);
    void SetItemHeight(int height);

    // Changes the program makes raise no event and leave no line selected.
    void Clear();
    void Add(const std::string& line);
    int Count() const;
    // Whether line index is selected; EListError for a line the list lacks.
    bool Selected(int index) const;
    // Selects line index and shows it, raising no event; EListError for a
    // line the list lacks.
    void Select(int index);

    // The user changed the selected line with the mouse or the arrow keys.
    TNotifyEvent OnClick;
    // The user double-clicked anywhere inside the list.
    TNotifyEvent OnDblClick;
    // A key pressed while the list has the focus, of those that the list
    // does not act on itself: F2, F3 and F4.
    TKeyEvent OnKeyDown;
};

}  // namespace nelkor::platform
