/*
 * Has the host part run the program with its output going to files in a scratch folder of the
 * call, then reads those files back into the ProgramRun that is returned.
 */
#include "ProgramRun.h"

#include "ImageBuilder.h"
#include "ProgramRunHost.h"

namespace clitest {
namespace {

std::string TextOf(const std::filesystem::path& path) {
    const fixtures::Bytes bytes = fixtures::ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

ProgramRun RunNelkorDisk(const std::vector<std::string>& args, const RunPlace& place) {
    const fixtures::ScratchFolder capture;
    const std::filesystem::path out = place.OutputFile.empty() ? capture / "stdout" : place.OutputFile;
    ProgramRun run;
    run.Status = host::RunToFiles(args, place, out, capture / "stderr");
    // Given an OutputFile, the output stays in that file and Out stays empty, while Err is
    // collected either way.
    if (place.OutputFile.empty()) run.Out = TextOf(out);
    run.Err = TextOf(capture / "stderr");
    return run;
}

ProgramRun RunNelkorDiskIntoClosedPipe(const std::vector<std::string>& args, PipeSignal signal) {
    const fixtures::ScratchFolder capture;
    ProgramRun run;
    run.Status = host::RunIntoClosedPipe(args, signal, capture / "stderr");
    run.Err = TextOf(capture / "stderr");
    return run;
}

}  // namespace clitest
