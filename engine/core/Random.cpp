#include "engine/core/Random.h"

#include "engine/core/World.h"

#include <glm/geometric.hpp>

namespace hg::engine {

int RandomSource::range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
}

float RandomSource::range(float min, float max) {
    if (max <= min) {
        return min;
    }
    // Uniform over [min, max]: uniform_real_distribution is half-open, the top end is reached by nextafter.
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(gen_);
}

glm::vec3 RandomSource::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

int Random::Range(int min, int maxExclusive) { return World::current().random().range(min, maxExclusive); }
float Random::Range(float min, float max) { return World::current().random().range(min, max); }
float Random::value() { return World::current().random().value(); }
glm::vec3 Random::insideUnitSphere() { return World::current().random().insideUnitSphere(); }

} // namespace hg::engine
