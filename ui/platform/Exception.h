// The exceptions the layer raises. An exception that leaves an event handler
// is shown by the application's exception display (see Events.h).
#pragma once

#include <stdexcept>
#include <string>

namespace nelkor::platform {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A list was asked about a line it does not have.
class EListError : public Exception {
public:
    EListError() : Exception("List index out of bounds") {}
};

}  // namespace nelkor::platform
