/*
 * Builds a test screen with one button per ad action and a status line. The table pairs each
 * button with a member function of DemoAdsCaller, and the builder turns every row into a button
 * whose click calls that function on the scene's single caller. The caller writes to the status
 * label, so the label is made first and handed over before the buttons are wired.
 */
#include "content/ads/AdsDemoScene.h"

#include "content/ads/ConsentScene.h"
#include "content/ui/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/DemoAdsCaller.h"

#include <array>

namespace hg::content {

namespace {

constexpr glm::vec4 kSlate{0.1f, 0.12f, 0.16f, 1.0f};
constexpr glm::vec4 kBanner{0.22f, 0.4f, 0.62f, 1.0f};
constexpr glm::vec4 kFull{0.55f, 0.36f, 0.16f, 1.0f};
constexpr glm::vec4 kReward{0.3f, 0.55f, 0.22f, 1.0f};
constexpr glm::vec4 kPlain{0.38f, 0.38f, 0.4f, 1.0f};

struct DemoButton {
    const char* name;
    const char* caption;
    glm::vec4 colour;
    // Takes only methods with no arguments and no result, so one form of listener can serve all
    // the rows.
    void (game::DemoAdsCaller::*action)();
};

// Left of the rectangle's corner at the bottom right, below the banners at the top.
constexpr std::array<DemoButton, 8> kButtons{{
    {"ShowSmartBanner", "Smart Banner", kBanner, &game::DemoAdsCaller::ShowSmartBanner},
    {"ShowSimpleBanner", "Simple Banner", kBanner, &game::DemoAdsCaller::ShowSimpleBanner},
    {"ShowAdaptiveBanner", "Adaptive Banner", kBanner, &game::DemoAdsCaller::ShowAdaptiveBanner},
    {"ShowRectBanner", "Rectangle", kBanner, &game::DemoAdsCaller::ShowRectBanner},
    {"HideAllBanners", "Hide All Banners", kPlain, &game::DemoAdsCaller::HideAllBanners},
    {"ShowVideoInterstitial", "Video Interstitial", kFull, &game::DemoAdsCaller::ShowVideoInterstitial},
    {"ShowCpInterstitial", "Cp Interstitial", kFull, &game::DemoAdsCaller::ShowCpInterstitial},
    {"ShowRewardedVideo", "Rewarded Video", kReward, &game::DemoAdsCaller::ShowRewardedVideo},
}};

} // namespace

void buildAdsDemoScene(engine::World& w) {
    auto& cam = w.CreateGameObject("AdsDemoCamera").AddComponent<engine::Camera>();
    cam.clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam.backgroundColor = kSlate;

    addAdPlugin(w);
    engine::GameObject& screen = canvas(w, "AdsDemo", 0, true);
    label(w, "Title", screen, {640, 590}, {900, 70}, "Ads Demo", 52, {1.0f, 0.85f, 0.4f, 1.0f}).font =
        boldFont();
    auto& status = label(w, "Status", screen, {640, 510}, {900, 44}, "", 30, {0.9f, 0.92f, 0.95f, 1.0f});
    auto& caller = w.CreateGameObject("DemoAdsCaller").AddComponent<game::DemoAdsCaller>();
    caller.status = status;

    const engine::Ref<game::DemoAdsCaller> c = caller;
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const DemoButton& d = kButtons[i];
        // Three columns, filled from the top left: i = 4 gives column 1, row 1, at (470, 300). The
        // eight entries leave the ninth cell, (740, 200), to the Main Menu button, so a ninth
        // entry would land on top of it.
        const glm::vec2 at{200.0f + 270.0f * static_cast<float>(i % 3),
                           400.0f - 100.0f * static_cast<float>(i / 3)};
        auto& b = button(w, d.name, screen, at, {250, 80}, d.caption, d.colour);
        // Both captures are copies, since the listener runs after this function has returned.
        b.onClick.AddListener([c, action = d.action] { ((*c).*action)(); });
    }
    auto& back = button(w, "MainMenu", screen, {740, 200}, {250, 80}, "Main Menu", kPlain);
    back.onClick.AddListener([] { engine::Scenes::LoadScene("MainMenu"); });
}

} // namespace hg::content
