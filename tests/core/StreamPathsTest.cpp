// The paths that name a process's own streams, which a save writes to as it
// writes to standard output.
#include "host/StreamPaths.h"

#include <gtest/gtest.h>

namespace {

struct Named {
    std::string path;
    std::optional<int> fd;
};

TEST(StreamDescriptorOf, OnlyTheStreamPathsNameDescriptors) {
    const std::vector<Named> paths{
        {"/dev/stdout", 1},  {"/dev/stderr", 2},          {"/dev/fd/0", 0},         {"/dev/fd/1", 1},
        {"/dev/fd/17", 17},  {"/dev/fd/", std::nullopt},  {"/dev/fd/01", std::nullopt}, {"/dev/fd/-1", std::nullopt},
        {"/dev/fd/1x", std::nullopt},  {"/dev/fd/99999999999", std::nullopt},  {"/dev/stdout/", std::nullopt},
        {"dev/stdout", std::nullopt},  {"/dev/stdin", std::nullopt},  {"stdout", std::nullopt}, {"-", std::nullopt},
    };
    for (const Named& named : paths) EXPECT_EQ(nelkor::StreamDescriptorOf(named.path), named.fd) << named.path;
}

}  // namespace
