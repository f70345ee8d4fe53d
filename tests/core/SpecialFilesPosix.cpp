/*
 * Makes the tests' FIFO on POSIX hosts, readable and writable by its owner only.
 */
#include "SpecialFiles.h"

#include <sys/stat.h>

namespace coretest {

// An existing path makes mkfifo fail, so that gives false too.
bool MakeFifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

}  // namespace coretest
