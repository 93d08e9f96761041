/*
 * Draws every value from the generator inside a RandomSource; the static Random calls forward to
 * the current world's source. They all advance one sequence, so an extra draw anywhere shifts the
 * results after it.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace hg::engine {

int RandomSource::range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // The distribution includes both ends, hence the minus one: range(0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
}

float RandomSource::range(float min, float max) {
    if (max <= min) {
        return min;
    }
    // Uniform over [min, max], both ends included: one of 2^24 + 1 evenly spaced steps, clamped because the
    // float arithmetic may round past either end.
    constexpr int kSteps = 1 << 24;
    // A float holds every integer up to 2^24 exactly; step 2^23 gives t = 0.5, so range(2, 4)
    // returns 3.
    const float t = static_cast<float>(std::uniform_int_distribution<int>(0, kSteps)(gen_)) / kSteps;
    return std::clamp(min + (max - min) * t, min, max);
}

glm::vec3 RandomSource::InsideUnitSphere() {
    // Points of the cube outside the sphere are drawn again, which keeps the density even; (0.9,
    // 0.9, 0) has squared length 1.62 and is rejected.
    for (;;) {
        glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

int Random::Range(int min, int maxExclusive) {
    return World::Current().random().range(min, maxExclusive);
}
float Random::Range(float min, float max) {
    return World::Current().random().range(min, max);
}
float Random::value() {
    return World::Current().random().value();
}
glm::vec3 Random::InsideUnitSphere() {
    return World::Current().random().InsideUnitSphere();
}

} // namespace hg::engine
