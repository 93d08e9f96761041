#pragma once

// Processor time of the calling thread: on a shared machine the ratios of two loops measured one after the
// other in a run hold better in it than in wall time, which counts the time other programs had the core.
#include <ctime>

namespace hg::bench {

inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

} // namespace hg::bench
