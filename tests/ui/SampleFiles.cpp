/*
 * Writes two readable images, then makes a folder and a named pipe with image-like names; if
 * mkfifo fails, as when the pipe already exists, its errno is thrown.
 */
#include "SampleFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "SampleImages.h"

namespace uitest {

void PutSampleFiles(const fixtures::ScratchFolder& folder) {
    fixtures::WriteFile(folder / "sample.adf", SampleAdfsImage());
    fixtures::WriteFile(folder / "utility.img", fixtures::WorkedDfsExample(80 * 1024));
    std::filesystem::create_directory(folder / "disks.adf");
    if (::mkfifo((folder / "pipe.adf").c_str(), 0644) != 0) throw std::system_error(errno, std::generic_category(), "mkfifo");
}

}  // namespace uitest
