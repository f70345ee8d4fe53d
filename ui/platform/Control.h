// The part every control shares: it owns its Qt widget, which sits on a
// form's client area at client coordinates.
#pragma once

#include <QWidget>
#include <memory>

#include "Events.h"
#include "Font.h"

namespace nelkor::platform {

class TForm;

class TControl : public TObject {
public:
    void SetBounds(int Left, int Top, int Width, int Height);
    // A font of the control's own instead of the window's.
    void SetFont(const TFont& font);
    void SetEnabled(bool enabled);

    QWidget& Widget() const { return *widget_; }

protected:
    // name becomes the widget's object name.
    TControl(TForm& parent, const char* name, std::unique_ptr<QWidget> widget);
    ~TControl() override;

    template <class QtWidget>
    QtWidget& As() const {
        return static_cast<QtWidget&>(*widget_);
    }

private:
    std::unique_ptr<QWidget> widget_;
};

}  // namespace nelkor::platform
