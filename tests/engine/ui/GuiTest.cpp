/*
 * Drives the immediate-mode GUI through whole frames and checks what each pass returns, records
 * and logs. A probe component runs a test's lambda inside OnGUI, scripted pointer events are
 * queued by frame delay, and world.step plays them. Results are read afterwards from the lambda's
 * captures, from the GuiSystem's command list and from the world's log. Events must be queued
 * before the step that is to play them.
 */
#include "support/TestWorld.h"

#include "engine/core/Component.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GuiSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace hg::engine;

class GuiProbe final : public Component {
public:
    std::function<void()> onGui;
    std::function<void()> onUpdate;
    void OnGUI() override {
        if (onGui) {
            onGui();
        }
    }
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
};

// The world is declared first because the input and probe references are initialised from it, in
// order of declaration. The constructor's step runs one frame while the probe has no callbacks, so
// a test's own GUI calls are the first ones made in its world.
struct GuiFixture : testing::Test {
    hg::test::TestWorld world;
    InputSystem& input = world.service<InputSystem>();
    GuiProbe& probe = world.CreateGameObject("menu").AddComponent<GuiProbe>();
    const Rect play{100, 50, 200, 100}; // top left origin: near the top of the screen

    GuiFixture() {
        world.MakeCurrent();
        world.step(1);
    }
    // A point of the GUI's space as the pointer reports it.
    static glm::vec2 At(float x, float y) { return GuiSystem::GuiToScreen({x, y}); }
    GuiSystem& Gui() { return world.service<GuiSystem>(); }
};

// An event queued with delay n is played in frame f + 1 + n, so the release with delay 3 lands in
// f + 4. The button spans 100..300 by 50..150: (400, 60) is off it and (290, 140) is on it again,
// and leaving in between does not cancel the click. Storing frame numbers would also show a click
// reported twice.
TEST_F(GuiFixture, ButtonIsTrueOnlyInThePassInWhichTheClickLands) {
    std::vector<long> trueIn;
    probe.onGui = [&] {
        if (GUI::Button(play, "")) {
            trueIn.push_back(world.time().frameCount);
        }
    };
    const long f = world.time().frameCount;
    input.script().PointerDown(At(150, 60));       // frame f+1
    input.script().PointerMove(At(400, 60), 1);    // slides off...
    input.script().PointerMove(At(290, 140), 2);   // ...and back
    input.script().PointerUp(At(290, 140), 0, 3);  // released at f+4
    input.script().PointerDown(At(120, 70), 0, 5); // press and release within one frame, f+6
    input.script().PointerUp(At(120, 70), 0, 5);
    world.step(8);
    EXPECT_EQ(trueIn, (std::vector<long>{f + 4, f + 6}));
}

struct MissCase {
    const char* name;
    glm::vec2 down, up;
};
// GoogleTest finds this overload by argument lookup and prints the name for a failing case instead
// of its raw bytes.
void PrintTo(const MissCase& c, std::ostream* os) {
    *os << c.name;
}
class GuiButtonMiss : public GuiFixture, public testing::WithParamInterface<MissCase> {};

TEST_P(GuiButtonMiss, HalfAClickInsideIsNoClick) {
    int clicks = 0;
    probe.onGui = [&] { clicks += GUI::Button(play, "") ? 1 : 0; };
    input.script().PointerDown(At(GetParam().down.x, GetParam().down.y));
    input.script().PointerUp(At(GetParam().up.x, GetParam().up.y), 0, 1);
    world.step(3);
    EXPECT_EQ(clicks, 0);
}

// The outside points miss on one axis each: x = 500 is right of the edge at 300, and y = 600 is
// below the edge at 150. The mirrored y is 720 - 60 = 660 on a screen 720 high.
INSTANTIATE_TEST_SUITE_P(Cases, GuiButtonMiss,
                         testing::Values(MissCase{"pressed inside, released outside", {150, 60}, {500, 60}},
                                         MissCase{"pressed outside, released inside", {150, 600}, {150, 60}},
                                         // y flipped the wrong way would land here
                                         MissCase{"mirror image", {150, 660}, {150, 660}}));

// All three buttons share one rectangle, so only order and the enabled flag decide. The disabled
// one comes first and must neither take the click nor keep it from the next.
TEST_F(GuiFixture, OverlappingButtonsGiveTheClickToTheFirstDrawnAndDisabledOnesNone) {
    int first = 0, second = 0, disabled = 0;
    probe.onGui = [&] {
        GUI::SetEnabled(false);
        disabled += GUI::Button(play, "") ? 1 : 0;
        GUI::SetEnabled(true);
        first += GUI::Button(play, "") ? 1 : 0;
        second += GUI::Button(play, "") ? 1 : 0;
    };
    input.script().click(At(150, 60));
    world.step(3);
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // Three passes have run, yet there are three commands and not nine: the list holds the latest
    // pass alone. A disabled button is still recorded, with its flag cleared.
    ASSERT_EQ(Gui().Commands().size(), 3u);
    EXPECT_FALSE(Gui().Commands()[0].enabled);
}

TEST_F(GuiFixture, PassRecordsStylesTexturesAndTheColourInForceAndResetsTheColourEachPass) {
    auto skin = std::make_shared<GUISkin>();
    skin->name = "menu";
    auto& resume = skin->AddStyle(GUIStyle("btnResume"));
    resume.normal.background = std::make_shared<Texture>("resume", 4, 4);
    resume.active.background = std::make_shared<Texture>("resume pressed", 4, 4);
    skin->AddStyle(GUIStyle("stageText")).fontSize = 40;
    auto box = std::make_shared<Texture>("paused box", 8, 8);
    std::vector<glm::vec4> colourAtStart;
    probe.onGui = [&] {
        colourAtStart.push_back(GUI::color());
        GUI::DrawTexture({0, 0, 1280, 720}, box);
        // The skin is not in force yet, so this button is handed its style directly. It also comes
        // before setColor, which is why its alpha is 1 while the label after it gets 0.5.
        GUI::Button({10, 10, 50, 50}, "", skin->GetStyle("btnResume"));
        GUI::setColor({1, 1, 1, 0.5f});
        GUI::SetSkin(skin);
        GUI::Label({0, 0, 100, 30}, "Wave 1", "stageText");
        GUI::Button({10, 10, 50, 50}, "", "btnMissing");
        GUI::DrawTexture({0, 0, 1, 1}, nullptr);
    };
    input.script().PointerDown(At(20, 20));
    world.step(2);

    const auto& cmds = Gui().Commands();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].kind, GuiDrawCommand::Kind::Texture);
    EXPECT_EQ(cmds[0].texture, box);
    EXPECT_EQ(cmds[1].styleName, "btnResume");
    EXPECT_EQ(cmds[1].state, GuiDrawCommand::State::Active); // held down on it
    EXPECT_EQ(cmds[1].texture->name, "resume pressed");
    EXPECT_EQ(cmds[1].color.a, 1.0f);
    EXPECT_EQ(cmds[2].text, "Wave 1");
    EXPECT_EQ(cmds[2].fontSize, 40);
    EXPECT_EQ(cmds[2].textColor.a, 0.5f);
    EXPECT_EQ(cmds[3].styleName, "none");
    EXPECT_EQ(colourAtStart, (std::vector<glm::vec4>{glm::vec4(1), glm::vec4(1)}));
    // Two passes ran the same faulty calls, but each message is counted once, so a mistake made in
    // every pass does not fill the log.
    EXPECT_EQ(world.log().Count("GUI: the skin 'menu' has no style 'btnMissing'"), 1);
    EXPECT_EQ(world.log().Count("GUI: DrawTexture was given no texture; nothing drawn"), 1);
}

TEST_F(GuiFixture, ASkinSetBeforeTheVeryFirstControlHoldsForThatPass) {
    // The GUI comes into being with the first call of all, here the skin: the pass must not drop it.
    auto skin = std::make_shared<GUISkin>();
    skin->name = "title";
    skin->AddStyle(GUIStyle("stageText")).fontSize = 40;
    probe.onGui = [&] {
        GUI::SetSkin(skin);
        GUI::Label({0, 0, 100, 30}, "Wave 1", "stageText");
        GUI::Label({0, 40, 100, 30}, "Kills", "stageText");
    };
    world.step(1);
    ASSERT_EQ(Gui().Commands().size(), 2u);
    EXPECT_EQ(Gui().Commands()[0].fontSize, 40);
    EXPECT_EQ(Gui().Commands()[1].fontSize, 40);
    EXPECT_FALSE(world.log().contains("has no style"));
}

TEST_F(GuiFixture, ControlsOutsideTheGuiPassAreIgnored) {
    probe.onGui = [] { GUI::Label({0, 0, 10, 10}, "in the pass"); };
    bool clickedInUpdate = false;
    // The button covers the whole screen, so a click at any point would hit it; its position
    // cannot be why it stays false. The |= keeps a true from any of the three frames.
    probe.onUpdate = [&] { clickedInUpdate |= GUI::Button({0, 0, 1280, 720}, "late"); };
    input.script().click(At(5, 5));
    world.step(3);
    EXPECT_FALSE(clickedInUpdate);
    ASSERT_EQ(Gui().Commands().size(), 1u);
    EXPECT_EQ(Gui().Commands()[0].text, "in the pass");
    EXPECT_TRUE(world.log().contains("GUI: controls can only be drawn in OnGUI; the call was ignored"));
}

} // namespace
