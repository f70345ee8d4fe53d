/*
 * Builds the program's one-line messages. Subject and reason are joined before ShownMessage sees
 * them, so a control character in either is replaced on a terminal, while the final line feed is
 * added outside it and survives.
 */
#include "Messages.h"

#include <cerrno>

#include "TerminalText.h"

namespace nelkor::cli {

void Report(std::ostream& err, std::string_view subject, std::string_view reason) {
    err << ProgramName << ": " << ShownMessage(err, std::string(subject) + ": " + std::string(reason)) << '\n';
}

void Report(std::ostream& err, std::string_view message) {
    err << ProgramName << ": " << ShownMessage(err, message) << '\n';
}

std::string SaveFailure(const Failure& failure, const std::string& target) {
    if (failure.Error == EEXIST) return target + ": already exists; use --force to replace it";
    if (failure.Error == 0) return failure.Reason;
    return target + ": " + failure.Reason;
}

ExtractionReport ReportOn(std::ostream& err) {
    // The returned function keeps a reference to err, so the stream must outlive it.
    return [&err](const ExtractionProblem& problem) {
        Report(err, problem.Subject, problem.Refused ? SaveFailure(*problem.Refused, problem.Target) : problem.Reason);
    };
}

}  // namespace nelkor::cli
