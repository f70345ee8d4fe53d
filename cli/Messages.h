// Messages on standard error, each one line: "nelkor-disk: SUBJECT: text",
// made safe for a terminal (TerminalText.h).
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "model/ExtractAll.h"
#include "model/Result.h"

namespace nelkor::cli {

constexpr std::string_view ProgramName = "nelkor-disk";

void Report(std::ostream& err, std::string_view subject, std::string_view reason);
// "nelkor-disk: message", for a message that names its own subject.
void Report(std::ostream& err, std::string_view message);

// Why a save to target failed, as the text after the entry's name:
// "TARGET: already exists; use --force to replace it", "TARGET: reason" for
// any other failure of the host, or for one that is none of the host's
// (data past the end of the image) the core's reason alone.
std::string SaveFailure(const Failure& failure, const std::string& target);

// What failed in writing a whole disk, reported on err as one line.
ExtractionReport ReportOn(std::ostream& err);

}  // namespace nelkor::cli
