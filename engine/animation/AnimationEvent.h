#pragma once

#include "engine/core/MethodTable.h"

#include <string>

namespace hg::engine {

// A call a clip makes at one moment of itself: when the playing clip's time passes `time`, the player sends
// `functionName` (with `argument`) to the components of its object, as SendMessage does.
struct AnimationEvent {
    // Seconds into the clip, 0..length.
    float time = 0.0f;
    std::string functionName;
    MessageArg argument;
};

} // namespace hg::engine
