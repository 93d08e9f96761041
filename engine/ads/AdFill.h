#pragma once

namespace hg::engine {

// Whether the ad network has an ad for a request: always, never, or with a chance (0..1).
struct AdFill {
    enum class Mode { Always, Never, Chance };
    Mode mode = Mode::Always;
    float chance = 1.0f;

    static AdFill Always() { return {Mode::Always, 1.0f}; }
    static AdFill Never() { return {Mode::Never, 0.0f}; }
    static AdFill WithChance(float p) { return {Mode::Chance, p}; }
};

} // namespace hg::engine
