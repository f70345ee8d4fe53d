#include "Messages.h"

#include <cerrno>

namespace nelkor::cli {

void Report(std::ostream& err, std::string_view subject, std::string_view reason) {
    err << ProgramName << ": " << subject << ": " << reason << '\n';
}

void Report(std::ostream& err, std::string_view message) { err << ProgramName << ": " << message << '\n'; }

std::string SaveFailure(const Failure& failure, const std::string& target) {
    if (failure.Error == EEXIST) return target + ": already exists; use --force to replace it";
    if (failure.Error == 0) return failure.Reason;
    return target + ": " + failure.Reason;
}

}  // namespace nelkor::cli
