// A menu that pops up over a control: on a right-click, or on the keyboard's
// menu key while the control has the focus. "&" in an item's
// caption marks its letter inside the menu.
#pragma once

#include <memory>

#include "Events.h"

namespace nelkor::platform {

class TForm;
class TMenuItem;

class TPopupMenu : public TObject {
public:
    // name identifies the menu to the toolkit (and to tests).
    TPopupMenu(TForm& parent, const char* name);
    ~TPopupMenu() override;
    void Add(TMenuItem& item);
    // Raised just before the menu shows, so that its items can be enabled
    // for what they would act on.
    TNotifyEvent OnPopup;

    // The toolkit's side of the menu, defined by the backend.
    class Impl;
    Impl& Implementation() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace nelkor::platform
