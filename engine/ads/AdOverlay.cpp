/*
 * Builds ads from ordinary UI objects: a banner panel pinned to a screen position, or a
 * full-screen card over a backdrop with a close button. Banner and FullScreen each create a whole
 * tree under one canvas and return an AdOverlay that refers to the root and to the parts that
 * change later. The accessors look those references up on each call, and destroy takes the tree
 * down and clears them.
 */
#include "engine/ads/AdOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace hg::engine {

namespace {

constexpr glm::vec4 kAdMark{1.0f, 0.78f, 0.1f, 1.0f};
constexpr glm::vec4 kInk{0.08f, 0.08f, 0.1f, 1.0f};

GameObject& canvasRoot(World& w, const char* name, int order) {
    GameObject& g = w.CreateGameObject(name);
    g.AddComponent<Canvas>().sortingOrder = order;
    g.AddComponent<RectTransform>().Stretch();
    // Keeps the ad through a change of scene, so it stays until destroy() is called on its
    // overlay.
    w.DontDestroyOnLoad(g);
    return g;
}

// An element pinned at `anchor` of its parent (pivot there too), moved by `offset`.
RectTransform& pinned(World& w, const char* name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset,
                      glm::vec2 size) {
    GameObject& g = w.CreateGameObject(name, &parent.transform());
    auto& rt = g.AddComponent<RectTransform>();
    rt.place(anchor, offset, size);
    // With pivot and anchor alike, the offset is the gap between matching corners: anchor {1, 1}
    // and offset {-24, -24} put the top right corner 24 in from the parent's.
    rt.pivot = anchor;
    return rt;
}

Image& fill(GameObject& g, const glm::vec4& colour, bool catchesPointer) {
    auto& img = g.AddComponent<Image>();
    img.color = colour;
    img.raycastTarget = catchesPointer;
    return img;
}

Text& text(World& w, const char* name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
           const std::string& s, int fontSize, const glm::vec4& colour) {
    auto& rt = pinned(w, name, parent, anchor, offset, size);
    auto& t = rt.gameObject().AddComponent<Text>();
    t.text = s;
    t.fontSize = fontSize;
    t.color = colour;
    t.alignment = TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return t;
}

// The yellow "Ad" badge every ad carries, in the top left corner of `panel`.
void adMark(World& w, GameObject& panel, float height) {
    // Sized from the height alone: 40 gives a badge of 52 x 40 with text of size 28.
    auto& badge = pinned(w, "AdMark", panel, {0, 1}, {6, -6}, {height * 1.3f, height});
    fill(badge.gameObject(), kAdMark, false);
    text(w, "AdMarkText", badge.gameObject(), {0.5f, 0.5f}, {}, {height * 1.3f, height}, "Ad",
         static_cast<int>(height * 0.7f), kInk);
}

} // namespace

AdOverlay AdOverlay::Banner(World& w, AdSize size, AdPosition position, const std::string& title) {
    AdOverlay o;
    GameObject& root = canvasRoot(w, "AdBanner", kBannerOrder);
    // The size is worked out from the canvas's width, so the root must have its Canvas before this
    // line.
    const glm::vec2 extent = adSizeOnCanvas(size, root.GetComponent<Canvas>()->size().x);
    auto& panel = pinned(w, "AdPanel", root, adAnchor(position), {}, extent);
    // A banner takes the taps that land on it, as the platform's ad views do.
    fill(panel.gameObject(), {0.93f, 0.95f, 0.98f, 1.0f}, true);
    // On a strip the badge stays 12 below the panel's height, which leaves 6 above and below: a
    // panel 30 high gets a badge of 18, one of 50 the full 26.
    const float mark = size == AdSize::MediumRectangle ? 28.0f : std::min(26.0f, extent.y - 12.0f);
    adMark(w, panel.gameObject(), mark);
    const bool rect = size == AdSize::MediumRectangle;
    // Taking 80 off a strip's width leaves 40 on each side of the centred title, just enough for
    // the badge, which ends at 6 + 26 * 1.3 = 39.8.
    o.title_ = text(w, "AdTitle", panel.gameObject(), {0.5f, 0.5f}, {},
                    {extent.x - (rect ? 20 : 80), extent.y - 8}, title, rect ? 22 : 20, kInk);
    o.root_ = root;
    return o;
}

AdOverlay AdOverlay::FullScreen(World& w, const std::string& title, bool rewarded) {
    AdOverlay o;
    GameObject& root = canvasRoot(w, rewarded ? "AdRewardedVideo" : "AdInterstitial", kFullScreenOrder);
    // The backdrop keeps every tap off the game below.
    GameObject& back = w.CreateGameObject("AdBackdrop", &root.transform());
    back.AddComponent<RectTransform>().Stretch();
    fill(back, {0.05f, 0.06f, 0.09f, 0.97f}, true);

    auto& card = pinned(w, "AdCard", back, {0.5f, 0.5f}, {}, {820, 460});
    // The card does not catch taps itself; the backdrop behind it does.
    fill(card.gameObject(), {0.16f, 0.3f, 0.5f, 1.0f}, false);
    adMark(w, card.gameObject(), 40);
    o.title_ =
        text(w, "AdTitle", card.gameObject(), {0.5f, 0.5f}, {0, 60}, {760, 90}, title, 48, {1, 1, 1, 1});
    text(w, "AdNote", card.gameObject(), {0.5f, 0.5f}, {0, -10}, {760, 40}, "Advertisement", 26,
         {0.8f, 0.86f, 0.95f, 1.0f});

    // The progress bar and the countdown exist for rewarded ads alone, so progress_ and countdown_
    // stay unset for the others.
    if (rewarded) {
        auto& track = pinned(w, "AdProgressTrack", card.gameObject(), {0.5f, 0}, {0, 80}, {700, 22});
        fill(track.gameObject(), {0.08f, 0.12f, 0.2f, 1.0f}, false);
        // The bar is as large as its track and shows progress by how much of it is filled, from
        // the left corner it is pinned to, not by changing its width.
        auto& bar = pinned(w, "AdProgress", track.gameObject(), {0, 0}, {}, {700, 22});
        Image& img = fill(bar.gameObject(), kAdMark, false);
        img.type = Image::Type::Filled;
        img.fillMethod = Image::FillMethod::Horizontal;
        img.SetFillAmount(0);
        o.progress_ = img;
        o.countdown_ =
            text(w, "AdCountdown", card.gameObject(), {0.5f, 0}, {0, 30}, {700, 40}, "", 26, {1, 1, 1, 1});
    }

    // A child of the root and not of the card, so it sits in the corner of the screen.
    auto& close = pinned(w, "AdClose", root, {1, 1}, {-24, -24}, {150, 64});
    fill(close.gameObject(), {0.92f, 0.92f, 0.92f, 1.0f}, true);
    text(w, "Caption", close.gameObject(), {0.5f, 0.5f}, {}, {150, 64}, "Close  X", 26, kInk);
    o.close_ = close.gameObject().AddComponent<Button>();
    o.root_ = root;
    return o;
}

GameObject* AdOverlay::Root() const {
    return root_.get();
}
// Set by FullScreen; a banner has no close button.
Button* AdOverlay::CloseButton() const {
    return close_.get();
}
Image* AdOverlay::ProgressBar() const {
    return progress_.get();
}
Text* AdOverlay::Countdown() const {
    return countdown_.get();
}
Text* AdOverlay::title() const {
    return title_.get();
}

void AdOverlay::SetVisible(bool on) {
    // Acts when the state really changes, and does nothing once the root is gone.
    if (auto* r = root_.get(); r && r->activeSelf() != on) {
        r->SetActive(on);
    }
}

bool AdOverlay::Visible() const {
    auto* r = root_.get();
    // Asks for the state in the hierarchy, not just the root's own switch, and a destroyed root
    // counts as not visible.
    return r && r->activeInHierarchy();
}

void AdOverlay::destroy() {
    if (auto* r = root_.get()) {
        // Switched off before it is destroyed, so the ad stops showing and taking taps at once,
        // whenever the object itself is removed.
        r->SetActive(false);
        r->world().Destroy(*r);
    }
    // Cleared even when the root was already gone, so a second call finds nothing to do.
    root_.Reset();
    close_.Reset();
    progress_.Reset();
    countdown_.Reset();
    title_.Reset();
}

} // namespace hg::engine
