/*
 * Stops a handler's std::exception from unwinding into the code that raised the event, and shows
 * it instead.
 */
#include "Events.h"

#include <exception>

#include "Application.h"

namespace nelkor::platform {

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        Application.ShowException(error);
    }
}

}  // namespace nelkor::platform
