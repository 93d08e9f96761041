// The in-memory log keeps the newest lines of a long session and counts every line written.
#include "support/TestWorld.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace hg::test {
namespace {

TEST(LogMemory, ALongSessionKeepsOnlyTheNewestLines) {
    engine::Log log;
    log.SetEcho(false);
    const std::size_t total = engine::Log::kKeptLines * 3 + 7;
    for (std::size_t i = 0; i < total; ++i) {
        log.Write(fmt::format("line {}", i));
    }
    EXPECT_EQ(log.Written(), total);
    ASSERT_EQ(log.lines().size(), engine::Log::kKeptLines);
    EXPECT_EQ(log.lines().back(), fmt::format("line {}", total - 1));
    EXPECT_EQ(log.lines().front(), fmt::format("line {}", total - engine::Log::kKeptLines));
    EXPECT_FALSE(log.contains("line 0"));
    EXPECT_EQ(log.Count(fmt::format("line {}", total - 1)), 1);
}

} // namespace
} // namespace hg::test
