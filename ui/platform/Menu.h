// The menu bar of a window and its items. "&" in a caption marks the
// accelerator letter (Alt+letter on the bar, the letter inside a menu);
// "-" as a caption makes a separator line.
#pragma once

#include <memory>
#include <string>

#include "Events.h"

namespace nelkor::platform {

class TForm;

class TMenuItem : public TObject {
public:
    TMenuItem(const char* name, const std::string& caption);
    ~TMenuItem() override;
    // Makes this item a menu and appends item to it.
    void Add(TMenuItem& item);
    // A disabled item is shown greyed and cannot be chosen.
    void SetEnabled(bool enabled);
    TNotifyEvent OnClick;

    // The toolkit's side of the item, defined by the backend.
    class Impl;
    Impl& Implementation() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

class TMainMenu : public TObject {
public:
    explicit TMainMenu(TForm& parent);
    ~TMainMenu() override;
    void Add(TMenuItem& menu);

    // The toolkit's side of the menu bar, defined by the backend.
    class Impl;
    Impl& Implementation() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace nelkor::platform
