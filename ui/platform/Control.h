// The part every control shares: a control of the toolkit, owned by this
// object alone, that sits on a form's client area at client coordinates.
#pragma once

#include <memory>

#include "Events.h"
#include "Font.h"

namespace nelkor::platform {

class TForm;
class TPopupMenu;

class TControl : public TObject {
public:
    void SetBounds(int Left, int Top, int Width, int Height);
    // A font of the control's own instead of the window's.
    void SetFont(const TFont& font);
    void SetEnabled(bool enabled);
    // The menu that a right-click or the menu key pops up over the control;
    // on a list, a right-click on a line selects the line first.
    void SetPopupMenu(TPopupMenu& menu);

    // The toolkit's side of the control, defined by the backend.
    class Impl;
    Impl& Implementation() const { return *impl_; }

protected:
    // name identifies the control to the toolkit (and to tests).
    TControl(TForm& parent, const char* name, std::unique_ptr<Impl> impl);
    ~TControl() override;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace nelkor::platform
