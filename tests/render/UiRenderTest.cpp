#include "RenderRig.h"

#include "engine/core/Component.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>

namespace {

using namespace hg::engine;
using hg::test::Picture;
using hg::test::RenderRig;

float luma(glm::vec3 c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Pixels of a screen rectangle (y up) that pass a test.
int countIn(const Picture& p, Rect r, const std::function<bool(glm::vec3)>& pass) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            n += pass(p.at(x, p.height - 1 - y)) ? 1 : 0;
        }
    }
    return n;
}

glm::vec3 meanIn(const Picture& p, Rect r) {
    glm::vec3 sum(0.0f);
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            sum += p.at(x, p.height - 1 - y);
        }
    }
    return sum / (r.width * r.height);
}

class GuiProbe final : public Component {
public:
    std::function<void()> onGui;
    void OnGUI() override { onGui(); }
};

// One canvas over a black screen (no camera).
struct UiRender : RenderRig {
    Canvas* canvas = nullptr;
    void SetUp() override {
        RenderRig::SetUp();
        auto& g = world.CreateGameObject("Canvas");
        canvas = &g.AddComponent<Canvas>();
        g.AddComponent<RectTransform>();
    }
    RectTransform& element(const std::string& name, Component& parent, glm::vec2 centre, glm::vec2 size) {
        auto& g = world.CreateGameObject(name, &parent.transform());
        auto& rt = g.AddComponent<RectTransform>();
        rt.place({0, 0}, centre, size);
        return rt;
    }
};

TEST_F(UiRender, TextInkLiesInsideItsRectOnARoundedPanel) {
    auto& panel = element("Panel", *canvas, {640, 360}, {500, 200});
    panel.gameObject().AddComponent<Image>().color = {1, 1, 1, 1};
    auto& label = element("Title", panel, {250, 100}, {400, 60});
    auto& text = label.gameObject().AddComponent<Text>();
    text.text = "Hunting Ground";
    text.fontSize = 40;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = {0.05f, 0.05f, 0.05f, 1};
    const Picture p = draw("ui-text");

    const Rect textRect = label.screenRect();
    const int ink = countIn(p, textRect, [](glm::vec3 c) { return luma(c) < 0.3f; });
    EXPECT_GT(ink, 1500) << "fourteen glyphs at 40 px";
    EXPECT_LT(ink, static_cast<int>(textRect.width * textRect.height * 0.6f)) << "glyphs, not a block";
    // Above and below the text the panel stays white.
    const Rect panelRect = panel.screenRect();
    EXPECT_EQ(countIn(p, {panelRect.x + 20, panelRect.y + 10, panelRect.width - 40, 40},
                      [](glm::vec3 c) { return luma(c) < 0.9f; }),
              0);
    // Rounded: the panel's very corner shows the black behind it, a little inside it is white.
    EXPECT_LT(luma(p.atScreen({panelRect.x + 1, panelRect.y + 1, 0})), 0.2f);
    EXPECT_GT(luma(p.atScreen({panelRect.x + 20, panelRect.y + 20, 0})), 0.9f);
}

TEST_F(UiRender, RadialFillShowsOnlyItsShareClockwiseFromTheTop) {
    auto& rt = element("Timer", *canvas, {640, 360}, {200, 200});
    auto& img = rt.gameObject().AddComponent<Image>();
    img.color = {0, 1, 0, 1};
    img.type = Image::Type::Filled;
    img.fillMethod = Image::FillMethod::Radial360;
    img.fillOrigin = 2; // top
    img.fillClockwise = true;
    img.setFillAmount(0.25f);
    const Picture p = draw("ui-radial");
    const Rect r = rt.screenRect();
    const glm::vec2 c = r.center();
    EXPECT_GT(p.atScreen({c.x + 40, c.y + 40, 0}).g, 0.9f) << "the quarter from the top to the right";
    EXPECT_LT(p.atScreen({c.x - 40, c.y + 40, 0}).g, 0.1f);
    EXPECT_LT(p.atScreen({c.x + 40, c.y - 40, 0}).g, 0.1f);
    EXPECT_LT(p.atScreen({c.x - 40, c.y - 40, 0}).g, 0.1f);
}

TEST_F(UiRender, PressedButtonLooksPressed) {
    auto& rt = element("Fire", *canvas, {640, 360}, {240, 100});
    rt.gameObject().AddComponent<Image>().color = {0.2f, 0.7f, 0.3f, 1};
    rt.gameObject().AddComponent<Button>();
    const Rect r = rt.screenRect();
    const glm::vec3 up = meanIn(draw("ui-button-up"), r);
    auto& input = world.service<InputSystem>();
    input.script().pointerDown(r.center());
    world.step(1);
    ASSERT_TRUE(rt.gameObject().GetComponent<Button>()->isPressed());
    const glm::vec3 down = meanIn(draw("ui-button-down"), r);
    EXPECT_LT(down.g, up.g - 0.05f);
}

TEST_F(UiRender, ImmediateModeButtonAndLabelAreDrawnFromThePass) {
    const Rect button{540, 300, 200, 80}; // GUI space: top left, y down
    const Rect label{40, 40, 400, 40};
    auto& probe = world.CreateGameObject("Menu").AddComponent<GuiProbe>();
    probe.onGui = [&] {
        GUI::Box({500, 250, 280, 200}, "");
        GUI::Button(button, "Play");
        GUI::Label(label, "Stage 1 - Wave 3");
    };
    world.step(1);
    const Picture p = draw("ui-gui");
    const auto toScreen = [](Rect r) {
        return Rect{r.x, RenderRig::kHeight - r.y - r.height, r.width, r.height};
    };
    const int orange =
        countIn(p, toScreen(button), [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.35f && c.b < 0.35f; });
    EXPECT_GT(orange, static_cast<int>(button.width * button.height * 0.5f));
    const int white = countIn(p, toScreen(button), [](glm::vec3 c) { return luma(c) > 0.8f; });
    EXPECT_GT(white, 50) << "the button's caption";
    EXPECT_GT(countIn(p, toScreen(label), [](glm::vec3 c) { return luma(c) > 0.8f; }), 120);
}

} // namespace
