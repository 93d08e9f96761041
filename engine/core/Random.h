#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace hg::engine {

// The one seedable random source of a run; a fixed seed repeats a run exactly.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) : gen_(seed) {}
    void Seed(std::uint64_t s) { gen_.seed(s); }
    // Integer range, max exclusive (min when the range is empty).
    int range(int min, int maxExclusive);
    // Float range, both ends inclusive.
    float range(float min, float max);
    float value() { return range(0.0f, 1.0f); }
    glm::vec3 InsideUnitSphere();

private:
    std::mt19937_64 gen_;
};

struct Random {
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float value();
    static glm::vec3 InsideUnitSphere();
};

} // namespace hg::engine
