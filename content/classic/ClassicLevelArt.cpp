#include "content/classic/ClassicLevelArt.h"

#include "content/classic/ArtPainter.h"
#include "engine/render/Font.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace hg::content {

using engine::TextureRef;
using glm::vec2;
using glm::vec4;

namespace {

// Button images, square, and the dialogs' backgrounds, stretched over the screen's 16:9.
constexpr int kButtonSize = 128;
constexpr int kBoxWidth = 640;
constexpr int kBoxHeight = 360;

// ---- the icons, white on the buttons ----

enum class Glyph { Play, Menu, SoundOn, SoundOff, Retry, Pause };

constexpr vec4 kGlyphInk{1.0f, 1.0f, 1.0f, 0.97f};

// Points of the glyphs are laid out in shares of the button, (0, 0) its top left.
vec2 at(float x, float y) {
    return vec2(x, y) * static_cast<float>(kButtonSize);
}

float share(float s) {
    return s * static_cast<float>(kButtonSize);
}

// A box and a cone widening to the right.
void speaker(ArtPainter& p) {
    p.Polygon({at(0.29f, 0.42f), at(0.38f, 0.42f), at(0.52f, 0.29f), at(0.52f, 0.71f), at(0.38f, 0.58f),
               at(0.29f, 0.58f)},
              kGlyphInk);
}

void drawGlyph(ArtPainter& p, Glyph g) {
    switch (g) {
    case Glyph::Play:
        p.Polygon({at(0.4f, 0.3f), at(0.73f, 0.5f), at(0.4f, 0.7f)}, kGlyphInk);
        return;
    case Glyph::Menu:
        for (const float y : {0.36f, 0.5f, 0.64f}) {
            p.RoundRect(at(0.3f, y - 0.035f), at(0.4f, 0.07f), share(0.02f), kGlyphInk);
        }
        return;
    case Glyph::Pause:
        p.RoundRect(at(0.35f, 0.3f), at(0.1f, 0.4f), share(0.015f), kGlyphInk);
        p.RoundRect(at(0.55f, 0.3f), at(0.1f, 0.4f), share(0.015f), kGlyphInk);
        return;
    case Glyph::SoundOn:
        speaker(p);
        p.Arc(at(0.5f, 0.5f), share(0.12f), share(0.04f), -50.0f, 50.0f, kGlyphInk);
        p.Arc(at(0.5f, 0.5f), share(0.21f), share(0.04f), -50.0f, 50.0f, kGlyphInk);
        return;
    case Glyph::SoundOff:
        speaker(p);
        p.line(at(0.58f, 0.42f), at(0.74f, 0.58f), share(0.045f), kGlyphInk);
        p.line(at(0.58f, 0.58f), at(0.74f, 0.42f), share(0.045f), kGlyphInk);
        return;
    case Glyph::Retry:
        // A ring open at the upper right, its end carrying the arrow's head.
        p.Arc(at(0.5f, 0.5f), share(0.185f), share(0.07f), 70.0f, 370.0f, kGlyphInk);
        p.Polygon({at(0.6f, 0.2f), at(0.78f, 0.36f), at(0.56f, 0.41f)}, kGlyphInk);
        return;
    }
}

TextureRef buttonImage(const std::string& name, Glyph g, const vec4& colour) {
    ArtPainter p(name.c_str(), kButtonSize, kButtonSize);
    const vec2 centre = at(0.5f, 0.5f);
    p.Ring(centre, share(0.49f), share(0.055f), {0.95f, 0.93f, 0.85f, 0.95f});
    // Lit from above.
    const float inner = share(0.44f);
    p.RoundRect(centre - inner, vec2(2.0f * inner), inner, vec4(glm::vec3(colour) * 1.12f, 0.96f),
                vec4(glm::vec3(colour) * 0.73f, 0.96f));
    drawGlyph(p, g);
    return p.texture();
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
constexpr float kFrameWidth = 5.0f;
// Where the title's band ends, as a share of the box's height.
constexpr float kBandBottom = 0.42f;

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

static TextureRef paintTextStrip() {
    constexpr int w = 512, h = 96;
    ArtPainter p("TextStrip", w, h);
    p.RoundRect({0.0f, 0.0f}, {static_cast<float>(w), static_cast<float>(h)}, 30.0f,
                {0.04f, 0.05f, 0.07f, 0.85f});
    return p.texture();
}

static TextureRef paintDialogBox(ClassicDialog dialog) {
    const DialogLook& l = look(dialog);
    const vec2 size(kBoxWidth, kBoxHeight);
    ArtPainter p(std::string(l.name).c_str(), kBoxWidth, kBoxHeight);
    // The level stays visible, darkened, around the panel.
    p.RoundRect({0.0f, 0.0f}, size, 0.0f, {0.02f, 0.03f, 0.04f, 0.55f});

    const vec2 lo(kPanelLeft * kBoxWidth, kPanelTop * kBoxHeight);
    const vec2 hi(kPanelRight * kBoxWidth, kPanelBottom * kBoxHeight);
    const float corner = kPanelCorner * kBoxWidth;
    // A soft shadow below the panel: thin layers, each a little wider, darkest nearest the panel.
    for (int i = 7; i >= 1; --i) {
        const float grow = 2.0f * static_cast<float>(i);
        p.RoundRect(lo + vec2(-grow, 6.0f - grow), hi - lo + vec2(2.0f * grow), corner + grow,
                    {0.0f, 0.0f, 0.0f, 0.06f});
    }
    auto shade = [](const vec4& c, float y, float top, float slope) {
        return vec4(glm::vec3(c) * (top - slope * y / kBoxHeight), c.a);
    };
    const vec4 frame(glm::vec3(l.frame), 0.98f);
    p.RoundRect(lo, hi - lo, corner, shade(frame, lo.y, 1.1f, 0.3f), shade(frame, hi.y, 1.1f, 0.3f));

    const vec2 inLo = lo + kFrameWidth;
    const vec2 inHi = hi - kFrameWidth;
    auto inside = [](float y) {
        return vec4(glm::mix(glm::vec3(0.13f, 0.15f, 0.19f), glm::vec3(0.07f, 0.08f, 0.1f), y / kBoxHeight),
                    0.93f);
    };
    p.RoundRect(inLo, inHi - inLo, corner - kFrameWidth, inside(inLo.y), inside(inHi.y));
    // The title's plate, tinted by the dialog's colour.
    auto band = [&](float y) {
        return vec4(glm::mix(glm::vec3(inside(y)), glm::vec3(l.frame) * 0.55f, 0.55f), 0.95f);
    };
    const vec2 bandLo = inLo + 6.0f;
    const vec2 bandHi(inHi.x - 6.0f, kBandBottom * kBoxHeight);
    p.RoundRect(bandLo, bandHi - bandLo, corner - kFrameWidth - 4.0f, band(bandLo.y), band(bandHi.y));

    const vec2 titleAt(0.475f * kBoxWidth, 0.3f * kBoxHeight);
    const float maxWidth = bandHi.x - bandLo.x - 40.0f;
    p.TextFit(l.title, titleAt + vec2(2.0f, 3.0f), 46.0f, maxWidth, {0.0f, 0.0f, 0.0f, 0.6f});
    p.TextFit(l.title, titleAt, 46.0f, maxWidth, l.titleColour, 1.5f);
    return p.texture();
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
        skin->AddStyle(kills);

        engine::GUIStyle stage("stageText");
        stage.font = std::make_shared<engine::Font>("DejaVuSans-Bold", 46);
        stage.normal.textColor = {1.0f, 0.86f, 0.3f, 1.0f};
        stage.alignment = engine::TextAnchor::MiddleCenter;
        // A dark strip behind the wave texts, so they read on sand and snow alike.
        stage.normal.background = paintTextStrip();
        skin->AddStyle(stage);

        engine::GUIStyle note("gameOverNote");
        note.font = std::make_shared<engine::Font>("DejaVuSans-Bold", 30);
        note.normal.textColor = {0.95f, 0.93f, 0.88f, 1.0f};
        note.alignment = engine::TextAnchor::MiddleCenter;
        skin->AddStyle(note);

        skin->AddStyle(buttonStyle("btnResume", Glyph::Play, {0.2f, 0.6f, 0.25f, 1.0f}));
        skin->AddStyle(buttonStyle("btnMenu", Glyph::Menu, {0.2f, 0.42f, 0.7f, 1.0f}));
        skin->AddStyle(buttonStyle("btnSoundOn", Glyph::SoundOn, {0.85f, 0.5f, 0.12f, 1.0f}));
        skin->AddStyle(buttonStyle("btnSoundOff", Glyph::SoundOff, {0.45f, 0.45f, 0.48f, 1.0f}));
        skin->AddStyle(buttonStyle("btnRetry", Glyph::Retry, {0.8f, 0.62f, 0.1f, 1.0f}));
        skin->AddStyle(buttonStyle("btnPause", Glyph::Pause, {0.12f, 0.14f, 0.18f, 1.0f}));
        return skin;
    }();
    return made;
}

} // namespace hg::content
