// The scenario format as it enters: what each line becomes, and the message with its line number for each
// mistake.
#include "app/Scenario.h"

#include <gtest/gtest.h>

namespace hg::test {
namespace {

using Kind = app::ScenarioStep::Kind;

// The text goes through one Parse call and the steps come back in file order, with comments and
// blank lines making no step. Steps share a few general fields (name, text, point, seconds,
// value), so each check picks the field its kind fills.
TEST(ScenarioParse, EveryStepKindReadsItsArguments) {
    const app::Scenario sc = app::Scenario::Parse(R"(# a comment line

wait 2.5
tap PauseButton
tap-at 640 360.5
key left shift   # the rest after a hash is a comment
aim STANDARD_WOLF1 within 4
fire
expect-text "You killed the wrong target" within 10
expect-scene Level1
expect-pref Stage2UnlockFlag 1 within 3
expect-pref Sensitivity 1.5
expect-log "say \"hi\"" within 2
expect-still WaveText for 3
)",
                                                  "s.txt");
    // The message is evaluated only when the check fails, so errors[0] is not touched on an empty
    // list.
    ASSERT_TRUE(sc.Ok()) << sc.errors[0];
    ASSERT_EQ(sc.steps.size(), 12u);
    EXPECT_EQ(sc.steps[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(sc.steps[0].seconds, 2.5);
    EXPECT_EQ(sc.steps[0].line, 3);
    EXPECT_EQ(sc.steps[1].name, "PauseButton");
    EXPECT_EQ(sc.steps[2].point, glm::vec2(640.0f, 360.5f));
    EXPECT_EQ(sc.steps[3].kind, Kind::Key);
    // A key name may hold a blank, so the name runs up to the hash, and the blanks before the hash
    // are dropped.
    EXPECT_EQ(sc.steps[3].name, "left shift");
    EXPECT_EQ(sc.steps[4].name, "STANDARD_WOLF1");
    EXPECT_DOUBLE_EQ(sc.steps[4].seconds, 4.0);
    EXPECT_EQ(sc.steps[5].kind, Kind::Fire);
    EXPECT_EQ(sc.steps[6].text, "You killed the wrong target");
    EXPECT_DOUBLE_EQ(sc.steps[6].seconds, 10.0);
    EXPECT_EQ(sc.steps[7].seconds, 0.0) << "no 'within': checked once";
    // The way the number is written decides the type: "1" is checked as an int pref, "1.5" as a
    // float. `value` is a double for both.
    EXPECT_TRUE(sc.steps[8].integer);
    EXPECT_EQ(sc.steps[8].value, 1.0);
    EXPECT_FALSE(sc.steps[9].integer);
    // The raw string hands the backslashes to the parser as they stand; it turns \" into a plain
    // quote and does not end the text there.
    EXPECT_EQ(sc.steps[10].text, "say \"hi\"");
    EXPECT_EQ(sc.steps[11].kind, Kind::ExpectStill);
    // The time after `for` lands in the same field as the one after `within`; the step's kind
    // tells which is meant.
    EXPECT_DOUBLE_EQ(sc.steps[11].seconds, 3.0);
}

// Here `point` holds whatever pair of numbers a step takes: pixels for drags and touches, but the
// MIN and MAX of the turn for `expect-turn`.
TEST(ScenarioParse, TheGestureAndViewStepsReadTheirArguments) {
    const app::Scenario sc = app::Scenario::Parse(R"(drag ZoomSlider 0 -200 0.5
touch-down 1 FireButton
touch-down 0 400 380.5
touch-move 0 80 -10 1.5
touch-up 1
mark-view
expect-turn 0 0.5
expect-fov 7 within 0.5
expect-frozen for 60
expect-hidden ScopeHUD for 8
)",
                                                  "g.txt");
    ASSERT_TRUE(sc.Ok()) << sc.errors[0];
    ASSERT_EQ(sc.steps.size(), 10u);
    EXPECT_EQ(sc.steps[0].kind, Kind::Drag);
    EXPECT_EQ(sc.steps[0].name, "ZoomSlider");
    EXPECT_EQ(sc.steps[0].point, glm::vec2(0.0f, -200.0f));
    EXPECT_DOUBLE_EQ(sc.steps[0].seconds, 0.5);
    EXPECT_EQ(sc.steps[1].finger, 1);
    EXPECT_EQ(sc.steps[1].name, "FireButton");
    // touch-down takes either a control or two coordinates. An empty name is what tells the second
    // form from the first, so a point must leave it empty.
    EXPECT_TRUE(sc.steps[2].name.empty()) << "a point, not a control";
    EXPECT_EQ(sc.steps[2].point, glm::vec2(400.0f, 380.5f));
    EXPECT_EQ(sc.steps[3].point, glm::vec2(80.0f, -10.0f));
    EXPECT_DOUBLE_EQ(sc.steps[3].seconds, 1.5);
    EXPECT_EQ(sc.steps[4].kind, Kind::TouchUp);
    EXPECT_EQ(sc.steps[5].kind, Kind::MarkView);
    EXPECT_EQ(sc.steps[6].point, glm::vec2(0.0f, 0.5f));
    // Two numbers on one line go to different fields: the 7 is the field of view in `value`, the
    // 0.5 after `within` is the time in `seconds`.
    EXPECT_DOUBLE_EQ(sc.steps[7].value, 7.0);
    EXPECT_DOUBLE_EQ(sc.steps[7].seconds, 0.5);
    EXPECT_DOUBLE_EQ(sc.steps[8].seconds, 60.0);
    EXPECT_EQ(sc.steps[9].name, "ScopeHUD");
}

TEST(ScenarioParse, MistakesAreReportedWithTheirLine) {
    struct Row {
        const char* line;
        const char* says;
    };
    // Many rows are well-formed numbers that still must be refused. 1e39 fits a double but not a
    // float, whose largest value is about 3.4e38; -2147483649 is one below the smallest int; and
    // nan is no usable time. A row that lacks an argument gets the usage text instead, and
    // `within` where `for` belongs is named as such.
    const Row rows[] = {
        {"jump 3", "unknown step 'jump'"},
        {"wait", "'wait' is written: wait SECONDS"},
        {"wait soon", "'wait' needs a number of seconds"},
        {"wait -1", "'wait' needs a number of seconds"},
        {"tap", "'tap' is written"},
        {"tap-at 10", "'tap-at' is written"},
        {"tap-at ten 10", "two numbers"},
        {"key hyperspace", "'hyperspace' is not a key name"},
        {"fire now", "'fire' is written: fire"},
        {"expect-text \"open", "a quoted text is not closed"},
        {"expect-text \"\"", "needs a text"},
        {"expect-text \"x\" within", "'expect-text' is written"},
        {"expect-text \"x\" before 3", "expected 'within SECONDS'"},
        {"expect-log \"x\" within nan", "expected 'within SECONDS'"},
        {"expect-pref Stage2UnlockFlag yes", "needs a number as the value"},
        {"expect-pref Stage2UnlockFlag 99999999999", "out of range for an int"},
        {"expect-pref Stage2UnlockFlag -2147483649", "out of range for an int"},
        {"expect-pref Sensitivity 1e39", "out of range for a float"},
        {"tap-at 1e39 10", "two numbers"},
        {"drag Look 1e39 0 1", "two numbers of screen pixels"},
        {"touch-move 0 0 -1e39 1", "two numbers of screen pixels"},
        {"expect-turn 0 1e39", "'expect-turn' needs"},
        {"expect-fov 1e39", "'expect-fov' needs"},
        {"expect-still WaveText", "'expect-still' is written"},
        {"expect-still WaveText within 2", "expected 'for SECONDS'"},
        {"drag ZoomSlider 0 200", "'drag' is written"},
        {"drag ZoomSlider up 200 1", "two numbers"},
        {"touch-down 10 FireButton", "a finger number 0..9"},
        {"touch-down one FireButton", "a finger number"},
        {"touch-move 1 5 5 -1", "a number of seconds"},
        {"touch-up", "'touch-up' is written"},
        {"expect-turn 5 1", "0 <= MIN <= MAX"},
        {"expect-fov wide", "a field of view in degrees"},
        {"expect-frozen 60", "'expect-frozen' is written"},
        {"expect-hidden ScopeHUD", "'expect-hidden' is written"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        const app::Scenario sc = app::Scenario::Parse(std::string("wait 1\n\n") + r.line + "\n", "f.txt");
        // Exactly one error: the good step adds none, and a bad line stops at its first mistake.
        ASSERT_EQ(sc.errors.size(), 1u);
        // rfind from position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(sc.errors[0].rfind("f.txt:3: ", 0), 0u) << sc.errors[0];
        EXPECT_NE(sc.errors[0].find(r.says), std::string::npos) << sc.errors[0];
    }
}

// The accepting side of the limits refused above: -2147483648 reads where -2147483649 did not, and
// 3.4e38 is still within a float. A double holds every 32-bit int exactly, so == is fine here.
TEST(ScenarioParse, ValuesAtTheEndsOfTheirRangeRead) {
    const app::Scenario sc = app::Scenario::Parse(
        "expect-pref A 2147483647\nexpect-pref B -2147483648\nexpect-pref C 3.4e38\n", "f.txt");
    ASSERT_TRUE(sc.Ok()) << sc.errors[0];
    EXPECT_EQ(sc.steps[0].value, 2147483647.0);
    EXPECT_EQ(sc.steps[1].value, -2147483648.0);
    EXPECT_FALSE(sc.steps[2].integer);
}

TEST(ScenarioParse, AllMistakesOfAFileAreReportedAtOnce) {
    const app::Scenario sc = app::Scenario::Parse("wait x\nfire\nnope\n", "f.txt");
    ASSERT_EQ(sc.errors.size(), 2u);
    EXPECT_EQ(sc.errors[0].rfind("f.txt:1:", 0), 0u);
    EXPECT_EQ(sc.errors[1].rfind("f.txt:3:", 0), 0u);
}

} // namespace
} // namespace hg::test
