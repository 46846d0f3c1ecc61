// Spreading a run of pixels (or rows) over the machine's cores. Each slice is a consecutive range
// of the run and every thread is joined before the call returns, so no thread outlives a call
// into the module (which may be unloaded right after it). The colour matching library and the
// colour filter module each build it in.
#pragma once

#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace colormatch {

// The cores that the calling thread may run on, at least 1.
unsigned UsableCores();

// Calls work(slice, first, count) for `slices` consecutive slices of `total` items: slice 0 on
// the calling thread, each other one on a thread of its own. A slice whose thread cannot be
// started runs on the calling thread instead. `work` must not throw.
template <typename Work>
void Spread(size_t total, unsigned slices, const Work& work) {
    const auto first = [&](unsigned slice) { return total * slice / slices; };
    const auto count = [&](unsigned slice) { return first(slice + 1) - first(slice); };
    std::vector<std::thread> threads;
    std::vector<unsigned> inline_slices;
    try {
        threads.reserve(slices);
        inline_slices.reserve(slices);
    } catch (const std::exception&) {
        for (unsigned s = 0; s < slices; ++s) work(s, first(s), count(s));
        return;
    }
    for (unsigned s = 1; s < slices; ++s) {
        try {
            threads.emplace_back([&work, s, f = first(s), n = count(s)] { work(s, f, n); });
        } catch (const std::system_error&) {
            inline_slices.push_back(s);
        }
    }
    work(0, first(0), count(0));
    for (unsigned s : inline_slices) work(s, first(s), count(s));
    for (std::thread& t : threads) t.join();
}

}  // namespace colormatch
