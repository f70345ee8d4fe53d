// A top-level window: a menu bar above a client area on which the controls
// sit at fixed client coordinates.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "Events.h"
#include "Font.h"

namespace nelkor::platform {

class TControl;
class TMainMenu;

enum class TFormBorderStyle { bsSizeable, bsSingle };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2 };
using TBorderIcons = unsigned;

// A rectangle on the screen, in the layout's pixels.
struct TRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool operator==(const TRect&) const = default;
};

// A file dropped on a window, by its path.
using TDropFileEvent = std::function<void(TObject* Sender, const std::string& FileName)>;

class TForm : public TObject {
public:
    // The owner (the application) keeps the form; the form needs nothing of it.
    explicit TForm(TObject* owner);
    ~TForm() override;

    void SetCaption(const std::string& caption);
    // Screen position of the window's outer frame, its top-left corner.
    void SetPlace(int Left, int Top);
    // Size of the area below the menu bar: fixed with bsSingle, the size
    // the window starts with when the user may resize it.
    void SetClientSize(int ClientWidth, int ClientHeight);
    // The window's outer frame on the screen; before the window is first
    // shown, the frame it will have at the place set.
    TRect Frame() const;
    // The part of the window's screen that windows may take: the screen
    // without the task bar and the desktop's panels.
    TRect WorkArea() const;
    int ClientWidth() const;
    int ClientHeight() const;
    // bsSingle: a fixed frame the user cannot resize.
    void SetBorderStyle(TFormBorderStyle style);
    // The title bar's buttons; the close button comes with the system menu.
    // A fixed frame never has a maximise button; a resizable one has.
    void SetBorderIcons(TBorderIcons icons);
    // The font of the window, kept by every control that sets none of its own.
    void SetFont(const TFont& font);
    void SetMenu(TMainMenu& menu);
    // The order in which the tab key moves the focus through the controls.
    void SetTabOrder(std::initializer_list<TControl*> controls);

    void Show();
    // Closes the window as its close button does: OnClose runs first.
    void Close();
    TCloseEvent OnClose;
    // The area below the menu bar changed its size.
    TNotifyEvent OnResize;
    // One file dropped anywhere on the window. Anything else dropped (a
    // folder, several files, text) is refused without a word, and so is
    // everything while no handler is bound.
    TDropFileEvent OnDropFile;

    // The toolkit's side of the form, defined by the backend.
    class Impl;
    Impl& Implementation() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace nelkor::platform
