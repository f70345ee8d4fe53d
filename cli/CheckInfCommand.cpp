/*
 * Reads and parses the .inf file first and the data file only after that, so a bad record is
 * reported before the data is touched. Failures to read or parse go to err, while verdicts go to
 * out. Every outcome but a match returns ExitFailure.
 */
#include "CheckInfCommand.h"

#include "ExitStatus.h"
#include "containers/FileBytes.h"
#include "text/InfLine.h"
#include "Messages.h"
#include "TerminalText.h"

namespace nelkor::cli {
namespace {

// What the record let be checked, after "OK: ".
std::string Checked(const InfRecord& record, const std::string& infFile) {
    // Needs a record with a length or a CRC: given neither, the last branch would claim a CRC.
    // RunCheckInf returns before calling it in that case.
    if (record.Length && record.Crc) return "length and CRC as in " + infFile;
    return record.Length ? "length as in " + infFile + ", which gives no CRC"
                         : "CRC as in " + infFile + ", which gives no length";
}

}  // namespace

int RunCheckInf(const CheckInfRequest& request, std::ostream& out, std::ostream& err) {
    const Result<std::vector<std::uint8_t>> infBytes = ReadWholeFile(request.InfFile);
    if (!infBytes) {
        Report(err, request.InfFile, infBytes.Reason());
        return ExitFailure;
    }
    // The view borrows the storage of infBytes, which lives to the end of the function, and takes
    // its length from size(), as the bytes have no terminating null.
    const Result<InfRecord> record =
        ReadInfLine(std::string_view(reinterpret_cast<const char*>(infBytes->data()), infBytes->size()));
    if (!record) {
        Report(err, request.InfFile, record.Reason());
        return ExitFailure;
    }
    const Result<std::vector<std::uint8_t>> data = ReadWholeFile(request.DataFile);
    if (!data) {
        Report(err, request.DataFile, data.Reason());
        return ExitFailure;
    }

    // This stands ahead of the comparison so that a record without figures cannot reach the OK
    // line.
    if (!record->Length && !record->Crc) {
        out << ShownMessage(out, request.DataFile + ": nothing to check: " + request.InfFile +
                                     " gives neither length nor CRC")
            << '\n';
        return ExitFailure;  // nothing was verified: a check that cannot be made does not pass
    }
    if (const Result<void> matched = MatchesInfRecord(*record, *data); !matched) {
        out << ShownMessage(out, request.DataFile + ": does not match " + request.InfFile + ": " + matched.Reason())
            << '\n';
        return ExitFailure;
    }
    out << ShownMessage(out, request.DataFile + ": OK: " + Checked(*record, request.InfFile)) << '\n';
    return ExitSuccess;
}

}  // namespace nelkor::cli
