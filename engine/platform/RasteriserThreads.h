#pragma once

#include <vector>

namespace hg::engine {

// The software rasteriser splits every frame between its threads and waits for the last one, so two of
// them sharing a core while another core idles take twice as long. With as many of its threads as the
// cores this process may use, the scheduler does that now and then (a frame in five on two cores, measured);
// giving each thread a core of its own keeps every frame as quick as the rest.
class RasteriserThreads {
public:
    // The core for each of `threads` threads, one each from `cores`, in order; empty when there are more
    // threads than cores (they must share, and the scheduler shares them best).
    static std::vector<int> Placement(int threads, const std::vector<int>& cores);
    // Gives each of this process's rasteriser threads a core of its own, when the current context is the
    // software rasteriser. Returns how many were placed; logs the placement.
    static int PinOnePerCore();
    // The core each of the rasteriser's threads may run on, by thread number; -1 where it may run on more
    // than one.
    static std::vector<int> Cores();
};

} // namespace hg::engine
