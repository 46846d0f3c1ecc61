#include "Spread.h"

#include <sched.h>

namespace colormatch {

unsigned UsableCores() {
    // The thread's affinity rather than the machine's count: a process confined to some cores
    // (by taskset or a container) starts no more threads than it may run at once.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int cores = CPU_COUNT(&set);
        if (cores > 0) return static_cast<unsigned>(cores);
    }
    const unsigned known = std::thread::hardware_concurrency();
    return known > 0 ? known : 1;
}

}  // namespace colormatch
