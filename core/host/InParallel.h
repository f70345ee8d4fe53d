// Work on many items shared among a few threads, for host calls that wait on
// the disk: the waits overlap, and the system can serve them together.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace nelkor {

// Calls work(i) once for each i below count, from at most mostThreads
// threads, the calling one among them; returns when every call has. Where
// the system gives no more threads, those there are do the rest. work must
// not throw, and calls for different i must not touch the same data.
template <typename Work>
void ForEachInParallel(std::size_t count, std::size_t mostThreads, const Work& work) {
    std::atomic<std::size_t> next{0};
    const auto takeItems = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::jthread> helpers;  // joined as they go
    try {
        while (helpers.size() + 1 < std::min(count, mostThreads)) helpers.emplace_back(takeItems);
    } catch (const std::system_error&) {
    }
    takeItems();
}

}  // namespace nelkor
