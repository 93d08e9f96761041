/*
 * Compares two recordings in the order start fields, prefs, events, end fields, and stops at the
 * first mismatch with a message giving both sides' values, a's before b's. Floats go through a
 * bitwise test instead of ==, so a replay that drifts by a single bit is reported. An empty string
 * means that no compared field differed.
 */
#pragma once

#include "app/ReplayFile.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace hg::test {

// Floats read back alike: the same bits, or both NaN of the same sign (a NaN's payload is not written).
inline bool sameFloat(float a, float b) {
    // NaN has to be handled before the bit test, because two NaNs with different payloads would
    // fail it although they count as alike here.
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    }
    // Stricter than ==: 0.0f and -0.0f compare equal as floats, but their bits are 0x00000000 and
    // 0x80000000, so they differ here.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The first difference between two recordings, or "" when they hold the same run.
inline std::string replayDifference(const app::ReplayFile& a, const app::ReplayFile& b) {
    if (a.seed != b.seed || a.build != b.build || a.scene != b.scene || a.stage != b.stage ||
        a.platform != b.platform || a.development != b.development) {
        return fmt::format("the start differs: seed {}/{} build {:?}/{:?} scene {:?}/{:?} stage {}/{} "
                           "platform {:?}/{:?} development {}/{}",
                           a.seed, b.seed, a.build, b.build, a.scene, b.scene, a.stage, b.stage, a.platform,
                           b.platform, a.development, b.development);
    }
    // Sizes must match before the loop, which indexes b.prefs with a bound taken from a.prefs.
    // Order counts too: the same prefs in another order are a difference.
    if (a.prefs.size() != b.prefs.size()) {
        return fmt::format("{} prefs against {}", a.prefs.size(), b.prefs.size());
    }
    for (std::size_t i = 0; i < a.prefs.size(); ++i) {
        const auto& p = a.prefs[i];
        const auto& q = b.prefs[i];
        // isInt is compared first, so p.isInt can choose the value for both sides. The value not
        // in use is ignored: two int prefs holding 3 match whatever their floatValue.
        if (p.key != q.key || p.isInt != q.isInt ||
            (p.isInt ? p.intValue != q.intValue : !sameFloat(p.floatValue, q.floatValue))) {
            return fmt::format("pref {}: {:?} {} {} against {:?} {} {}", i, p.key, p.intValue, p.floatValue,
                               q.key, q.intValue, q.floatValue);
        }
    }
    if (a.events.size() != b.events.size()) {
        return fmt::format("{} events against {}", a.events.size(), b.events.size());
    }
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        const auto& e = a.events[i];
        const auto& f = b.events[i];
        // The index in the message locates the event even when the differing field, such as button
        // or fingerId, is not printed.
        if (e.frame != f.frame || e.event.type != f.event.type || e.event.key != f.event.key ||
            !sameFloat(e.event.position.x, f.event.position.x) ||
            !sameFloat(e.event.position.y, f.event.position.y) || e.event.button != f.event.button ||
            e.event.fingerId != f.event.fingerId) {
            return fmt::format("event {} differs (frame {}/{}, key {:?}/{:?})", i, e.frame, f.frame,
                               e.event.key, f.event.key);
        }
    }
    // Reached only when start, prefs and events all agree, so this message means the same input
    // led to a different ending.
    if (a.endFrame != b.endFrame || a.exitCode != b.exitCode || a.summary != b.summary) {
        return fmt::format("the end differs: {} {} {:?} against {} {} {:?}", a.endFrame, a.exitCode,
                           a.summary, b.endFrame, b.exitCode, b.summary);
    }
    return {};
}

} // namespace hg::test
