#include "content/classic/ClassicLevelArt.h"

#include "engine/render/Font.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace hg::content {

using engine::TextureRef;
using glm::vec2;
using glm::vec4;

namespace {

// Button images, square, and the dialogs' backgrounds, stretched over the screen's 16:9.
constexpr int kButtonSize = 128;
constexpr int kBoxWidth = 640;
constexpr int kBoxHeight = 360;
// Samples per pixel side for smooth edges: the small buttons need more than the large boxes.
constexpr int kButtonSamples = 4;
constexpr int kBoxSamples = 3;

// Paints a picture from the colour at each point, `at(p)` with (0, 0) its top left and (1, 1) its bottom
// right. Pixels that differ from a neighbour (the edges) are averaged over `samples` x `samples` points;
// the flat rest takes its middle point.
template <class Painter>
TextureRef paint(const std::string& name, int width, int height, int samples, const Painter& at) {
    auto point = [width, height](float x, float y) {
        return vec2(x / static_cast<float>(width), y / static_cast<float>(height));
    };
    std::vector<vec4> middle(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            middle[static_cast<std::size_t>(y * width + x)] =
                at(point(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        }
    }
    auto differs = [&](int x, int y, const vec4& c) {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return false;
        }
        const vec4 d = glm::abs(middle[static_cast<std::size_t>(y * width + x)] - c);
        return std::max({d.r, d.g, d.b, d.a}) > 0.02f;
    };
    auto t = std::make_shared<engine::Texture>(name, width, height);
    const float n = static_cast<float>(samples);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            vec4 c = middle[static_cast<std::size_t>(y * width + x)];
            if (differs(x - 1, y, c) || differs(x + 1, y, c) || differs(x, y - 1, c) ||
                differs(x, y + 1, c)) {
                vec4 sum(0.0f);
                for (int sy = 0; sy < samples; ++sy) {
                    for (int sx = 0; sx < samples; ++sx) {
                        const vec4 s = at(point(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / n,
                                                static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / n));
                        // Colours weighted by coverage, so that edges fade instead of darkening.
                        sum += vec4(glm::vec3(s) * s.a, s.a);
                    }
                }
                sum /= n * n;
                c = sum.a > 0.0f ? vec4(glm::vec3(sum) / sum.a, sum.a) : vec4(0.0f);
            }
            // Rows are stored from the bottom up.
            const auto i = static_cast<std::size_t>(((height - 1 - y) * width + x) * 4);
            for (int k = 0; k < 4; ++k) {
                t->pixels[i + static_cast<std::size_t>(k)] =
                    static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            }
        }
    }
    return t;
}

vec4 over(const vec4& top, const vec4& under) {
    const float a = top.a + under.a * (1.0f - top.a);
    if (a <= 0.0f) {
        return vec4(0.0f);
    }
    return vec4((glm::vec3(top) * top.a + glm::vec3(under) * under.a * (1.0f - top.a)) / a, a);
}

bool inTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    auto side = [](vec2 p1, vec2 p2, vec2 p3) {
        return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
    };
    const float d1 = side(p, a, b);
    const float d2 = side(p, b, c);
    const float d3 = side(p, c, a);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

bool inBox(vec2 p, float x0, float y0, float x1, float y1) {
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

// Degrees from the centre, 0 to the right, counter-clockwise on screen.
float bearing(vec2 d) {
    return std::atan2(-d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
}

// ---- the icons, white on the buttons ----

enum class Glyph { Play, Menu, SoundOn, SoundOff, Retry, Pause };

bool speaker(vec2 p) {
    if (inBox(p, 0.29f, 0.42f, 0.39f, 0.58f)) {
        return true;
    }
    // The cone widens to the right.
    if (p.x >= 0.38f && p.x <= 0.52f) {
        const float half = 0.08f + (p.x - 0.38f) / 0.14f * 0.13f;
        return std::abs(p.y - 0.5f) <= half;
    }
    return false;
}

bool glyph(Glyph g, vec2 p) {
    const vec2 d = p - vec2(0.5f);
    switch (g) {
    case Glyph::Play:
        return inTriangle(p, {0.4f, 0.3f}, {0.4f, 0.7f}, {0.73f, 0.5f});
    case Glyph::Menu:
        return std::abs(d.x) <= 0.2f && (std::abs(d.y + 0.14f) <= 0.035f || std::abs(d.y) <= 0.035f ||
                                         std::abs(d.y - 0.14f) <= 0.035f);
    case Glyph::Pause:
        return inBox(p, 0.35f, 0.3f, 0.45f, 0.7f) || inBox(p, 0.55f, 0.3f, 0.65f, 0.7f);
    case Glyph::SoundOn: {
        if (speaker(p)) {
            return true;
        }
        const vec2 c = p - vec2(0.5f, 0.5f);
        const float r = glm::length(c);
        const bool ahead = std::abs(bearing(c)) <= 50.0f;
        return ahead && ((r >= 0.1f && r <= 0.14f) || (r >= 0.19f && r <= 0.23f));
    }
    case Glyph::SoundOff: {
        if (speaker(p)) {
            return true;
        }
        const vec2 c = p - vec2(0.66f, 0.5f);
        return std::abs(c.x) <= 0.09f && std::abs(c.y) <= 0.09f &&
               (std::abs(c.x - c.y) <= 0.03f || std::abs(c.x + c.y) <= 0.03f);
    }
    case Glyph::Retry: {
        const float r = glm::length(d);
        const float a = bearing(d);
        // A ring open at the upper right, its end carrying the arrow's head.
        const bool ring = r >= 0.15f && r <= 0.22f && !(a > 10.0f && a < 70.0f);
        const bool head = inTriangle(p, {0.6f, 0.2f}, {0.78f, 0.36f}, {0.56f, 0.41f});
        return ring || head;
    }
    }
    return false;
}

TextureRef buttonImage(const std::string& name, Glyph g, const vec4& colour) {
    return paint(name, kButtonSize, kButtonSize, kButtonSamples, [g, colour](vec2 p) {
        const float r = glm::length(p - vec2(0.5f));
        if (r > 0.49f) {
            return vec4(0.0f);
        }
        if (r > 0.44f) {
            return vec4(0.95f, 0.93f, 0.85f, 0.95f);
        }
        // Lit from above.
        const float shade = 1.15f - 0.45f * p.y;
        vec4 c(glm::vec3(colour) * shade, 0.96f);
        if (glyph(g, p)) {
            c = over(vec4(1.0f, 1.0f, 1.0f, 0.97f), c);
        }
        return c;
    });
}

// ---- the dialogs' titles, in a blocky capital alphabet ----

using Rows = std::array<std::string_view, 7>;

const Rows* letter(char ch) {
    struct Letter {
        char ch;
        Rows rows;
    };
    static const Letter kLetters[] = {
        {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
        {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
        {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
        {'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"}},
        {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
        {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
        {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
        {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
        {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
        {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    };
    for (const Letter& l : kLetters) {
        if (l.ch == ch) {
            return &l.rows;
        }
    }
    return nullptr;
}

// Whether `p` (in box pixels) falls on the title, set in cells of `cell` pixels centred on `centre`.
bool onTitle(std::string_view title, vec2 p, vec2 centre, float cell) {
    const float width = (static_cast<float>(title.size()) * 6.0f - 1.0f) * cell;
    const float left = centre.x - width / 2.0f;
    const float top = centre.y - 3.5f * cell;
    const int col = static_cast<int>(std::floor((p.x - left) / cell));
    const int row = static_cast<int>(std::floor((p.y - top) / cell));
    if (p.x < left || p.y < top || row >= 7 || col >= static_cast<int>(title.size()) * 6) {
        return false;
    }
    const int index = col / 6;
    const int x = col % 6;
    const Rows* rows = letter(title[static_cast<std::size_t>(index)]);
    return rows && x < 5 && (*rows)[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)] == '#';
}

struct DialogLook {
    std::string_view name;
    std::string_view title;
    vec4 frame;
    vec4 titleColour;
};

const DialogLook& look(ClassicDialog d) {
    static const DialogLook kLooks[] = {
        {"PausedBox", "PAUSED", {0.2f, 0.45f, 0.7f, 1.0f}, {0.95f, 0.97f, 1.0f, 1.0f}},
        {"GameOverBox", "GAME OVER", {0.72f, 0.18f, 0.14f, 1.0f}, {1.0f, 0.85f, 0.8f, 1.0f}},
        {"LevelCompleteBox", "LEVEL COMPLETE", {0.85f, 0.62f, 0.15f, 1.0f}, {1.0f, 0.93f, 0.55f, 1.0f}},
    };
    return kLooks[static_cast<int>(d)];
}

// The panel around the buttons: centred on them across, from the title down past their lower edge.
constexpr float kPanelLeft = 0.075f;
constexpr float kPanelRight = 0.875f;
constexpr float kPanelTop = 0.17f;
constexpr float kPanelBottom = 0.84f;
constexpr float kPanelCorner = 0.035f;

// Signed distance in box pixels to the panel's rounded rectangle, negative inside.
float panelDistance(vec2 px) {
    const vec2 lo(kPanelLeft * kBoxWidth, kPanelTop * kBoxHeight);
    const vec2 hi(kPanelRight * kBoxWidth, kPanelBottom * kBoxHeight);
    const float corner = kPanelCorner * kBoxWidth;
    const vec2 centre = (lo + hi) * 0.5f;
    const vec2 half = (hi - lo) * 0.5f - vec2(corner);
    const vec2 q = glm::abs(px - centre) - half;
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

// The same picture lit up or down: every colour scaled, the transparency kept.
TextureRef relit(const TextureRef& from, const std::string& name, float light) {
    auto t = std::make_shared<engine::Texture>(*from);
    t->name = name;
    for (std::size_t i = 0; i < t->pixels.size(); i += 4) {
        for (std::size_t k = 0; k < 3; ++k) {
            t->pixels[i + k] = static_cast<std::uint8_t>(std::min(255.0f, t->pixels[i + k] * light + 0.5f));
        }
    }
    return t;
}

engine::GUIStyle buttonStyle(const std::string& name, Glyph g, const vec4& colour) {
    engine::GUIStyle s(name);
    s.normal.background = buttonImage(name, g, colour);
    s.hover.background = relit(s.normal.background, name + "Hover", 1.15f);
    s.active.background = relit(s.normal.background, name + "Pressed", 0.75f);
    return s;
}

} // namespace

static TextureRef paintDialogBox(ClassicDialog dialog) {
    const DialogLook& l = look(dialog);
    const vec2 titleAt(0.475f * kBoxWidth, 0.3f * kBoxHeight);
    constexpr float kCell = 5.0f;
    return paint(std::string(l.name), kBoxWidth, kBoxHeight, kBoxSamples, [&l, titleAt](vec2 p) {
        const vec2 px(p.x * kBoxWidth, p.y * kBoxHeight);
        // The level stays visible, darkened, around the panel.
        const vec4 dim(0.02f, 0.03f, 0.04f, 0.55f);
        const float d = panelDistance(px);
        if (d > 0.0f) {
            // A soft shadow below the panel.
            const float shadow = std::max(0.0f, 1.0f - panelDistance(px - vec2(0.0f, 6.0f)) / 14.0f);
            return over(vec4(0.0f, 0.0f, 0.0f, 0.35f * shadow), dim);
        }
        if (d > -5.0f) {
            return over(vec4(glm::vec3(l.frame) * (1.1f - 0.3f * p.y), 0.98f), dim);
        }
        vec4 c(glm::mix(glm::vec3(0.13f, 0.15f, 0.19f), glm::vec3(0.07f, 0.08f, 0.1f), p.y), 0.93f);
        // The title's band, tinted by the dialog's colour.
        if (p.y < 0.42f) {
            c = vec4(glm::mix(glm::vec3(c), glm::vec3(l.frame) * 0.55f, 0.55f), 0.95f);
        }
        if (onTitle(l.title, px - vec2(2.0f, -3.0f), titleAt, kCell)) {
            c = over(vec4(0.0f, 0.0f, 0.0f, 0.6f), c);
        }
        if (onTitle(l.title, px, titleAt, kCell)) {
            c = l.titleColour;
        }
        return c;
    });
}

TextureRef makeClassicDialogBox(ClassicDialog dialog) {
    // Made once per dialog and shared by every level built.
    static const std::array<TextureRef, 3> made = {paintDialogBox(ClassicDialog::Paused),
                                                   paintDialogBox(ClassicDialog::GameOver),
                                                   paintDialogBox(ClassicDialog::LevelComplete)};
    return made[static_cast<std::size_t>(dialog)];
}

engine::GUISkinRef makeClassicLevelSkin() {
    static const engine::GUISkinRef made = [] {
        auto skin = std::make_shared<engine::GUISkin>();
        skin->name = "ClassicLevel";
        skin->font = std::make_shared<engine::Font>("DejaVuSans-Bold", 28);
        // The kill counter comes first: the director draws it with the first custom style.
        engine::GUIStyle kills("killText");
        kills.font = std::make_shared<engine::Font>("DejaVuSans-Bold", 30);
        kills.normal.textColor = {1.0f, 0.95f, 0.8f, 1.0f};
        kills.alignment = engine::TextAnchor::UpperLeft;
        skin->addStyle(kills);

        engine::GUIStyle stage("stageText");
        stage.font = std::make_shared<engine::Font>("DejaVuSans-Bold", 46);
        stage.normal.textColor = {1.0f, 0.86f, 0.3f, 1.0f};
        stage.alignment = engine::TextAnchor::MiddleCenter;
        skin->addStyle(stage);

        skin->addStyle(buttonStyle("btnResume", Glyph::Play, {0.2f, 0.6f, 0.25f, 1.0f}));
        skin->addStyle(buttonStyle("btnMenu", Glyph::Menu, {0.2f, 0.42f, 0.7f, 1.0f}));
        skin->addStyle(buttonStyle("btnSoundOn", Glyph::SoundOn, {0.85f, 0.5f, 0.12f, 1.0f}));
        skin->addStyle(buttonStyle("btnSoundOff", Glyph::SoundOff, {0.45f, 0.45f, 0.48f, 1.0f}));
        skin->addStyle(buttonStyle("btnRetry", Glyph::Retry, {0.8f, 0.62f, 0.1f, 1.0f}));
        skin->addStyle(buttonStyle("btnPause", Glyph::Pause, {0.12f, 0.14f, 0.18f, 1.0f}));
        return skin;
    }();
    return made;
}

} // namespace hg::content
