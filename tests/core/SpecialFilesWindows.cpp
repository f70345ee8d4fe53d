// Windows has no FIFO in a folder: its pipes live in a namespace of their own.
#include "SpecialFiles.h"

namespace coretest {

bool MakeFifo(const std::filesystem::path&) { return false; }

}  // namespace coretest
