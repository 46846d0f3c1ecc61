// The host threads of this process, as the host lists them.
#pragma once

#include <cstddef>
#include <filesystem>

inline size_t HostThreads() {
    size_t threads = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++threads;
    return threads;
}
