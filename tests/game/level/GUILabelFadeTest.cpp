#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GuiSystem.h"
#include "game/level/GUILabelFade.h"

#include <optional>
#include <vector>

namespace hg::test {
namespace {

using engine::GUI;
using game::GUILabelFade;

constexpr glm::vec4 kTint{0.5f, 0.6f, 0.7f, 1.0f};

// Renders the label once per GUI pass under a tint, and keeps what each pass drew and the colour left after.
class FadeProbe final : public engine::Component {
public:
    std::optional<GUILabelFade> label;
    std::vector<std::optional<glm::vec4>> drawnColours;
    std::vector<glm::vec4> colourAfter;

    void OnGUI() override {
        if (!label) {
            return;
        }
        GUI::setColor(kTint);
        label->Render(GUI::color());
        colourAfter.push_back(GUI::color());
        const auto& cmds = world().service<engine::GuiSystem>().Commands();
        drawnColours.push_back(cmds.empty() ? std::nullopt : std::optional(cmds.back().color));
    }
};

class LabelFade : public ::testing::Test {
protected:
    // A quarter second per frame, so the fade's steps are exact.
    TestWorld world{0.25};
    FadeProbe& probe = world.CreateGameObject("Probe").AddComponent<FadeProbe>();

    void start(float duration, bool fadeIn) {
        // The GUI pass is there from the next frame on.
        world.service<engine::GuiSystem>();
        world.step(1);
        auto skin = std::make_shared<engine::GUISkin>();
        skin->AddStyle(engine::GUIStyle("stageText"));
        probe.label.emplace(duration, "Wave 3", engine::Rect{10, 20, 30, 40}, skin, fadeIn);
    }
    std::vector<float> Alphas(int frames) {
        world.step(frames);
        std::vector<float> out;
        for (const auto& c : probe.drawnColours) {
            out.push_back(c ? c->a : -1.0f);
        }
        return out;
    }
};

struct FadeCase {
    const char* name;
    float duration;
    bool fadeIn;
    std::vector<float> alphas; // one per GUI pass, a quarter second apart
};

const FadeCase kFades[] = {
    // In over the duration, out over the same again, then drawn fully transparent for good.
    {"FadesInThenOut", 1.0f, true, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f}},
    {"FadeOutOnly", 1.0f, false, {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
    // Past zero in one step: full at once, then gone, without a division by the zero duration.
    {"ZeroDuration", 0.0f, true, {1.0f, 0.0f, 0.0f}},
    {"LongerThanAFrame", 0.5f, true, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}},
};

class LabelFadeCurve : public LabelFade, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(LabelFadeCurve, AlphaFollowsTheFade) {
    const FadeCase& c = GetParam();
    start(c.duration, c.fadeIn);
    const std::vector<float> got = Alphas(static_cast<int>(c.alphas.size()));
    ASSERT_EQ(got.size(), c.alphas.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], c.alphas[i], 1e-5f) << "pass " << i;
    }
    // The tint's colour is kept and the GUI colour is the tint again after every pass.
    EXPECT_EQ(glm::vec3(*probe.drawnColours.front()), glm::vec3(kTint));
    for (const glm::vec4& after : probe.colourAfter) {
        EXPECT_EQ(after, kTint);
    }
    EXPECT_FALSE(probe.label->FadingIn());
}

INSTANTIATE_TEST_SUITE_P(Curves, LabelFadeCurve, ::testing::ValuesIn(kFades),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelFade, ACompletedLabelStopsItsClockAndShowsOnlyWhileStillFadingIn) {
    start(1.0f, true);
    Alphas(2);
    probe.label->hasCompleted = true;
    const auto during = Alphas(2);
    // Drawn as it stands, in the GUI colour in force, and no further on its way.
    EXPECT_FLOAT_EQ(during[2], 1.0f);
    EXPECT_FLOAT_EQ(during[3], 1.0f);
    probe.label->hasCompleted = false;
    EXPECT_FLOAT_EQ(Alphas(1).back(), 0.75f) << "the clock resumes where it stopped";

    start(0.25f, true);
    probe.drawnColours.clear();
    Alphas(2); // in, then out: no longer fading in
    probe.label->hasCompleted = true;
    EXPECT_FLOAT_EQ(Alphas(1).back(), -1.0f) << "nothing is drawn";
}

TEST_F(LabelFade, DrawsItsTextInItsRectangleWithTheStageTextStyle) {
    start(1.0f, true);
    world.step(1);
    const auto& cmd = world.service<engine::GuiSystem>().Commands().back();
    EXPECT_EQ(cmd.kind, engine::GuiDrawCommand::Kind::Label);
    EXPECT_EQ(cmd.text, "Wave 3");
    EXPECT_EQ(cmd.styleName, "stageText");
    EXPECT_EQ(cmd.rect, (engine::Rect{10, 20, 30, 40}));
}

} // namespace
} // namespace hg::test
