// The menu bar of a window and its items. "&" in a caption marks the
// accelerator letter (Alt+letter on the bar, the letter inside a menu);
// "-" as a caption makes a separator line.
#pragma once

#include <memory>
#include <string>

#include "Events.h"

class QAction;
class QMenu;
class QMenuBar;

namespace nelkor::platform {

class TForm;

class TMenuItem : public TObject {
public:
    TMenuItem(const char* name, const std::string& caption);
    ~TMenuItem() override;
    // Makes this item a menu and appends item to it.
    void Add(TMenuItem& item);
    TNotifyEvent OnClick;

    QAction& Action() const { return *action_; }

private:
    std::unique_ptr<QAction> action_;
    std::unique_ptr<QMenu> menu_;
};

class TMainMenu : public TObject {
public:
    explicit TMainMenu(TForm& parent);
    ~TMainMenu() override;
    void Add(TMenuItem& menu);

    QMenuBar& Bar() const { return *bar_; }

private:
    std::unique_ptr<QMenuBar> bar_;
};

}  // namespace nelkor::platform
