/*
 * Paints the classic menus' pictures in code and hands them out as one ClassicArt. The first call
 * to classicArt runs paint, which calls a function per kind of picture; later calls return the
 * same result. Such a function makes an ArtPainter of a fixed size, lays its shapes from back to
 * front and returns the texture. Buttons share plate for the body and mid for where the icon or
 * caption goes, so those two must change together. Button pictures go into the skin under their
 * style names, while the landscape choices, panels, labels and guns are members of the result.
 */
#include "content/classic/ClassicArt.h"

#include "content/classic/ArtPainter.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace hg::content {

namespace {

using glm::vec2;
using glm::vec4;

// Palette: varnished wood, dark forest green, signal orange.
constexpr vec4 kWoodTop{0.78f, 0.52f, 0.26f, 1.0f};
constexpr vec4 kWoodBottom{0.50f, 0.30f, 0.12f, 1.0f};
constexpr vec4 kOrangeTop{1.0f, 0.66f, 0.20f, 1.0f};
constexpr vec4 kOrangeBottom{0.86f, 0.38f, 0.06f, 1.0f};
constexpr vec4 kGreenTop{0.36f, 0.62f, 0.26f, 1.0f};
constexpr vec4 kGreenBottom{0.16f, 0.38f, 0.12f, 1.0f};
constexpr vec4 kRedTop{0.86f, 0.30f, 0.22f, 1.0f};
constexpr vec4 kRedBottom{0.56f, 0.12f, 0.08f, 1.0f};
constexpr vec4 kGreyTop{0.56f, 0.56f, 0.56f, 1.0f};
constexpr vec4 kGreyBottom{0.32f, 0.32f, 0.32f, 1.0f};
// Panel colours stop just short of opaque, so a board can let a little of what is behind it
// through.
constexpr vec4 kPanelTop{0.10f, 0.14f, 0.10f, 0.94f};
constexpr vec4 kPanelBottom{0.05f, 0.08f, 0.05f, 0.97f};
constexpr vec4 kRim{0.95f, 0.80f, 0.45f, 1.0f};
constexpr vec4 kInk{1.0f, 0.98f, 0.92f, 1.0f};
constexpr vec4 kGold{1.0f, 0.84f, 0.35f, 1.0f};
// Translucent black; as it is blended, it must be drawn before the body it belongs to.
constexpr vec4 kShadow{0.0f, 0.0f, 0.0f, 0.35f};

// A raised plate: drop shadow, gradient body, rim, glossy top half. Returns the painter for its face.
ArtPainter plate(const char* name, int w, int h, vec4 top, vec4 bottom, float radiusShare = 0.22f) {
    ArtPainter p(name, w, h);
    // A share of the shorter side, so wide buttons keep the same corners: 256 by 96 gives 21. A
    // share of 0.5 asks for more than the body allows, and RoundRect cuts it back to a nearly
    // round plate.
    const float r = std::min(w, h) * radiusShare;
    // The margin m is 4 percent of the shorter side but at least 2 pixels: 3.84 for a height of
    // 96, 7.68 for 192.
    const float m = std::max(2.0f, std::min(w, h) * 0.04f);
    // The shadow ends at h - 0.6m and the body at h - 1.6m, so a strip m high shows below the
    // body.
    p.RoundRect({m, m * 1.8f}, {w - 2 * m, h - 2.4f * m}, r, kShadow);
    p.RoundRect({m, m}, {w - 2 * m, h - 2.6f * m}, r, top, bottom);
    p.RoundFrame({m, m}, {w - 2 * m, h - 2.6f * m}, r, std::max(2.0f, m * 0.7f), {0.2f, 0.1f, 0.03f, 0.7f});
    // The gloss goes on last, inset past the frame, and fades from 28 to 4 percent white over the
    // top 42 percent of the body.
    p.RoundRect({m * 2.2f, m * 1.9f}, {w - 4.4f * m, (h - 2.6f * m) * 0.42f}, r * 0.8f, {1, 1, 1, 0.28f},
                {1, 1, 1, 0.04f});
    return p;
}

// Middle of a plate's face.
vec2 mid(const ArtPainter& p) {
    // Set above half the height because the face stops short of the bottom, where the shadow
    // shows: 192 high gives 89.9, not 96. The 0.04 and 1.6 repeat numbers in plate, so change both
    // together.
    return {p.Width() * 0.5f, (p.height() - p.height() * 0.04f * 1.6f) * 0.5f};
}

// Sizes follow the height, and TextFit shrinks a caption wider than 80 percent of the button. At
// 256 by 96 the text starts at 40 pixels with a limit of 205.
engine::TextureRef captionButton(const char* name, const char* caption, int w, int h, vec4 top, vec4 bottom) {
    ArtPainter p = plate(name, w, h, top, bottom);
    p.TextFit(caption, mid(p), h * 0.42f, w * 0.8f, kInk, h * 0.035f);
    return p.texture();
}

// Icons drawn on a round plate, from a small set of shapes.
engine::TextureRef iconButton(const char* name, vec4 top, vec4 bottom,
                              const std::function<void(ArtPainter&, vec2, float)>& icon) {
    constexpr int kSize = 192;
    // Share 0.5 on a square gives the round plate.
    ArtPainter p = plate(name, kSize, kSize, top, bottom, 0.5f);
    // Icons get a centre and a unit s, here 57.6 pixels, and state their measures as shares of s,
    // so a new plate size needs no change in them.
    icon(p, mid(p), kSize * 0.3f);
    return p.texture();
}

// The same triangle twice: first a dark one 0.05 s to the right and down, about 3 pixels, then the
// light one over it, leaving a thin shadow.
void playIcon(ArtPainter& p, vec2 c, float s) {
    p.Polygon({{c.x - s * 0.55f, c.y - s * 0.8f}, {c.x + s * 0.85f, c.y}, {c.x - s * 0.55f, c.y + s * 0.8f}},
              {0, 0, 0, 0.3f});
    p.Polygon({{c.x - s * 0.6f, c.y - s * 0.85f},
               {c.x + s * 0.8f, c.y - s * 0.05f},
               {c.x - s * 0.6f, c.y + s * 0.75f}},
              kInk);
}

void speaker(ArtPainter& p, vec2 c, float s) {
    // Shifted left to leave the right side free for the waves or the cross. The box and the cone
    // overlap by 0.05 s, so no seam shows between them.
    const float x = c.x - s * 0.35f;
    p.RoundRect({x - s * 0.6f, c.y - s * 0.3f}, {s * 0.45f, s * 0.6f}, s * 0.08f, kInk);
    p.Polygon({{x - s * 0.2f, c.y - s * 0.3f},
               {x + s * 0.3f, c.y - s * 0.75f},
               {x + s * 0.3f, c.y + s * 0.75f},
               {x - s * 0.2f, c.y + s * 0.3f}},
              kInk);
}

void soundOnIcon(ArtPainter& p, vec2 c, float s) {
    speaker(p, c, s);
    for (int i = 1; i <= 2; ++i) {
        // The two waves have radii 0.65 s and 0.95 s.
        const float r = s * (0.35f + 0.3f * i);
        // A quarter arc to the right of the speaker.
        for (int k = -6; k <= 6; ++k) {
            // Twelve short strokes of 0.1 radian run from -0.6 to 0.6, about 34 degrees either
            // side of level. Their round ends overlap at the joints, which can't be seen because
            // kInk is opaque.
            const float a0 = k * 0.1f, a1 = (k + 1) * 0.1f;
            if (k == 6) {
                break;
            }
            p.line({c.x + std::cos(a0) * r - s * 0.05f, c.y + std::sin(a0) * r},
                   {c.x + std::cos(a1) * r - s * 0.05f, c.y + std::sin(a1) * r}, s * 0.14f, kInk);
        }
    }
}

void soundOffIcon(ArtPainter& p, vec2 c, float s) {
    speaker(p, c, s);
    // The cone ends at c.x - 0.05 s and the cross starts near c.x + 0.17 s, counting its stroke,
    // so the two stay apart.
    const vec2 x{c.x + s * 0.55f, c.y};
    p.line({x.x - s * 0.3f, x.y - s * 0.3f}, {x.x + s * 0.3f, x.y + s * 0.3f}, s * 0.16f, kInk);
    p.line({x.x - s * 0.3f, x.y + s * 0.3f}, {x.x + s * 0.3f, x.y - s * 0.3f}, s * 0.16f, kInk);
}

void moreIcon(ArtPainter& p, vec2 c, float s) {
    for (int i = 0; i < 4; ++i) {
        // Even i is the left column, and i below 2 the upper row, so 2 is lower left. Centres 0.76
        // s apart with squares 0.6 s wide leave gaps of 0.16 s.
        const float dx = (i % 2 == 0 ? -1.0f : 1.0f) * s * 0.38f;
        const float dy = (i < 2 ? -1.0f : 1.0f) * s * 0.38f;
        p.RoundRect({c.x + dx - s * 0.3f, c.y + dy - s * 0.3f}, {s * 0.6f, s * 0.6f}, s * 0.14f, kInk);
    }
}

// Handle, basket and wheels. The basket narrows from 1.6 s to 1.1 s, and the wheels' centres stay
// within its lower corners.
void cartIcon(ArtPainter& p, vec2 c, float s) {
    p.line({c.x - s * 0.95f, c.y - s * 0.6f}, {c.x - s * 0.65f, c.y - s * 0.6f}, s * 0.14f, kInk);
    p.Polygon({{c.x - s * 0.7f, c.y - s * 0.45f},
               {c.x + s * 0.9f, c.y - s * 0.45f},
               {c.x + s * 0.65f, c.y + s * 0.3f},
               {c.x - s * 0.45f, c.y + s * 0.3f}},
              kInk);
    p.Disc({c.x - s * 0.3f, c.y + s * 0.62f}, s * 0.16f, kInk);
    p.Disc({c.x + s * 0.5f, c.y + s * 0.62f}, s * 0.16f, kInk);
}

void helpIcon(ArtPainter& p, vec2 c, float s) {
    // This icon is a glyph, so without the font the plate stays empty.
    p.text("?", c, s * 2.0f, kInk, s * 0.08f);
}

// A triangle pointing left (dir -1) or right (dir 1).
void arrow(ArtPainter& p, vec2 c, float s, float dir) {
    // The sign of dir mirrors the triangle round c: with s 44 and dir -1 the tip is 22 pixels to
    // the left and the back 17.6 to the right.
    p.Polygon({{c.x + dir * s * 0.5f, c.y},
               {c.x - dir * s * 0.4f, c.y - s * 0.75f},
               {c.x - dir * s * 0.4f, c.y + s * 0.75f}},
              kInk);
}

engine::TextureRef arrowButton(const char* name, float dir) {
    // Tall and narrow, as the menus lay the arrows out.
    ArtPainter p = plate(name, 96, 128, kOrangeTop, kOrangeBottom, 0.3f);
    // The size is fixed to suit the 96 by 128 plate and has to be changed with it.
    arrow(p, mid(p), 44.0f, dir);
    return p.texture();
}

// The menus lay "btnBack" out wide, square and tall: an arrow keeps its look when stretched, words do not.
engine::TextureRef backButton() {
    ArtPainter p = plate("btnBack", 160, 120, kWoodTop, kWoodBottom, 0.28f);
    const vec2 c = mid(p);
    // The shaft's round left end lies under the head drawn next; only the right end shows. These
    // are pixels for the 160 by 120 plate, not shares.
    p.line({c.x - 34, c.y}, {c.x + 38, c.y}, 16, kInk);
    p.Polygon({{c.x - 50, c.y}, {c.x - 14, c.y - 30}, {c.x - 14, c.y + 30}}, kInk);
    return p.texture();
}

engine::TextureRef lockedButton(const char* name, int w, int h) {
    ArtPainter p = plate(name, w, h, kGreyTop, kGreyBottom);
    const vec2 c = mid(p);
    const float s = h * 0.22f;
    // The lock sits a quarter of the width left of the middle, and the word is centred 13 percent
    // to the right, so the two read as one group.
    const vec2 lock{c.x - w * 0.25f, c.y};
    // The ring reaches below the top of the lock's body, which covers its lower part and leaves
    // only the bow. Being shapes, the lock still shows when there is no font.
    p.Ring({lock.x, lock.y - s * 0.45f}, s * 0.55f, s * 0.2f, kInk);
    p.RoundRect({lock.x - s * 0.7f, lock.y - s * 0.2f}, {s * 1.4f, s * 1.1f}, s * 0.2f, kInk);
    p.TextFit("LOCKED", {c.x + w * 0.13f, c.y}, h * 0.34f, w * 0.55f, kInk, h * 0.03f);
    return p.texture();
}

// A small view of a landscape: sky, far hills, near ground, with its name.
engine::TextureRef landscapeButton(const char* name, const char* caption, int w, int h, vec4 skyTop,
                                   vec4 skyBottom, vec4 far, vec4 ground, float hilliness, bool peaks) {
    ArtPainter p(name, w, h);
    const float r = std::min(w, h) * 0.12f;
    p.RoundRect({2, 4}, {w - 4.0f, h - 4.0f}, r, kShadow);
    p.RoundRect({2, 2}, {w - 4.0f, h - 6.0f}, r, skyTop, skyBottom);
    // Both outlines start at the lower left and end at the lower right, so closing the polygon
    // draws the flat foot.
    std::vector<vec2> hills{{2, h * 0.95f}};
    std::vector<vec2> near{{2, h * 0.95f}};
    for (int x = 0; x <= 40; ++x) {
        const float fx = 2 + (w - 4.0f) * x / 40.0f;
        // Both waves stay within 0 to 1, so hilliness is the greatest rise as a share of the
        // height. The absolute sine meets in sharp valleys; the other rolls smoothly. Snow, at 0.3
        // and 210 high, runs between 115.5 and 52.5 pixels from the top.
        const float wave = peaks ? std::abs(std::sin(x * 0.45f)) : 0.5f + 0.5f * std::sin(x * 0.35f + 1.0f);
        hills.push_back({fx, h * (0.55f - hilliness * wave)});
        // The ground stays between 0.67 and 0.77 of the height, below the hills' lowest 0.55, so a
        // band of hills is always visible.
        near.push_back({fx, h * (0.72f - 0.05f * std::sin(x * 0.25f))});
    }
    hills.push_back({w - 2.0f, h * 0.95f});
    near.push_back({w - 2.0f, h * 0.95f});
    // Far hills first, since the ground covers their lower part; the frame follows and hides the
    // straight sides of both.
    p.Polygon(hills, far);
    p.Polygon(near, ground);
    p.RoundFrame({2, 2}, {w - 4.0f, h - 6.0f}, r, 4.0f, kRim);
    p.TextFit(caption, {w * 0.5f, h * 0.82f}, h * 0.2f, w * 0.85f, kInk, h * 0.02f);
    return p.texture();
}

// A dark board with a rim; the heading sits at its top, or at its foot where the screen puts its own
// labels at the top.
engine::TextureRef panel(const char* name, int w, int h, const char* heading, float headingSize,
                         bool headingAtFoot = false) {
    ArtPainter p(name, w, h);
    const float r = std::min(w, h) * 0.06f;
    p.RoundRect({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, r, kPanelTop, kPanelBottom);
    // The rim grows with the width but is at least 3 pixels: 10.2 for a width of 1280, 3 for 320.
    p.RoundFrame({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, r, std::max(3.0f, w * 0.008f), kRim);
    // A null heading leaves a plain board.
    if (heading) {
        // The heading's centre is 0.9 of its size from the edge, which keeps it clear of the rim:
        // size 40 at the foot of a 460 board sits at 424.
        const float y = headingAtFoot ? h - headingSize * 0.9f : headingSize * 0.9f;
        p.TextFit(heading, {w * 0.5f, y}, headingSize, w * 0.9f, kGold, headingSize * 0.06f);
    }
    return p.texture();
}

// Paints no backing, only the outlined word, so the picture can lie on a board.
engine::TextureRef label(const char* name, const char* text, int w, int h, vec4 colour) {
    ArtPainter p(name, w, h);
    p.TextFit(text, {w * 0.5f, h * 0.5f}, h * 0.8f, w * 0.96f, colour, h * 0.06f);
    return p.texture();
}

// A rifle side-on, from a few proportions.
struct GunShape {
    float barrel;    // share of the length
    // In pixels of the picture, added to y, so a larger value hangs the stock lower.
    float stockDrop; // how far the stock falls below the line
    bool scope;
    bool magazine;
    // Used for the stock, the fore-end and the grip; the other parts are metal whatever the gun.
    vec4 wood;
};

engine::TextureRef gunPicture(const char* name, const GunShape& g) {
    constexpr int w = 640, h = 160;
    ArtPainter p(name, w, h);
    const vec4 metal{0.16f, 0.17f, 0.19f, 1.0f};
    const vec4 shine{0.45f, 0.47f, 0.5f, 1.0f};
    const float y = 70;
    // The barrel's share sets where the body ends: 0.34 of 640 gives 422. The scope's front mount
    // reaches x 374, so shares over about 0.41 would leave it without a body beneath.
    const float bodyStart = 40, bodyEnd = w * (1.0f - g.barrel);
    // Stock.
    p.Polygon({{bodyStart, y - 12},
               {bodyStart + 150, y - 14},
               {bodyStart + 170, y + 10},
               {bodyStart + 40, y + 22 + g.stockDrop},
               {bodyStart, y + 30 + g.stockDrop}},
              g.wood);
    // Receiver and fore-end.
    p.RoundRect({bodyStart + 140, y - 16}, {bodyEnd - bodyStart - 140, 30}, 6, shine, metal);
    // Drawn after the receiver and over its lower 10 pixels, so the wood seems to wrap the metal.
    p.RoundRect({bodyEnd - 170, y + 4}, {170, 18}, 6, g.wood);
    // Barrel.
    p.RoundRect({bodyEnd - 10, y - 8}, {w - 30 - bodyEnd, 10}, 4, shine, metal);
    // The muzzle piece spans x 596 to 618 and hides the barrel's end at 610.
    p.RoundRect({w - 44.0f, y - 12}, {22, 16}, 3, metal);
    // Grip and trigger guard.
    p.Polygon({{bodyStart + 175, y + 10},
               {bodyStart + 205, y + 10},
               {bodyStart + 190, y + 55},
               {bodyStart + 165, y + 52}},
              g.wood);
    // Fits between the grip and the place of the magazine, so it needs no change when a gun has
    // one.
    p.Ring({bodyStart + 225, y + 22}, 14, 4, metal);
    if (g.magazine) {
        p.Polygon({{bodyStart + 250, y + 12},
                   {bodyStart + 290, y + 12},
                   {bodyStart + 300, y + 62},
                   {bodyStart + 262, y + 66}},
                  metal);
    }
    // The tube goes first and its two wider ends over it. The mounts run from y 46 to 56, bridging
    // the gap between the tube's bottom at 48 and the receiver's top at 54.
    if (g.scope) {
        p.RoundRect({bodyStart + 170, y - 44}, {200, 22}, 10, shine, metal);
        p.RoundRect({bodyStart + 150, y - 48}, {34, 30}, 8, metal);
        p.RoundRect({bodyStart + 360, y - 50}, {40, 34}, 8, metal);
        p.RoundRect({bodyStart + 210, y - 24}, {14, 10}, 2, metal);
        p.RoundRect({bodyStart + 320, y - 24}, {14, 10}, 2, metal);
    }
    return p.texture();
}

engine::TextureRef tickMark() {
    ArtPainter p("Tick", 96, 96);
    p.Disc({48, 48}, 44, {0.1f, 0.45f, 0.12f, 1.0f});
    p.Ring({48, 48}, 44, 5, kInk);
    // The two strokes share the point (42, 66), where their round ends form a clean corner.
    p.line({26, 50}, {42, 66}, 12, kInk);
    p.line({42, 66}, {72, 30}, 12, kInk);
    return p.texture();
}

engine::TextureRef titleArt() {
    constexpr int w = 1024, h = 300;
    ArtPainter p("Title", w, h);
    // A crosshair behind the words.
    const vec2 c{w * 0.5f, h * 0.5f};
    p.Ring(c, 120, 10, {0.95f, 0.45f, 0.1f, 0.55f});
    // The lines are translucent, so the colour is a little stronger where they cross each other
    // and the ring. The upright one runs the full 300 pixels of height.
    p.line({c.x - 150, c.y}, {c.x + 150, c.y}, 6, {0.95f, 0.45f, 0.1f, 0.55f});
    p.line({c.x, c.y - 150}, {c.x, c.y + 150}, 6, {0.95f, 0.45f, 0.1f, 0.55f});
    p.TextFit("HUNTING", {w * 0.5f, h * 0.3f}, 130, w * 0.9f, kGold, 7);
    p.TextFit("GROUND", {w * 0.5f, h * 0.72f}, 130, w * 0.9f, kInk, 7);
    return p.texture();
}

engine::TextureRef quitQuestion() {
    constexpr int w = 640, h = 360;
    ArtPainter p("QuitBox", w, h);
    // Darkens the whole picture, and so whatever it is laid over, before the box is drawn.
    p.RoundRect({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, 0, {0, 0, 0, 0.55f});
    // Tall enough to hold the YES and NO buttons the menu draws over its lower half.
    p.RoundRect({70, 30}, {500, 285}, 24, kPanelTop, kPanelBottom);
    p.RoundFrame({70, 30}, {500, 285}, 24, 4, kRim);
    // The 440 limit keeps 30 pixels free on each side of the 500 wide box.
    p.TextFit("LEAVE THE HUNT?", {w * 0.5f, 80}, 44, 440, kGold, 2);
    p.TextFit("Do you really want to quit?", {w * 0.5f, 130}, 26, 440, kInk, 1);
    return p.texture();
}

engine::TextureRef helpPage() {
    constexpr int w = 1280, h = 720;
    ArtPainter p("Help", w, h);
    p.RoundRect({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, 0, {0.06f, 0.1f, 0.06f, 1.0f},
                {0.02f, 0.04f, 0.02f, 1.0f});
    p.RoundFrame({40, 90}, {w - 80.0f, h - 130.0f}, 30, 5, kRim);
    p.TextFit("HOW TO HUNT", {w * 0.5f, 160}, 64, 900, kGold, 3);
    const char* lines[] = {
        "Wolves, bears and lions stalk the herd.",       "Ride the helicopter and look through the scope.",
        "Slide to zoom, tap FIRE to shoot the predator", "before it reaches its prey.",
        "Never hit a goat, stag, sheep, cow or zebra:",  "one tame animal lost ends the hunt.",
    };
    float y = 260;
    for (const char* line : lines) {
        p.TextFit(line, {w * 0.5f, y}, 40, w * 0.85f, kInk, 1.5f);
        y += 64;
    }
    return p.texture();
}

// The skin's pictures by style name.
void addStyle(engine::GUISkin& skin, const char* name, engine::TextureRef normal) {
    // Bound by reference, so that the picture lands on the style the skin holds and not on a copy.
    engine::GUIStyle& s = skin.AddStyle(engine::GUIStyle(name));
    s.normal.background = std::move(normal);
}

ClassicArt paint() {
    ClassicArt a;
    a.skin = std::make_shared<engine::GUISkin>();
    engine::GUISkin& skin = *a.skin;
    skin.name = "ClassicMenus";
    // The name is given twice, to the style and to its texture; the style's is the one the skin
    // lists it under, so the two should be kept alike.
    addStyle(skin, "btnPlay", iconButton("btnPlay", kOrangeTop, kOrangeBottom, playIcon));
    addStyle(skin, "storeBtn", iconButton("storeBtn", kWoodTop, kWoodBottom, cartIcon));
    addStyle(skin, "btnSoundOn", iconButton("btnSoundOn", kGreenTop, kGreenBottom, soundOnIcon));
    addStyle(skin, "btnSoundOff", iconButton("btnSoundOff", kGreyTop, kGreyBottom, soundOffIcon));
    addStyle(skin, "btnMoreGames", iconButton("btnMoreGames", kWoodTop, kWoodBottom, moreIcon));
    addStyle(skin, "btnHelp", iconButton("btnHelp", kWoodTop, kWoodBottom, helpIcon));
    addStyle(skin, "btnBack", backButton());
    addStyle(skin, "btnPreLevel", arrowButton("btnPreLevel", -1.0f));
    addStyle(skin, "btnNextLevel", arrowButton("btnNextLevel", 1.0f));
    addStyle(skin, "btnPlayStage", captionButton("btnPlayStage", "PLAY", 256, 96, kGreenTop, kGreenBottom));
    addStyle(skin, "btnPlayLocked", lockedButton("btnPlayLocked", 256, 96));
    addStyle(skin, "selected", captionButton("selected", "SELECT", 256, 96, kOrangeTop, kOrangeBottom));
    addStyle(skin, "btnYes", captionButton("btnYes", "YES", 192, 192, kRedTop, kRedBottom));
    addStyle(skin, "btnNo", captionButton("btnNo", "NO", 192, 192, kGreenTop, kGreenBottom));
    // Numbers the styles from 1, with the digit as the caption: btnLevel1 shows 1.
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "btnLevel" + std::to_string(i);
        addStyle(skin, name.c_str(),
                 captionButton(name.c_str(), std::to_string(i).c_str(), 192, 192, kOrangeTop, kOrangeBottom));
    }

    // The landscape choices are styles of their own, not entries in the skin, so they are reached
    // through these members. The desert's style is named lockImage, unlike its member.
    a.selectGrass = engine::GUIStyle("select_grass");
    a.selectGrass.normal.background = landscapeButton(
        "select_grass", "GREEN HILLS", 296, 210, {0.45f, 0.68f, 0.92f, 1}, {0.8f, 0.9f, 0.98f, 1},
        {0.3f, 0.5f, 0.25f, 1}, {0.36f, 0.62f, 0.22f, 1}, 0.15f, false);
    a.selectSnow = engine::GUIStyle("select_Snow");
    a.selectSnow.normal.background =
        landscapeButton("select_Snow", "SNOW", 296, 210, {0.55f, 0.66f, 0.8f, 1}, {0.86f, 0.9f, 0.96f, 1},
                        {0.78f, 0.82f, 0.9f, 1}, {0.95f, 0.96f, 0.98f, 1}, 0.3f, true);
    a.selectDesert = engine::GUIStyle("lockImage");
    a.selectDesert.normal.background =
        landscapeButton("lockImage", "DESERT", 296, 210, {0.9f, 0.62f, 0.35f, 1}, {0.98f, 0.86f, 0.6f, 1},
                        {0.84f, 0.64f, 0.36f, 1}, {0.93f, 0.78f, 0.5f, 1}, 0.12f, false);

    a.title = titleArt();
    a.quitBox = quitQuestion();
    a.landscapes = panel("LandscapePanel", 320, 700, "LANDSCAPE", 34);
    // Index 0 holds STAGE 1, so a stage number needs 1 taken off to find its label.
    for (int i = 0; i < 3; ++i) {
        const std::string text = "STAGE " + std::to_string(i + 1);
        a.stageLabel[i] = label(("Stage" + std::to_string(i + 1)).c_str(), text.c_str(), 256, 96, kGold);
    }
    // The one panel with its heading at the foot.
    a.storeBg = panel("StoreBg", 900, 460, "GUN STORE", 40, true);
    // Values follow GunShape's order: barrel, stock drop, scope, magazine, wood. gun and gunName
    // share their index, so a gun moved in one must move in the other.
    a.gun[0] = gunPicture("Sniper", {0.34f, 6, true, false, {0.45f, 0.28f, 0.14f, 1}});
    a.gun[1] = gunPicture("Mk11", {0.3f, 14, true, true, {0.22f, 0.24f, 0.2f, 1}});
    a.gun[2] = gunPicture("WorldWar", {0.38f, 2, false, false, {0.55f, 0.34f, 0.16f, 1}});
    a.gunName[0] = label("SniperText", "SNIPER", 256, 72, kInk);
    a.gunName[1] = label("Mk11Text", "MK 11", 256, 72, kInk);
    // Wider than the other two, so that the longer name isn't shrunk to fit a 256 pixel label.
    a.gunName[2] = label("WorldWarText", "WORLD WAR", 384, 72, kInk);
    a.tick = tickMark();
    a.levelsBox = panel("LevelsBox", 1280, 432, "CHOOSE A LEVEL", 56);
    a.help = helpPage();
    return a;
}

} // namespace

const ClassicArt& classicArt() {
    // Painted on the first call, which bears the whole cost. The language makes this set-up run
    // once even when threads arrive together, and the reference stays valid until the program's
    // statics are destroyed.
    static const ClassicArt art = paint();
    return art;
}

} // namespace hg::content
