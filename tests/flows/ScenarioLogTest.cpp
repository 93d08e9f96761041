// expect-log steps over a log that keeps only its newest lines: each match moves on past its line, however
// many lines were dropped since.
#include "support/TestWorld.h"

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace hg::test {
namespace {

TEST(ScenarioLog, MatchesGoOnPastLinesTheLogHasDropped) {
    TestWorld w;
    w.MakeCurrent();
    app::ScenarioRunner run(
        w,
        app::Scenario::Parse("expect-log \"first\" within 5\nexpect-log \"first\" within 5\n"
                             "expect-log \"second\" within 5\n",
                             "s.txt"),
        "s.txt");
    auto filler = [&](std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            w.log().Write("the wind turns");
        }
    };
    filler(engine::Log::kKeptLines + 10);
    w.log().Write("first");
    run.AfterFrame();
    EXPECT_FALSE(run.done()) << "one 'first' line matches one step";
    filler(3);
    w.log().Write("second");
    w.log().Write("first");
    run.AfterFrame();
    EXPECT_FALSE(run.done()) << "'second' came before the second 'first'";
    filler(engine::Log::kKeptLines);
    w.log().Write("second");
    run.AfterFrame();
    EXPECT_TRUE(run.done());
    EXPECT_FALSE(run.Failed()) << run.Failure();
}

} // namespace
} // namespace hg::test
