#include "Messages.h"

#include "TerminalText.h"

namespace nelkor::cli {

void Report(std::ostream& err, std::string_view subject, std::string_view reason) {
    err << ProgramName << ": " << ShownMessage(err, std::string(subject) + ": " + std::string(reason)) << '\n';
}

void Report(std::ostream& err, std::string_view message) {
    err << ProgramName << ": " << ShownMessage(err, message) << '\n';
}

std::string SaveFailure(const SaveResult& result, const std::string& target) {
    switch (result.Outcome) {
        case SaveResult::Status::TargetExists:
            return target + ": already exists; use --force to replace it";
        case SaveResult::Status::PastEndOfImage:
            return result.Reason;
        default:
            return target + ": " + result.Reason;
    }
}

}  // namespace nelkor::cli
