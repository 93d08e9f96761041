#include "content/levels/LevelScreens.h"

#include "content/assets/Textures.h"
#include "content/levels/LevelNames.h"
#include "content/ui/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ads/MyAdsManager.h"
#include "game/level/EnableDisable.h"
#include "game/level/HitFeedback.h"
#include "game/level/LevelManager2.h"
#include "game/level/MiniMap.h"
#include "game/level/TargetArrows.h"
#include "game/level/WaveCounter.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"
#include "kit/GunKeys.h"

#include <glm/common.hpp>

#include <initializer_list>
#include <string>

namespace hg::content {

using engine::GameObject;
using engine::World;

namespace {

// Stops of the zoom slider, one per zoom step after the first of each rifle's list.
constexpr int kZoomStops = 5;

// The scope's reticle: its colour, its hairs' and posts' thickness (reference pixels), and its range marks
// (how many each way, how far apart and how long, as fractions of the lens).
constexpr glm::vec4 kReticle{0.04f, 0.04f, 0.04f, 0.95f};
constexpr float kHair = 1.6f;
constexpr float kPost = 6.0f;
constexpr int kRangeMarks = 4;
constexpr float kRangeMarkStep = 0.045f;
constexpr float kShortMark = 0.018f;
constexpr float kLongMark = 0.034f;
// The blinds' width beside the lens: more than any screen leaves.
constexpr float kBlindWidth = 4000.0f;

// Reference-pixel layout (1280x720, origin bottom left), thumbs' reach on the right.
constexpr glm::vec2 kFire{1150, 150};
constexpr glm::vec2 kScope{1150, 345};
constexpr glm::vec2 kZoom{1015, 300};
constexpr glm::vec2 kPause{1225, 665};

// The mini-map's colours: predators red diamonds, tame animals blue dots, the player a yellow arrowhead.
constexpr glm::vec4 kPredatorMark{1.0f, 0.25f, 0.2f, 1};
constexpr glm::vec4 kPreyMark{0.45f, 0.8f, 1.0f, 1};
constexpr glm::vec4 kPlayerMark{1, 1, 0.3f, 1};
// More than any wave has of either kind.
constexpr int kMarks = 12;
constexpr int kArrowDirections = 16;

game::MiniMap& miniMapMarkers(World& w, GameObject& map) {
    auto& m = map.AddComponent<game::MiniMap>();
    const auto diamond = engine::makeSprite("MapDiamond", 32, 32, makeMapDiamond());
    const auto dot = engine::makeSprite("RoundDot", 32, 32, makeRoundDot());
    for (int i = 0; i < kMarks; ++i) {
        engine::Image& prey = image(element(w, "Prey", map, {90, 90}, {11, 11}), kPreyMark, false);
        prey.sprite = dot;
        prey.setEnabled(false);
        m.preyMarks.emplace_back(prey);
    }
    // Over the tame animals: a predator at its prey still shows.
    for (int i = 0; i < kMarks; ++i) {
        engine::Image& predator =
            image(element(w, "Predator", map, {90, 90}, {15, 15}), kPredatorMark, false);
        predator.sprite = diamond;
        predator.setEnabled(false);
        m.predatorMarks.emplace_back(predator);
    }
    image(element(w, "You", map, {90, 90}, {18, 18}), kPlayerMark, false).sprite =
        engine::makeSprite("MapPlayer", 32, 32, makeMapPlayer());
    return m;
}

game::TargetArrows& edgeArrows(World& w, GameObject& controls) {
    GameObject& frame = w.CreateGameObject("EdgeArrows", &controls.transform());
    frame.AddComponent<engine::RectTransform>().stretch();
    auto& arrows = frame.AddComponent<game::TargetArrows>();
    for (int i = 0; i < kArrowDirections; ++i) {
        arrows.directions.push_back(
            engine::makeSprite("EdgeArrow", 48, 48, makeEdgeArrow(i, kArrowDirections)));
    }
    for (int i = 0; i < kMarks; ++i) {
        engine::Image& arrow =
            image(element(w, "Arrow", frame, {0, 0}, {40, 40}), {1, 0.3f, 0.2f, 0.9f}, false);
        arrow.setEnabled(false);
        arrows.arrows.emplace_back(arrow);
    }
    return arrows;
}

void addCommand(LevelScreens& s, engine::Button& b, const char* command) {
    s.commands.push_back({&b, command});
}

// A result screen's ads: its banner while it is up, and an interstitial when the player leaves the level from
// it. None while a wave is played, so no ad ever comes up during aiming.
void resultAds(World& w, GameObject& screen, std::initializer_list<engine::Button*> leaving) {
    auto& ads = w.CreateGameObject("AdsManager", &screen.transform()).AddComponent<game::MyAdsManager>();
    const engine::Ref<game::MyAdsManager> ref(ads);
    screen.AddComponent<game::EnableDisable>().onDisable.AddListener([ref] {
        if (auto* a = ref.get()) {
            a->hideSmartBanner();
        }
    });
    for (engine::Button* b : leaving) {
        b->onClick.AddListener([ref] {
            if (auto* a = ref.get()) {
                a->showInterstial();
            }
        });
    }
}

// A line of the reticle from `from` to `to` (fractions of the lens), `thickness` reference pixels across.
void reticleLine(World& w, GameObject& lens, const char* name, glm::vec2 from, glm::vec2 to,
                 float thickness) {
    GameObject& g = w.CreateGameObject(name, &lens.transform());
    auto& rt = g.AddComponent<engine::RectTransform>();
    rt.anchorMin = glm::min(from, to);
    rt.anchorMax = glm::max(from, to);
    rt.sizeDelta = {from.x == to.x ? thickness : 0.0f, from.y == to.y ? thickness : 0.0f};
    image(g, kReticle, false);
}

// The scope's view: a round lens as high as the screen whatever its shape, black blinds either side, a fine
// duplex reticle with range marks, and the magnification beside the lens. Returns the magnification's text.
engine::Text& scopeOverlay(World& w, GameObject& scope) {
    GameObject& lens = w.CreateGameObject("Lens", &scope.transform());
    auto& lensRect = lens.AddComponent<engine::RectTransform>();
    lensRect.anchorMin = {0.5f, 0.0f};
    lensRect.anchorMax = {0.5f, 1.0f};
    lensRect.sizeDelta = {0.0f, 0.0f};
    lens.AddComponent<engine::AspectRatioFitter>().aspectRatio = 1.0f;
    const int texels = makeScopeOverlay()->width;
    image(lens, {1, 1, 1, 1}, false).sprite =
        engine::makeSprite("ScopeOverlay", texels, texels, makeScopeOverlay());
    // Wide enough for any screen; they reach a pixel under the lens so no seam shows.
    for (const bool left : {true, false}) {
        GameObject& blind = w.CreateGameObject(left ? "BlindLeft" : "BlindRight", &lens.transform());
        auto& rt = blind.AddComponent<engine::RectTransform>();
        rt.anchorMin = {left ? 0.0f : 1.0f, 0.0f};
        rt.anchorMax = {left ? 0.0f : 1.0f, 1.0f};
        rt.pivot = {left ? 1.0f : 0.0f, 0.5f};
        rt.anchoredPosition = {left ? 1.0f : -1.0f, 0.0f};
        rt.sizeDelta = {kBlindWidth, 0.0f};
        image(blind, {1, 1, 1, 1}, false).sprite = engine::makeSprite("Black", 4, 4, makeBlack());
    }
    // Fine hairs through the middle, heavy posts from the rim a fifth of the way in.
    reticleLine(w, lens, "HairAcross", {0.0f, 0.5f}, {1.0f, 0.5f}, kHair);
    reticleLine(w, lens, "HairUp", {0.5f, 0.0f}, {0.5f, 1.0f}, kHair);
    reticleLine(w, lens, "PostLeft", {0.0f, 0.5f}, {0.2f, 0.5f}, kPost);
    reticleLine(w, lens, "PostRight", {0.8f, 0.5f}, {1.0f, 0.5f}, kPost);
    reticleLine(w, lens, "PostBottom", {0.5f, 0.0f}, {0.5f, 0.2f}, kPost);
    reticleLine(w, lens, "PostTop", {0.5f, 0.8f}, {0.5f, 1.0f}, kPost);
    // Range marks: short ticks on the hairs, every second one longer, below the centre for the drop and
    // either side for the lead.
    for (int k = 1; k <= kRangeMarks; ++k) {
        const float d = kRangeMarkStep * static_cast<float>(k);
        const float half = (k % 2 == 0 ? kLongMark : kShortMark) * 0.5f;
        const std::string n = std::to_string(k);
        reticleLine(w, lens, ("DropMark" + n).c_str(), {0.5f - half, 0.5f - d}, {0.5f + half, 0.5f - d},
                    kHair);
        for (const float side : {-1.0f, 1.0f}) {
            reticleLine(w, lens, ("LeadMark" + n).c_str(), {0.5f + side * d, 0.5f - half},
                        {0.5f + side * d, 0.5f + half}, kHair);
        }
    }
    // In the black corner below left of the circle: beside the lens on any screen shape, clear of the thumb's
    // controls on the right.
    // Its box is a part of the lens, so it stays off the circle however large the lens is drawn.
    engine::Text& power = label(w, "Magnification", lens, {0, 0}, {0, 0}, "", 30, {1, 1, 1, 0.92f});
    auto& powerRect = *power.gameObject().GetComponent<engine::RectTransform>();
    powerRect.anchorMin = {0.015f, 0.015f};
    powerRect.anchorMax = {0.18f, 0.085f};
    powerRect.sizeDelta = {0.0f, 0.0f};
    power.alignment = engine::TextAnchor::MiddleLeft;
    power.font = boldFont();
    return power;
}

} // namespace

LevelScreens buildLevelScreens(World& w, bool resultScreens) {
    LevelScreens s;
    const glm::vec4 wood{0.45f, 0.3f, 0.15f, 0.9f};

    // The HUD stays up; the flow shows the wave text, the rifle its scope overlay and mini-map.
    GameObject& hud = canvas(w, LevelNames::kHud, 0, true);
    GameObject& scope = w.CreateGameObject(LevelNames::kScopeHud, &hud.transform());
    scope.AddComponent<engine::RectTransform>().stretch();
    s.scopePower = &scopeOverlay(w, scope);
    scope.SetActive(false);
    s.scopeHud = &scope;
    GameObject& map = element(w, LevelNames::kMiniMap, hud, {110, 610}, {180, 180});
    image(map, {0.1f, 0.2f, 0.1f, 0.6f}, false).sprite =
        engine::makeSprite("RoundDot", 32, 32, makeRoundDot());
    s.map = &miniMapMarkers(w, map);
    map.SetActive(false);
    s.miniMap = &map;
    s.waveCounter = &label(w, LevelNames::kWaveCounter, hud, {640, 688}, {700, 40}, "", 24);
    s.waveCounter->gameObject().SetActive(false);
    hud.AddComponent<game::WaveCounter>().label = *s.waveCounter;
    s.waveText = &label(w, LevelNames::kWaveText, hud, {640, 600}, {1100, 80}, "", 34);
    s.waveText->gameObject().SetActive(false);
    GameObject& marker = element(w, LevelNames::kHitMarker, hud, {640, 360}, {44, 44});
    image(marker, {1, 1, 1, 0.95f}, false).sprite = engine::makeSprite("HitMarker", 64, 64, makeHitMarker());
    marker.SetActive(false);
    s.hitMarker = &marker;
    s.killText = &label(w, LevelNames::kKillText, hud, {640, 230}, {600, 50}, "", 30, {1, 0.92f, 0.6f, 1});
    s.killText->gameObject().SetActive(false);
    auto& feedback = hud.AddComponent<game::HitFeedback>();
    feedback.hitMarker = marker;
    feedback.killText = *s.killText;

    // The player's controls, shown once the helicopter is on its firing position.
    GameObject& controls = canvas(w, LevelNames::kPlayerControl, 1, false);
    image(element(w, "Sights", controls, {640, 360}, {8, 8}), {1, 0.2f, 0.2f, 0.9f}, false).sprite =
        engine::makeSprite("RoundDot", 32, 32, makeRoundDot());
    s.arrows = &edgeArrows(w, controls);
    s.fire =
        &button(w, LevelNames::kFireButton, controls, kFire, {170, 170}, "FIRE", {0.7f, 0.15f, 0.1f, 0.85f});
    s.scope = &button(w, LevelNames::kScopeButton, controls, kScope, {120, 120}, "SCOPE",
                      {0.2f, 0.3f, 0.2f, 0.85f});
    GameObject& track = element(w, LevelNames::kZoomSlider, controls, kZoom, {56, 320});
    image(track, {0.1f, 0.1f, 0.1f, 0.6f});
    GameObject& handle = w.CreateGameObject("Handle", &track.transform());
    auto& handleRect = handle.AddComponent<engine::RectTransform>();
    handleRect.stretch(); // the scrollbar moves its anchors along the track; no size of its own on top
    image(handle, {0.9f, 0.9f, 0.9f, 0.9f});
    auto& zoom = track.AddComponent<engine::Scrollbar>();
    zoom.direction = engine::Scrollbar::Direction::BottomToTop;
    zoom.handleRect = handleRect;
    zoom.setSize(0.2f);
    zoom.setNumberOfSteps(kZoomStops);
    zoom.SetValueWithoutNotify(0.0f);
    s.zoom = &zoom;
    s.playerControl = &controls;
    if (!resultScreens) {
        return s;
    }
    // On the HUD, not with the aiming controls: a player may pause during a wave's intro too.
    s.pause = &button(w, LevelNames::kPauseButton, hud, kPause, {80, 80}, "II", {0.2f, 0.2f, 0.2f, 0.8f});
    addCommand(s, *s.pause, "Pause");

    GameObject& pause = canvas(w, LevelNames::kPauseScreen, 10, false);
    dimPanel(w, pause);
    label(w, "Title", pause, {640, 520}, {800, 90}, "Paused", 56);
    addCommand(s, button(w, LevelNames::kResumeButton, pause, {640, 380}, {300, 80}, "Resume", wood),
               "Resume");
    addCommand(s, button(w, LevelNames::kRestartButton, pause, {640, 280}, {300, 80}, "Restart", wood),
               "Restart");
    addCommand(s, button(w, LevelNames::kHomeButton, pause, {640, 180}, {300, 80}, "Home", wood), "Home");
    s.pauseScreen = &pause;

    GameObject& fail = canvas(w, LevelNames::kFailScreen, 10, false);
    dimPanel(w, fail);
    label(w, "Title", fail, {640, 560}, {800, 90}, "Level Failed", 56, {1, 0.4f, 0.3f, 1});
    s.failText = &label(w, LevelNames::kFailText, fail, {640, 440}, {1000, 70}, "", 36);
    addCommand(s, button(w, LevelNames::kRestartButton, fail, {500, 250}, {240, 80}, "Restart", wood),
               "Restart");
    auto& failHome = button(w, LevelNames::kHomeButton, fail, {780, 250}, {240, 80}, "Home", wood);
    addCommand(s, failHome, "Home");
    resultAds(w, fail, {&failHome});
    s.failScreen = &fail;

    GameObject& win = canvas(w, LevelNames::kWinScreen, 10, false);
    dimPanel(w, win);
    label(w, "Title", win, {640, 560}, {800, 90}, "Well Done", 56, {1, 0.9f, 0.4f, 1});
    s.winText = &label(w, LevelNames::kWinText, win, {640, 440}, {1000, 70}, "", 36);
    auto& winNext = button(w, LevelNames::kNextButton, win, {640, 300}, {300, 80}, "Next", wood);
    addCommand(s, winNext, "Next");
    addCommand(s, button(w, LevelNames::kRestartButton, win, {470, 180}, {240, 80}, "Restart", wood),
               "Restart");
    auto& winHome = button(w, LevelNames::kHomeButton, win, {810, 180}, {240, 80}, "Home", wood);
    addCommand(s, winHome, "Home");
    resultAds(w, win, {&winNext, &winHome});
    s.winScreen = &win;
    return s;
}

void bindLevelScreens(LevelScreens& s, game::LevelManager2* flow, kit::GunHandler& handler) {
    const engine::Ref<kit::GunHandler> hands(handler);
    if (engine::Camera* view = handler.viewCamera.get()) {
        s.map->viewer = view->gameObject();
        s.arrows->view = *view;
    }
    s.arrows->hands = hands;
    s.fire->onClick.AddListener([hands] {
        if (kit::Gun* gun = hands->currentGun.get()) {
            gun->Shoot();
        }
    });
    s.scope->onClick.AddListener([hands] {
        if (kit::Gun* gun = hands->currentGun.get()) {
            gun->toggleZoom();
        }
    });
    // On a desktop the keys and a plain click work the same rifle.
    auto& keys = handler.gameObject().AddComponent<kit::GunKeys>();
    keys.handler = hands;
    keys.zoomBar = *s.zoom;
    if (!flow) {
        return;
    }
    const engine::Ref<game::LevelManager2> level(flow);
    for (const LevelScreens::Command& c : s.commands) {
        c.button->onClick.AddListener(
            [level, command = std::string(c.command)] { level->ButtonInput(command); });
    }
}

} // namespace hg::content
