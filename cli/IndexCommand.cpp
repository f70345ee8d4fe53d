/*
 * Opens the index for writing, runs one scan over the requested paths and ends with a line of
 * counts. While the scan runs it reports back through two callbacks, which share one progress
 * line: one redraws it, the other clears it before naming an unreadable file. An index that cannot
 * be opened, or a scan that fails as a whole, ends the command before any counts are written.
 */
#include "IndexCommand.h"

#include <chrono>
#include <cstdio>

#include "ExitStatus.h"
#include "IndexPlace.h"
#include "Messages.h"
#include "ProgressLine.h"
#include "collection/IndexScan.h"

namespace nelkor::cli {
namespace {

// "120 of 10000 files, 130 disks, 45.2 MiB/s, 0:12 left"
std::string ProgressText(const ScanProgress& progress, std::chrono::steady_clock::duration spent) {
    const double seconds = std::chrono::duration<double>(spent).count();
    // Progress can arrive before the clock has moved, so a zero duration gives a rate of zero
    // instead of a division by zero.
    const double perSecond = seconds > 0 ? static_cast<double>(progress.BytesRead) / seconds : 0;
    const double filesPerSecond = seconds > 0 ? static_cast<double>(progress.FilesDone) / seconds : 0;
    char text[160];
    std::snprintf(text, sizeof text, "%llu of %llu files, %llu disks, %.1f MiB/s",
                  static_cast<unsigned long long>(progress.FilesDone), static_cast<unsigned long long>(progress.FilesToRead),
                  static_cast<unsigned long long>(progress.Disks), perSecond / (1024.0 * 1024.0));
    std::string line = text;
    // No rate, no estimate. With 120 of 10000 files done in 60 seconds the rate is 2 a second, so
    // 9880 / 2 = 4940 seconds remain, shown as "82:20 left"; minutes are not carried into hours.
    if (filesPerSecond > 0) {
        const auto left = static_cast<long long>(static_cast<double>(progress.FilesToRead - progress.FilesDone) / filesPerSecond);
        std::snprintf(text, sizeof text, ", %lld:%02lld left", left / 60, left % 60);
        line += text;
    }
    return line;
}

}  // namespace

int RunIndex(const IndexRequest& request, std::ostream& out, std::ostream& err) {
    OpenedIndex opened = OpenIndex(request.Database, IndexDatabase::Access::Write);
    if (!opened.Index) {
        Report(err, opened.Path, opened.Index.Reason());
        return ExitFailure;
    }
    ProgressLine progressLine;
    const auto began = std::chrono::steady_clock::now();
    ScanOptions options;
    options.Rehash = request.Rehash;
    // Both callbacks hold references to locals of this function, so they must not be called after
    // it returns.
    options.Progress = [&](const ScanProgress& progress) {
        progressLine.Show(ProgressText(progress, std::chrono::steady_clock::now() - began));
    };
    options.Unreadable = [&](const std::string& path, const std::string& reason) {
        progressLine.Clear();
        Report(err, path, reason);
    };
    const Result<ScanOutcome> outcome = ScanIntoIndex(*opened.Index, request.Paths, options);
    progressLine.Clear();
    if (!outcome) {
        Report(err, opened.Path, outcome.Reason());
        return ExitFailure;
    }
    out << opened.Path << ": " << outcome->Added << " files added, " << outcome->Changed << " changed, "
        << outcome->Unchanged << " unchanged, " << outcome->Removed << " removed, " << outcome->Unreadable
        << " unreadable; " << outcome->Disks << " disks and " << outcome->Entries << " entries read";
    if (outcome->DisksUnreadable > 0) out << ", " << outcome->DisksUnreadable << " disks unreadable";
    out << '\n';
    // The scan has finished and its counts are printed by now; the status still tells a calling
    // script that something was left out.
    return outcome->Unreadable > 0 || outcome->DisksUnreadable > 0 ? ExitFailure : ExitSuccess;
}

}  // namespace nelkor::cli
