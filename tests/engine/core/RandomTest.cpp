/*
 * Checks the random source: equal seeds give equal sequences, the int range leaves out its top,
 * the float range may return both ends, and points in the unit sphere stay within length one. The
 * sources are seeded with constants, so a run can be repeated. The last test goes through the
 * static Random calls and expects the same draws from the world's own source.
 */
#include "support/TestWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <set>

namespace {

using hg::engine::Random;
using hg::engine::RandomSource;
using hg::test::TestWorld;

TEST(Random, SameSeedSameSequence) {
    RandomSource a(1234);
    RandomSource b(1234);
    RandomSource other(4321);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        EXPECT_EQ(a.range(-1.0f, 1.0f), b.range(-1.0f, 1.0f));
        differs |= x != other.range(0, 1000);
        // This draw keeps the third source level with the other two, so the int draws compared
        // each round differ by seed and not by position in the sequence.
        other.range(-1.0f, 1.0f);
    }
    EXPECT_TRUE(differs);
    a.Seed(99);
    b.Seed(99);
    EXPECT_EQ(a.InsideUnitSphere(), b.InsideUnitSphere());
}

TEST(Random, IntRangeExcludesTheTop) {
    RandomSource r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(r.range(2, 6));
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its bottom";
    EXPECT_EQ(r.range(5, 3), 5);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    RandomSource r(7);
    float lo = 10;
    float hi = -10;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // With 20000 even draws over a width of 5, about 40 fall in the lowest 0.01, so a miss at
    // either end means the range is too narrow.
    EXPECT_LT(lo, -1.99f);
    EXPECT_GT(hi, 2.99f);
    EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
}

TEST(Random, FloatRangeCanReturnItsTop) {
    // Over a range one step of float wide, both ends must turn up.
    RandomSource r(3);
    const float lo = 1.0f;
    const float hi = std::nextafter(lo, 2.0f);
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
        const float v = r.range(lo, hi);
        ASSERT_TRUE(v == lo || v == hi) << v;
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST(Random, InsideUnitSphereStaysWithinOne) {
    RandomSource r(11);
    float longest = 0;
    for (int i = 0; i < 5000; ++i) {
        const float len = glm::length(r.InsideUnitSphere());
        ASSERT_LE(len, 1.0f + 1e-6f);
        longest = std::max(longest, len);
    }
    EXPECT_GT(longest, 0.95f) << "it fills the ball, not a smaller one";
}

TEST(Random, FacadeDrawsFromTheWorldSource) {
    TestWorld w;
    w.random().Seed(5);
    const int first = Random::Range(0, 1'000'000);
    const float second = Random::value();
    RandomSource same(5);
    // The draws must come in the same order as above, int first, since each one moves the sequence
    // on.
    EXPECT_EQ(first, same.range(0, 1'000'000));
    EXPECT_EQ(second, same.value());
}

} // namespace
