// What every component shares: the sender type of its events, the event
// types, and the one place where the layer calls into window logic.
#pragma once

#include <functional>

namespace nelkor::platform {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// What happens to a window that is being closed; a close handler may change it.
enum class TCloseAction { caNone, caHide };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// A key the user pressed, by the code Windows gives it.
enum class TKey : unsigned short { F2 = 0x71, F3 = 0x72, F4 = 0x73 };
using TKeyEvent = std::function<void(TObject* Sender, TKey Key)>;

// Runs an event handler. An exception it raises goes no further: the
// application's exception display shows it and the program goes on.
void RunHandler(const std::function<void()>& handler);

// Raises a notify event, if a handler is bound to it.
inline void Raise(const TNotifyEvent& event, TObject* sender) {
    if (event) RunHandler([&] { event(sender); });
}

}  // namespace nelkor::platform
