// A value, or the reason why there is none: how core, the window and the
// command line all hand back what can fail. The caller decides what to show
// of a failure; nothing is reported inside the call that failed.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace nelkor {

// Why something could not be done, worded for the user ("No such file or
// directory", "no entry 'X' in $"), with the C library's error number
// (errno: ENOENT, EEXIST) when the host refused; 0 when the failure is none
// of the host's (a disk's data past the end of its image).
struct Failure {
    std::string Reason;
    int Error = 0;
};

// The value or the failure. The value is read, and the failure handed on,
// only after asking which it holds (asserted in builds with assertions).
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }

    // The value; only when Ok().
    T& operator*() & { return Checked(); }
    const T& operator*() const& { return Checked(); }
    T&& operator*() && { return std::move(Checked()); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &Checked(); }

    // Why there is no value, and the host's error number: empty and 0 when
    // Ok(). The failure whole, to hand on; only when not Ok().
    const std::string& Reason() const { return failure_.Reason; }
    int Error() const { return failure_.Error; }
    const Failure& Why() const {
        assert(!Ok() && "a Result's failure is handed on only when it holds no value");
        return failure_;
    }

private:
    T& Checked() {
        assert(Ok() && "a Result's value is read only when it holds one");
        return *value_;
    }
    const T& Checked() const {
        assert(Ok() && "a Result's value is read only when it holds one");
        return *value_;
    }

    std::optional<T> value_;
    Failure failure_;
};

// Something done, or the reason why not.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), failure_(std::move(failure)) {}

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }

    // Why it was not done, and the host's error number: empty and 0 when
    // Ok(). The failure whole, to hand on; only when not Ok().
    const std::string& Reason() const { return failure_.Reason; }
    int Error() const { return failure_.Error; }
    const Failure& Why() const {
        assert(!Ok() && "a Result's failure is handed on only when it failed");
        return failure_;
    }

private:
    bool failed_ = false;
    Failure failure_;
};

}  // namespace nelkor
