/*
 * Checks how the software rasteriser's threads are tied to processor cores. Placement is tested as
 * a plain calculation on made-up core lists, then the cores reported on a live context are held
 * against the affinity mask of the process, so the expected outcome follows the machine.
 */
#include "RenderRig.h"

#include "engine/platform/RasteriserThreads.h"

#include <epoxy/gl.h>
#include <sched.h>

#include <set>
#include <string_view>

namespace {

using hg::engine::RasteriserThreads;

TEST(RasteriserThreads, EachThreadGetsACoreOfItsOwnOrNoneIsPlaced) {
    struct Case {
        int threads;
        std::vector<int> cores;
        std::vector<int> placed;
    };
    // Threads take cores in list order, so two on 3, 7 and 9 get 3 and 7. Three threads on two
    // cores get an empty list, not a partial one.
    for (const Case& c : {Case{2, {0, 1}, {0, 1}}, Case{2, {3, 7, 9}, {3, 7}}, Case{3, {0, 1}, {}},
                          Case{0, {0, 1}, {}}, Case{1, {}, {}}}) {
        EXPECT_EQ(RasteriserThreads::Placement(c.threads, c.cores), c.placed)
            << c.threads << " threads on " << c.cores.size() << " cores";
    }
}

struct RasteriserThreadsOnContext : hg::test::RenderRig {};

TEST_F(RasteriserThreadsOnContext, TheRendererGivesEveryThreadItsOwnCoreWhenThereAreEnough) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name || std::string_view(name).find("llvmpipe") == std::string_view::npos) {
        GTEST_SKIP() << "not the software rasteriser";
    }
    const std::vector<int> cores = RasteriserThreads::Cores();
    ASSERT_FALSE(cores.empty()) << "the rasteriser runs no threads of its own";
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    if (static_cast<int>(cores.size()) > CPU_COUNT(&allowed)) {
        for (int c : cores) {
            EXPECT_EQ(c, -1) << "more threads than cores: none is tied to one";
        }
        return;
    }
    std::set<int> distinct;
    for (int c : cores) {
        EXPECT_GE(c, 0) << "a thread may still run on more than one core";
        // The sign is tested first because CPU_ISSET needs a real index; a -1 has already failed
        // the check above.
        EXPECT_TRUE(c < 0 || CPU_ISSET(c, &allowed)) << "core " << c << " is not one this process may use";
        distinct.insert(c);
    }
    EXPECT_EQ(distinct.size(), cores.size()) << "two threads share a core";
}

} // namespace
