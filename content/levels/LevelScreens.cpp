#include "content/levels/LevelScreens.h"

#include "content/assets/Textures.h"
#include "content/levels/LevelNames.h"
#include "content/ui/Palette.h"
#include "content/ui/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPlugin.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/QuillonAdsHelperClass.h"
#include "game/level/EnableDisable.h"
#include "game/level/HitFeedback.h"
#include "game/level/LevelManager2.h"
#include "game/level/LevelStats.h"
#include "game/level/MiniMap.h"
#include "game/level/TargetArrows.h"
#include "game/level/WaveCounter.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"
#include "kit/GunKeys.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
        prey.SetEnabled(false);
        m.preyMarks.emplace_back(prey);
    }
    // Over the tame animals: a predator at its prey still shows.
    for (int i = 0; i < kMarks; ++i) {
        engine::Image& predator =
            image(element(w, "Predator", map, {90, 90}, {15, 15}), kPredatorMark, false);
        predator.sprite = diamond;
        predator.SetEnabled(false);
        m.predatorMarks.emplace_back(predator);
    }
    image(element(w, "You", map, {90, 90}, {18, 18}), kPlayerMark, false).sprite =
        engine::makeSprite("MapPlayer", 32, 32, makeMapPlayer());
    return m;
}

game::TargetArrows& edgeArrows(World& w, GameObject& controls) {
    GameObject& frame = w.CreateGameObject("EdgeArrows", &controls.transform());
    frame.AddComponent<engine::RectTransform>().Stretch();
    auto& arrows = frame.AddComponent<game::TargetArrows>();
    for (int i = 0; i < kArrowDirections; ++i) {
        arrows.directions.push_back(
            engine::makeSprite("EdgeArrow", 48, 48, makeEdgeArrow(i, kArrowDirections)));
    }
    for (int i = 0; i < kMarks; ++i) {
        engine::Image& arrow =
            image(element(w, "Arrow", frame, {0, 0}, {40, 40}), {1, 0.3f, 0.2f, 0.9f}, false);
        arrow.SetEnabled(false);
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

// What lies behind a level screen: the scene, dimmed, and none of the controls. Those of a screen that goes
// again (the pause) come back as they were; a result screen stays until the level is left.
void hideControlsWhileShown(GameObject& screen, const LevelScreens& s, bool comesBack) {
    struct Hidden {
        std::vector<std::pair<engine::Ref<GameObject>, bool>> objects;
    };
    auto hidden = std::make_shared<Hidden>();
    for (GameObject* g : {s.playerControl, &s.pause->gameObject()}) {
        hidden->objects.emplace_back(*g, false);
    }
    auto& shown = screen.AddComponent<game::EnableDisable>();
    shown.onEnable.AddListener([hidden] {
        for (auto& [object, was] : hidden->objects) {
            if (GameObject* g = object.get()) {
                was = g->activeSelf();
                g->SetActive(false);
            }
        }
    });
    if (!comesBack) {
        return;
    }
    shown.onDisable.AddListener([hidden] {
        for (auto& [object, was] : hidden->objects) {
            if (GameObject* g = object.get(); g && was) {
                g->SetActive(true);
            }
        }
    });
}

// A level screen in the menus' look: the scene dimmed, a card with a bold title. Returns the card.
GameObject& levelScreen(World& w, GameObject*& screen, const char* name, glm::vec2 at, glm::vec2 size,
                        const char* title, const glm::vec4& titleColour) {
    GameObject& c = canvas(w, name, 10, false);
    dimPanel(w, c, 0.55f);
    GameObject& body = card(w, "Card", c, at, size, Palette::kCard);
    bold(label(w, "Title", body, {size.x * 0.5f, size.y - 52}, {size.x - 40, 64}, title, 46, titleColour));
    screen = &c;
    return body;
}

// One figure of the win screen: the value over its caption.
engine::Text& statTile(World& w, GameObject& parent, const char* name, const char* caption, float x) {
    GameObject& tile = card(w, name, parent, {x, 232}, {132, 92}, Palette::kGlassLight);
    bold(label(w, "Caption", tile, {66, 20}, {128, 24}, caption, 16, Palette::kMuted));
    return bold(label(w, "Value", tile, {66, 58}, {128, 44}, "", 32, Palette::kInk));
}

void buildResultScreens(World& w, LevelScreens& s) {
    constexpr glm::vec2 kButton{240, 76};

    GameObject& pause = levelScreen(w, s.pauseScreen, LevelNames::kPauseScreen, {640, 360}, {520, 420},
                                    "PAUSED", Palette::kGold);
    addCommand(s,
               wideButton(w, LevelNames::kResumeButton, pause, {260, 260}, {360, 80}, Icon::Play, "RESUME",
                          Palette::kGo),
               "Resume");
    addCommand(s,
               wideButton(w, LevelNames::kRestartButton, pause, {260, 160}, {360, 80}, Icon::Restart,
                          "RESTART", Palette::kSlate),
               "Restart");
    addCommand(s,
               wideButton(w, LevelNames::kHomeButton, pause, {260, 60}, {360, 80}, Icon::Home, "HOME",
                          Palette::kSlate),
               "Home");

    GameObject& fail = levelScreen(w, s.failScreen, LevelNames::kFailScreen, {640, 345}, {800, 470},
                                   "LEVEL FAILED", {1.0f, 0.45f, 0.35f, 1.0f});
    s.failText = &bold(label(w, LevelNames::kFailText, fail, {400, 330}, {740, 50}, "", 34, Palette::kInk));
    s.failDetail = &label(w, LevelNames::kFailDetail, fail, {400, 270}, {740, 40}, "", 26, Palette::kInk);
    s.failTip = &label(w, LevelNames::kFailTip, fail, {400, 205}, {720, 64}, "", 22, Palette::kMuted);
    addCommand(s,
               wideButton(w, LevelNames::kRestartButton, fail, {260, 70}, kButton, Icon::Restart, "RESTART",
                          Palette::kGo),
               "Restart");
    auto& failHome =
        wideButton(w, LevelNames::kHomeButton, fail, {540, 70}, kButton, Icon::Home, "HOME", Palette::kSlate);
    addCommand(s, failHome, "Home");
    resultAds(w, *s.failScreen, {&failHome});

    GameObject& win = levelScreen(w, s.winScreen, LevelNames::kWinScreen, {640, 350}, {800, 520}, "WELL DONE",
                                  Palette::kGold);
    s.winText = &bold(label(w, LevelNames::kWinText, win, {400, 410}, {740, 44}, "", 30, Palette::kInk));
    for (std::size_t i = 0; i < s.stars.size(); ++i) {
        s.stars[i] = &iconImage(w, fmt::format("Star{}", i + 1), win,
                                {320.0f + 80.0f * static_cast<float>(i), 335}, {70, 70}, Icon::Star);
    }
    const char* names[] = {"Kills", "HeadShots", "Shots", "Accuracy", "Time"};
    const char* captions[] = {"KILLS", "HEAD SHOTS", "SHOTS", "ACCURACY", "TIME"};
    std::array<engine::Text**, 5> values{&s.kills, &s.headShots, &s.shots, &s.accuracy, &s.time};
    for (std::size_t i = 0; i < values.size(); ++i) {
        *values[i] = &statTile(w, win, names[i], captions[i], 112.0f + 144.0f * static_cast<float>(i));
    }
    label(w, "RatingNote", win, {400, 155}, {740, 30},
          fmt::format("Hit {} % of your shots for three stars, {} % for two.",
                      game::LevelStats::kThreeStarAccuracy, game::LevelStats::kTwoStarAccuracy),
          20, Palette::kMuted);
    auto& winHome =
        wideButton(w, LevelNames::kHomeButton, win, {150, 70}, kButton, Icon::Home, "HOME", Palette::kSlate);
    addCommand(s, winHome, "Home");
    addCommand(s,
               wideButton(w, LevelNames::kRestartButton, win, {400, 70}, kButton, Icon::Restart, "RESTART",
                          Palette::kSlate),
               "Restart");
    auto& winNext = wideButton(w, LevelNames::kNextButton, win, {650, 70}, kButton, Icon::ArrowRight, "NEXT",
                               Palette::kGo);
    addCommand(s, winNext, "Next");
    resultAds(w, *s.winScreen, {&winNext, &winHome});

    // The message being typed stays, dimmed behind the pause and frozen with it.
    hideControlsWhileShown(*s.pauseScreen, s, true);
    hideControlsWhileShown(*s.failScreen, s, false);
    hideControlsWhileShown(*s.winScreen, s, false);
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

// The scope's view: a round lens as high as the screen whatever its shape, black blinds either side, a
// fine duplex reticle with range marks, and the magnification beside the lens. Returns the
// magnification's text.
engine::Text& scopeOverlay(World& w, GameObject& scope) {
    GameObject& lens = w.CreateGameObject("Lens", &scope.transform());
    auto& lensRect = lens.AddComponent<engine::RectTransform>();
    lensRect.anchorMin = {0.5f, 0.0f};
    lensRect.anchorMax = {0.5f, 1.0f};
    lensRect.sizeDelta = {0.0f, 0.0f};
    lens.AddComponent<engine::RatioFitter>().aspectRatio = 1.0f;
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
    // In the black corner below left of the circle: beside the lens on any screen shape, clear of the
    // thumb's controls on the right. Its box is a part of the lens, so it stays off the circle however
    // large the lens is drawn.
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

    // The HUD stays up; the flow shows the wave text, the rifle its scope overlay and mini-map.
    GameObject& hud = canvas(w, LevelNames::kHud, 0, true);
    GameObject& scope = w.CreateGameObject(LevelNames::kScopeHud, &hud.transform());
    scope.AddComponent<engine::RectTransform>().Stretch();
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
    // Between the mini-map and the pause button, under the wave counter, on a strip of its own so that it
    // reads on snow and sand alike; two lines for the longest messages.
    GameObject& strip = element(w, LevelNames::kWaveText, hud, {655, 615}, {860, 92});
    image(strip, {0.0f, 0.0f, 0.0f, 0.45f}, false);
    s.waveText = &strip.AddComponent<engine::Text>();
    s.waveText->fontSize = 26;
    s.waveText->alignment = engine::TextAnchor::MiddleCenter;
    s.waveText->color = Palette::kInk;
    s.waveText->font = boldFont();
    s.waveText->raycastTarget = false;
    strip.SetActive(false);
    // No banner ever covers a wave: the one left up by the screen the level was entered from (a result
    // screen's, when the level is restarted) goes as the level opens.
    hud.AddComponent<game::EnableDisable>().onEnable.AddListener([] {
        if (game::AdPlugin::instance()) {
            game::QuillonAdsHelperClass::HideAllBannerAds();
        }
    });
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
    // The menus' buttons, see-through enough to keep the view: fire red, the scope in glass.
    s.fire = &iconButton(w, LevelNames::kFireButton, controls, kFire, {170, 170}, Icon::Bullet,
                         {Palette::kStop.r, Palette::kStop.g, Palette::kStop.b, 0.88f}, "FIRE");
    s.scope = &iconButton(w, LevelNames::kScopeButton, controls, kScope, {120, 120}, Icon::Crosshair,
                          {Palette::kSlate.r, Palette::kSlate.g, Palette::kSlate.b, 0.8f}, "SCOPE");
    // The zoom slider: a glass track with a mark at each stop, so that it reads as the scope's control and
    // not as a dark bar beside the scope button.
    GameObject& track = element(w, LevelNames::kZoomSlider, controls, kZoom, {56, 320});
    image(track, {Palette::kGlass.r, Palette::kGlass.g, Palette::kGlass.b, 0.45f});
    for (int i = 0; i < kZoomStops; ++i) {
        const float y = 28.0f + (320.0f - 56.0f) * static_cast<float>(i) / (kZoomStops - 1);
        image(element(w, fmt::format("Stop{}", i + 1), track, {28, y}, {30, 3}), {1, 1, 1, 0.45f}, false);
    }
    engine::Text& zoomCaption =
        bold(label(w, "ZoomCaption", track, {28, 340}, {90, 24}, "ZOOM", 18, Palette::kInk));
    GameObject& handle = w.CreateGameObject("Handle", &track.transform());
    auto& handleRect = handle.AddComponent<engine::RectTransform>();
    handleRect.Stretch(); // the scrollbar moves its anchors along the track; no size of its own on top
    image(handle, {Palette::kInk.r, Palette::kInk.g, Palette::kInk.b, 0.95f});
    auto& zoom = track.AddComponent<engine::Scrollbar>();
    zoom.direction = engine::Scrollbar::Direction::BottomToTop;
    zoom.handleRect = handleRect;
    zoom.SetSize(0.2f);
    zoom.SetNumberOfSteps(kZoomStops);
    zoom.SetValueWithoutNotify(0.0f);
    s.zoom = &zoom;
    s.playerControl = &controls;
    // The edge arrows keep off every control the player reaches for or reads.
    const auto keepClear = [&s](GameObject& control) {
        s.arrows->keepClear.emplace_back(*control.GetComponent<engine::RectTransform>());
    };
    for (GameObject* control :
         {&s.fire->gameObject(), &s.scope->gameObject(), &track, &zoomCaption.gameObject(), &map}) {
        keepClear(*control);
    }
    if (!resultScreens) {
        return s;
    }
    // On the HUD, not with the aiming controls: a player may pause during a wave's intro too.
    s.pause = &iconButton(w, LevelNames::kPauseButton, hud, kPause, {80, 80}, Icon::Pause, Palette::kSlate);
    keepClear(s.pause->gameObject());
    addCommand(s, *s.pause, "Pause");
    buildResultScreens(w, s);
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
            gun->ToggleZoom();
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
