#include "RenderRig.h"

#include "engine/core/Component.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/GlUiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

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
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
            n += pass(p.At(x, p.height - 1 - y)) ? 1 : 0;
        }
    }
    return n;
}

glm::vec3 meanIn(const Picture& p, Rect r) {
    glm::vec3 sum(0.0f);
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
            sum += p.At(x, p.height - 1 - y);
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
    const Picture p = Draw("ui-text");

    const Rect textRect = label.ScreenRect();
    const int ink = countIn(p, textRect, [](glm::vec3 c) { return luma(c) < 0.3f; });
    EXPECT_GT(ink, 1500) << "fourteen glyphs at 40 px";
    EXPECT_LT(ink, static_cast<int>(textRect.width * textRect.height * 0.6f)) << "glyphs, not a block";
    // Above and below the text the panel stays white.
    const Rect panelRect = panel.ScreenRect();
    EXPECT_EQ(countIn(p, {panelRect.x + 20, panelRect.y + 10, panelRect.width - 40, 40},
                      [](glm::vec3 c) { return luma(c) < 0.9f; }),
              0);
    // Rounded: the panel's very corner shows the black behind it, a little inside it is white.
    EXPECT_LT(luma(p.AtScreen({panelRect.x + 1, panelRect.y + 1, 0})), 0.2f);
    EXPECT_GT(luma(p.AtScreen({panelRect.x + 20, panelRect.y + 20, 0})), 0.9f);
}

TEST_F(UiRender, RadialFillShowsOnlyItsShareClockwiseFromTheTop) {
    auto& rt = element("Timer", *canvas, {640, 360}, {200, 200});
    auto& img = rt.gameObject().AddComponent<Image>();
    img.color = {0, 1, 0, 1};
    img.type = Image::Type::Filled;
    img.fillMethod = Image::FillMethod::Radial360;
    img.fillOrigin = 2; // top
    img.fillClockwise = true;
    img.SetFillAmount(0.25f);
    const Picture p = Draw("ui-radial");
    const Rect r = rt.ScreenRect();
    const glm::vec2 c = r.Center();
    EXPECT_GT(p.AtScreen({c.x + 40, c.y + 40, 0}).g, 0.9f) << "the quarter from the top to the right";
    EXPECT_LT(p.AtScreen({c.x - 40, c.y + 40, 0}).g, 0.1f);
    EXPECT_LT(p.AtScreen({c.x + 40, c.y - 40, 0}).g, 0.1f);
    EXPECT_LT(p.AtScreen({c.x - 40, c.y - 40, 0}).g, 0.1f);
}

// A lens: clear in the middle, a dark rim towards the edge, black outside, the edge smoothed over a texel
// and a half. `mark` puts one slightly lighter texel in a corner.
std::shared_ptr<Texture> lens(int size, bool mark = false) {
    auto t = std::make_shared<Texture>("Lens", size, size);
    const float c = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float r =
                std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / c;
            const float outside = std::clamp((r - (1.0f - 1.5f / c)) / (1.5f / c), 0.0f, 1.0f);
            const float rim = std::clamp((r - 0.8f) / 0.2f, 0.0f, 1.0f);
            const float a = outside + (1.0f - outside) * 0.6f * rim * rim;
            t->pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(255 * a));
        }
    }
    if (mark) {
        t->pixels[3] = 200;
    }
    return t;
}

TEST(UiRings, ARoundPictureIsFoundAsBandsAndAnyOtherIsNot) {
    const auto found = GlUiRenderer::FindRings(*lens(128));
    ASSERT_GE(found.radius.size(), 3u);
    EXPECT_LT(found.radius.size(), 16u) << "a band for every texel";
    EXPECT_TRUE(std::is_sorted(found.radius.begin(), found.radius.end()));
    EXPECT_NEAR(found.radius.front(), 0.8f, 0.02f) << "clear up to the rim";
    EXPECT_EQ(found.color.front().a, 0.0f);
    EXPECT_NEAR(found.radius.back(), 1.0f, 0.02f) << "black from the edge";
    EXPECT_EQ(found.color.back(), glm::vec4(0, 0, 0, 1));

    auto dotted = lens(128);
    dotted->pixels[(64 * 128 + 70) * 4 + 3] = 255; // a dot near the middle
    auto disc = std::make_shared<Texture>("Disc", 64, 64);
    std::fill(disc->pixels.begin(), disc->pixels.end(), std::uint8_t{255});
    auto wide = std::make_shared<Texture>("Wide", 128, 64);
    for (const auto& [name, picture] :
         {std::pair{"a mark in a corner", lens(128, true)}, std::pair{"a dot inside", dotted},
          std::pair{"opaque in the middle", disc}, std::pair{"not square", wide}}) {
        EXPECT_TRUE(GlUiRenderer::FindRings(*picture).radius.empty()) << name;
    }
}

// Drawn as bands the lens looks as it does from its texels: beside it the same lens with a mark, which is
// not round and so is drawn from its texture, differs only at the mark.
TEST_F(UiRender, ARoundPictureDrawnAsBandsMatchesItsTexels) {
    element("Backdrop", *canvas, {640, 360}, {1280, 720}).gameObject().AddComponent<Image>().color = {
        0.9f, 0.6f, 0.2f, 1};
    const glm::vec2 size{340, 340};
    const glm::vec2 a{330, 360}, b{950, 360};
    for (const auto& [name, centre, picture] :
         {std::tuple{"Round", a, lens(128)}, std::tuple{"Marked", b, lens(128, true)}}) {
        auto& rt = element(name, *canvas, centre, size);
        rt.gameObject().AddComponent<Image>().sprite = makeSprite(name, 128, 128, picture);
    }
    const Picture p = Draw("ui-rings");
    int worst = 0;
    double sum = 0;
    int n = 0;
    int atMark = 0;
    for (int y = 0; y < static_cast<int>(size.y); ++y) {
        for (int x = 0; x < static_cast<int>(size.x); ++x) {
            const glm::vec3 ca = p.AtScreen({a.x - size.x / 2 + x + 0.5f, a.y - size.y / 2 + y + 0.5f, 0});
            const glm::vec3 cb = p.AtScreen({b.x - size.x / 2 + x + 0.5f, b.y - size.y / 2 + y + 0.5f, 0});
            const int d = static_cast<int>(std::lround(
                255 * glm::max(glm::abs(ca - cb).r, glm::max(glm::abs(ca - cb).g, glm::abs(ca - cb).b))));
            // The mark is the first texel: the lower left corner, y up.
            if (x < 6 && y < 6) {
                atMark = std::max(atMark, d);
                continue;
            }
            worst = std::max(worst, d);
            sum += d;
            ++n;
        }
    }
    EXPECT_GT(atMark, 20) << "the marked lens was drawn from its texels";
    EXPECT_LE(worst, 32) << "on the smoothed edge, where the texels say least";
    EXPECT_LT(sum / n, 1.0) << "levels of 255 on average";
    EXPECT_NEAR(p.AtScreen({a.x, a.y, 0}).r, 0.9f, 0.01f) << "the backdrop through the middle";
    EXPECT_LT(luma(p.AtScreen({a.x - 168, a.y - 168, 0})), 0.01f) << "black in the corners";
    const Rect box{a.x - size.x / 2, a.y - size.y / 2, size.x, size.y};
    auto backdrop = [](glm::vec3 c) { return c.r > 0.8f; };
    for (const Rect& beside :
         {Rect{box.x, box.YMax(), box.width, 1}, Rect{box.x, box.y - 1, box.width, 1},
          Rect{box.x - 1, box.y, 1, box.height}, Rect{box.XMax(), box.y, 1, box.height}}) {
        EXPECT_EQ(countIn(p, beside, backdrop), static_cast<int>(beside.width * beside.height))
            << "nothing drawn past the picture's edges";
    }
}

TEST_F(UiRender, PressedButtonLooksPressed) {
    auto& rt = element("Fire", *canvas, {640, 360}, {240, 100});
    rt.gameObject().AddComponent<Image>().color = {0.2f, 0.7f, 0.3f, 1};
    rt.gameObject().AddComponent<Button>();
    const Rect r = rt.ScreenRect();
    const glm::vec3 up = meanIn(Draw("ui-button-up"), r);
    auto& input = world.service<InputSystem>();
    input.script().PointerDown(r.Center());
    world.step(1);
    ASSERT_TRUE(rt.gameObject().GetComponent<Button>()->IsPressed());
    const glm::vec3 down = meanIn(Draw("ui-button-down"), r);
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
    const Picture p = Draw("ui-gui");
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

// A scope's surround over a bright sky: opaque blinds down both sides, from just past the screen's edges to
// odd fractions of a pixel, over a panel, and a big framed picture (opaque border, clear middle) between
// them. Whatever the view's scale, every pixel is painted by the sky or by the UI (none keeps what the target
// held before), the blinds and the frame are black right to their edges and the sky shows right beside them.
struct ScopeSurround : UiRender, testing::WithParamInterface<float> {};

TEST_P(ScopeSurround, EveryPixelIsSkyOrSurround) {
    camera({0, 2, 0}, {-20, 0, 0});
    sky({0.2f, 0.4f, 0.95f, 1}, {0.7f, 0.85f, 1.0f, 1});
    renderer->SetViewScale(GetParam());
    auto solid = [](int size, int border) {
        auto t = std::make_shared<Texture>("Surround", size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const bool edge = x < border || y < border || x >= size - border || y >= size - border;
                const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
                t->pixels[i + 3] = edge ? 255 : 0;
            }
        }
        return t;
    };
    // Drawn first, under the left blind: painting the blind only where the view was drawn must not let
    // it show.
    element("Under", *canvas, {80, 360}, {100, 100}).gameObject().AddComponent<Image>().color = {1, 0, 0, 1};
    const Rect left{-3.0f, -20.0f, 283.4f, 760.0f}, right{1000.6f, -20.0f, 290.0f, 760.0f};
    const Rect frame{440.0f, 160.0f, 400.0f, 400.0f};
    for (const auto& [name, r, tex] :
         {std::tuple{"BlindLeft", left, solid(4, 2)}, std::tuple{"BlindRight", right, solid(4, 2)},
          std::tuple{"Frame", frame, solid(64, 8)}}) {
        auto& rt = element(name, *canvas, r.Center(), {r.width, r.height});
        rt.gameObject().AddComponent<Image>().sprite = makeSprite(name, tex->width, tex->height, tex);
    }
    glClearColor(1, 0, 1, 1); // a colour neither the sky nor the surround has
    glClear(GL_COLOR_BUFFER_BIT);
    const Picture p = Draw("ui-scope-surround");
    auto black = [](glm::vec3 c) { return c.r + c.g + c.b < 0.03f; };
    auto skyBlue = [](glm::vec3 c) { return c.b > 0.6f && c.b > c.r + 0.05f; };
    EXPECT_EQ(countIn(p, {0, 0, kWidth, kHeight},
                      [](glm::vec3 c) { return c.r > 0.9f && c.b > 0.9f && c.g < 0.1f; }),
              0)
        << "a pixel kept what the target held before";
    EXPECT_EQ(countIn(p, {0, 0, 280, kHeight}, black), 280 * kHeight);
    EXPECT_EQ(countIn(p, {1001, 0, 279, kHeight}, black), 279 * kHeight);
    EXPECT_EQ(countIn(p, {281, 0, 1, kHeight}, skyBlue), kHeight) << "the sky right beside the left blind";
    EXPECT_EQ(countIn(p, {1000, 0, 1, kHeight}, skyBlue), kHeight) << "and beside the right one";
    // The frame's border is an eighth of it, 50 pixels, its inner edge smoothed over a few.
    EXPECT_EQ(countIn(p, {440, 160, 400, 44}, black), 400 * 44);
    EXPECT_EQ(countIn(p, {440, 516, 400, 44}, black), 400 * 44);
    EXPECT_EQ(countIn(p, {440, 160, 44, 400}, black), 44 * 400);
    EXPECT_EQ(countIn(p, {796, 160, 44, 400}, black), 44 * 400);
    EXPECT_EQ(countIn(p, {496, 216, 288, 288}, skyBlue), 288 * 288) << "the sky through the frame";
}

INSTANTIATE_TEST_SUITE_P(ViewScales, ScopeSurround, testing::Values(1.0f, 0.75f, 0.5f));
