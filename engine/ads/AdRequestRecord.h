#pragma once

#include "engine/ads/AdFormat.h"
#include "engine/ads/AdRequest.h"

#include <string>

namespace hg::engine {

// One ad load as the SDK saw it, kept for tests and the demo screen.
struct AdRequestRecord {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    AdRequest request;
    double realTime = 0; // unscaled seconds since the first frame
};

} // namespace hg::engine
