// nelkor-disk check-inf FILE.inf DATAFILE: whether a file is the one that
// its .inf line describes, by the line's length and CRC (InfLine.h; the
// older forms too). One line on standard output:
//   DATAFILE: OK: length and CRC as in FILE.inf
//   DATAFILE: does not match FILE.inf: the length is ...; the CRC is ...
// A line that gives neither length nor CRC leaves nothing to check, and
// says so. Exit status 0 when the file matches, 1 when it does not, when
// the line gives nothing to check, or when either file cannot be read (the
// reason on standard error).
#pragma once

#include <ostream>
#include <string>

namespace nelkor::cli {

struct CheckInfRequest {
    std::string InfFile;
    std::string DataFile;
};

int RunCheckInf(const CheckInfRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
