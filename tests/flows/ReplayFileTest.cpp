// The recording format: whatever a run holds is written so that it reads back exactly, and numbers that
// do not fit what they stand for are refused with the line.
#include "app/ReplayFile.h"
#include "support/ReplayCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace hg::test {
namespace {

using app::ReplayFile;
using engine::InputEvent;

// The false flag marks the pref as a float, so `value` carries the number and the int slot stays
// 0; `extremes` below sets the flag the other way round. With one pref per recording, a failing
// row points at a single key or number.
ReplayFile withPref(std::string key, float value) {
    ReplayFile r;
    r.prefs.push_back({std::move(key), false, 0, value});
    return r;
}

// A press at frame 3 and its release at frame 4, both before the end at 9. `key` goes into two
// events, so it must not be moved into the first.
ReplayFile withKey(std::string key) {
    ReplayFile r;
    r.events.push_back({3, InputEvent::KeyDown(key)});
    r.events.push_back({4, InputEvent::KeyUp(key)});
    r.endFrame = 9;
    return r;
}

TEST(ReplayFileFormat, EveryRecordingReadsBackAsItWasWritten) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* what;
        ReplayFile r;
    };
    ReplayFile summary;
    summary.summary = "summary: stage=1 result=won\r";
    summary.scene = "Level1";
    ReplayFile dashScene;
    dashScene.scene = "-";
    // Limits that lose something in a careless number format: -0 its sign, 1e-45 (the smallest
    // float above zero) its whole value, 0.1 its last bits if printed with too few digits.
    ReplayFile extremes;
    extremes.prefs.push_back({"Lowest", true, std::numeric_limits<int>::min(), 0});
    extremes.events.push_back(
        {0, InputEvent::PointerDown({-0.0f, 3.4e38f}, std::numeric_limits<int>::max())});
    extremes.events.push_back({0, InputEvent::TouchBegan(std::numeric_limits<int>::min(), {1e-45f, 0.1f})});
    extremes.seed = std::numeric_limits<unsigned long long>::max();
    extremes.exitCode = -7;
    // Text that could be taken for the format itself: written raw, the key "a\nend 0 0" would put
    // "end 0 0" on a line of its own and read as the end of the recording.
    const Row rows[] = {
        {"key events", withKey("left shift")},
        {"a backslash key", withKey("\\")},
        {"a key with a line break", withKey("a\nend 0 0")},
        {"a pref key with a line break", withPref("x\nevent 1 move 1 1", 1.5f)},
        {"an empty pref key", withPref("", 2.0f)},
        {"a pref key with blanks round it", withPref("  padded  ", 2.0f)},
        {"a pref key with carriage returns", withPref("a\rb\r", 2.0f)},
        {"a pref key with escapes written out", withPref("\\n\\&\\x41", 2.0f)},
        {"a pref key with control bytes", withPref(std::string("t\tz\0\x7f", 5), 2.0f)},
        {"NaN", withPref("Wind", std::numeric_limits<float>::quiet_NaN())},
        {"-NaN", withPref("Wind", -std::numeric_limits<float>::quiet_NaN())},
        {"infinity", withPref("Far", inf)},
        {"-infinity", withPref("Near", -inf)},
        {"-0", withPref("Zero", -0.0f)},
        {"a summary with a carriage return", summary},
        {"a scene called -", dashScene},
        {"the ends of every range", extremes},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string text = row.r.Serialize();
        std::string error;
        const auto back = ReplayFile::Parse(text, "r.replay", error);
        ASSERT_TRUE(back) << error << "\n" << text;
        // An empty string means no difference. The NaN rows cannot pass on a plain float ==, as
        // NaN never equals itself.
        EXPECT_EQ(replayDifference(row.r, *back), "") << text;
    }
}

TEST(ReplayFileFormat, NumbersThatDoNotFitAreRefusedWithTheirLine) {
    struct Row {
        const char* line;
        const char* says;
    };
    // Most sit just past a limit: 2147483648 is one above the largest int, and 4294967296 is 2^32,
    // which cut to 32 bits would pass as button 0.
    const Row rows[] = {
        {"seed -1", "'seed' needs a whole number"},
        {"seed 99999999999999999999999", "'seed' needs a whole number"},
        {"pref int 99999999999 Big", "an int that fits"},
        {"pref int -2147483649 Small", "an int that fits"},
        {"event 1 down 1 2 4294967296", "needs its button"},
        {"event 1 touchbegan 2147483648 1 2", "FINGER X Y"},
        {"end 5 99999999999", "the exit code"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        std::string error;
        const auto read = ReplayFile::Parse(std::string("hunting-ground replay 1\n") + r.line + "\nend 9 0\n",
                                            "r.replay", error);
        EXPECT_FALSE(read);
        EXPECT_EQ(error.rfind("r.replay:2: ", 0), 0u) << error;
        EXPECT_NE(error.find(r.says), std::string::npos) << error;
    }
}

} // namespace
} // namespace hg::test
