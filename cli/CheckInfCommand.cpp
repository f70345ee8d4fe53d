#include "CheckInfCommand.h"

#include "ExitStatus.h"
#include "containers/ImageFile.h"
#include "text/InfLine.h"
#include "Messages.h"
#include "TerminalText.h"

namespace nelkor::cli {
namespace {

// What the record let be checked, after "OK: ".
std::string Checked(const InfRecord& record, const std::string& infFile) {
    if (record.Length && record.Crc) return "length and CRC as in " + infFile;
    return record.Length ? "length as in " + infFile + ", which gives no CRC"
                         : "CRC as in " + infFile + ", which gives no length";
}

}  // namespace

int RunCheckInf(const CheckInfRequest& request, std::ostream& out, std::ostream& err) {
    const Result<DiskImage> infFile = LoadImageFile(request.InfFile);
    if (!infFile) {
        Report(err, request.InfFile, infFile.Reason());
        return ExitFailure;
    }
    const std::span<const std::uint8_t> infBytes = infFile->Bytes();
    const Result<InfRecord> record = ReadInfLine(std::string_view(reinterpret_cast<const char*>(infBytes.data()), infBytes.size()));
    if (!record) {
        Report(err, request.InfFile, record.Reason());
        return ExitFailure;
    }
    const Result<DiskImage> data = LoadImageFile(request.DataFile);
    if (!data) {
        Report(err, request.DataFile, data.Reason());
        return ExitFailure;
    }

    if (!record->Length && !record->Crc) {
        out << ShownMessage(out, request.DataFile + ": nothing to check: " + request.InfFile +
                                     " gives neither length nor CRC")
            << '\n';
        return ExitFailure;  // nothing was verified: a check that cannot be made does not pass
    }
    if (const Result<void> matched = MatchesInfRecord(*record, data->Bytes()); !matched) {
        out << ShownMessage(out, request.DataFile + ": does not match " + request.InfFile + ": " + matched.Reason())
            << '\n';
        return ExitFailure;
    }
    out << ShownMessage(out, request.DataFile + ": OK: " + Checked(*record, request.InfFile)) << '\n';
    return ExitSuccess;
}

}  // namespace nelkor::cli
