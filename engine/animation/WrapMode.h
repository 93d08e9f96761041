#pragma once

#include <cmath>

namespace hg::engine {

// What a clip does past its end. Default defers to the player's default wrap mode (and that, when Default
// too, to Once).
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

// Clip-local time for `time` seconds into a clip of `length` seconds; Once and ClampForever hold the ends.
inline float wrapClipTime(WrapMode mode, float time, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    switch (mode) {
    case WrapMode::Loop: {
        const float t = std::fmod(time, length);
        return t < 0.0f ? t + length : t;
    }
    case WrapMode::PingPong: {
        float t = std::fmod(time, 2.0f * length);
        if (t < 0.0f) {
            t += 2.0f * length;
        }
        return t <= length ? t : 2.0f * length - t;
    }
    default:
        return time < 0.0f ? 0.0f : (time > length ? length : time);
    }
}

} // namespace hg::engine
