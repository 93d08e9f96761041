/*
 * Taps its way through the immediate-mode menus of the classic build until a level scene is
 * active. In an idle frame AfterFrame looks at the active scene and makes at most one tap, the
 * next its menu needs. The menu object tells how far things have come, except for the landscape
 * pick, which the pilot remembers itself. The stage goes to the hub just before the tap that
 * starts the level. Reaching a level or a first failure ends the work for good.
 */
#include "app/ClassicMenuPilot.h"

#include "content/classic/ClassicScenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/GuiSystem.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/level/LevelManager.h"
#include "game/menu/immediate/MainMenuScript.h"
#include "game/menu/immediate/MainMenuScript2.h"

#include <fmt/format.h>

namespace hg::app {

using engine::Rect;

namespace {

float screenW() {
    return static_cast<float>(engine::Screen::Width());
}
float screenH() {
    return static_cast<float>(engine::Screen::height());
}

} // namespace

// Values out of range fall back to the first choice: landscape -1 becomes 0 and stage 0 becomes 1.
// The array lookup in mainMenu relies on this.
ClassicMenuPilot::ClassicMenuPilot(engine::World& w, int stage, int landscape, bool touch)
    : world_(w), hands_(w, touch), stage_(stage < 1 || stage > 3 ? 1 : stage),
      landscape_(landscape < 0 || landscape > 2 ? 0 : landscape) {}

void ClassicMenuPilot::Fail(std::string why) {
    // Only the first failure is kept, and AfterFrame does nothing more once it is set.
    if (failure_.empty()) {
        failure_ = std::move(why);
        engine::Debug::Logf("ClassicMenuPilot: {}", failure_);
    }
}

void ClassicMenuPilot::HandStageToHub() {
    // The hub counts stages from 0: stage 2 is stored as 1.
    game::hub().currStage = stage_ - 1;
    engine::Debug::Logf("ClassicMenuPilot: the classic menus do not hand a stage on; the hub gets stage {}",
                        stage_);
}

bool ClassicMenuPilot::tap(const char* style, const Rect& r) {
    for (const auto& c : world_.service<engine::GuiSystem>().Commands()) {
        // The rectangle is compared exactly, so the fractions in the menu methods below must be
        // worked out as the menu does it. A layout that differs ends in Fail, not in a tap on the
        // wrong spot.
        if (c.kind == engine::GuiDrawCommand::Kind::Button && c.styleName == style && c.rect == r &&
            c.enabled) {
            hands_.TapAt(engine::GuiSystem::GuiToScreen(r.Center()));
            nextTapFrame_ = world_.time().frameCount + kSettleFrames;
            return true;
        }
    }
    Fail(fmt::format("the menu drew no '{}' button at ({}, {}, {}, {})", style, r.x, r.y, r.width, r.height));
    return false;
}

void ClassicMenuPilot::AfterFrame() {
    if (handedOver_ || !failure_.empty()) {
        return;
    }
    const int scene = world_.scenes().ActiveSceneIndex();
    // Tested before the time limit, so a level reached late still counts as reached.
    if (scene >= 1 && scene <= 3) {
        handedOver_ = true;
        engine::Debug::Logf("ClassicMenuPilot: into {}", world_.scenes().ActiveSceneName());
        return;
    }
    if (world_.time().time > kMenuLimit) {
        Fail(fmt::format("still in '{}' after {} s", world_.scenes().ActiveSceneName(), kMenuLimit));
        return;
    }
    // The drawn commands may still show the old screen right after a tap or during a load, so the
    // next tap waits for both to settle.
    if (world_.scenes().LoadPending() || hands_.Busy() || world_.time().frameCount < nextTapFrame_) {
        return;
    }
    const std::string& name = world_.scenes().ActiveSceneName();
    if (name == content::ClassicScenes::kMenu) {
        mainMenu();
    } else if (name == content::ClassicScenes::kTitle) {
        TitleMenu();
    } else if (name == content::ClassicScenes::kStageBrowser) {
        StageBrowser();
    }
}

void ClassicMenuPilot::mainMenu() {
    auto* menu = world_.FindObjectOfType<game::MainMenuScript>();
    // tap takes a missing button for a failure, so an empty list has to be sorted out first.
    if (!menu || world_.service<engine::GuiSystem>().Commands().empty()) {
        return; // not drawn yet
    }
    const float W = screenW(), H = screenH(), F = game::MainMenuScript::kLabelShape;
    if (menu->QuitOpen()) {
        tap("btnNo", {0.6f * W, 0.53f * H, 0.15f * W, 0.15f * W});
        return;
    }
    if (!menu->StagesOpen()) {
        if (menu->selectGun) {
            tap("btnBack", {0.04f * W, 0.86f * H, 0.17f * W, 0.06f * W});
        } else {
            // On a screen of 1000 by 500 this is a button at (400, 280), 200 by 200: its height
            // comes from W too, which keeps it square.
            tap("btnPlay", {0.4f * W, 0.56f * H, 0.2f * W, 0.2f * W});
        }
        return;
    }
    if (!landscapePicked_) {
        struct Pick {
            const char* style;
            Rect r;
        };
        const Pick picks[] = {
            {"select_grass", {0.027f * W, 0.085f * H, 0.23f * W, 0.27f * H}},
            {"select_Snow", {0.027f * W, 0.375f * H, 0.23f * W, 0.27f * H}},
            {"lockImage", {0.027f * W, 0.665f * H, 0.23f * W, 0.27f * H}},
        };
        const Pick& p = picks[landscape_];
        // Set only when the tap went out, so the landscape is picked once and later frames go on
        // to the stage.
        landscapePicked_ = tap(p.style, p.r);
        return;
    }
    if (menu->ShownStage() != stage_) {
        tap("btnNextLevel", {0.9f * W, 0.4f * H, 0.06f * W, 0.1f * W * F});
        return;
    }
    const Rect play{0.79f * W, 0.83f * H, 0.17f * W, 0.1f * W * F};
    if (menu->StageLocked()) {
        Fail(fmt::format("stage {} is locked in the classic menu", stage_));
        return;
    }
    HandStageToHub();
    tap("btnPlayStage", play);
}

void ClassicMenuPilot::TitleMenu() {
    auto* menu = world_.FindObjectOfType<game::MainMenuScript2>();
    if (!menu || world_.service<engine::GuiSystem>().Commands().empty()) {
        return;
    }
    const float W = screenW(), H = screenH();
    if (menu->HelpOpen()) {
        tap("btnBack", {0, 0, 0.08f * W, 0.08f * W});
        return;
    }
    if (!menu->LevelsOpen()) {
        tap("btnPlay", {0.1f * W, 0.4f * H, 0.25f * W, 0.25f * W});
        return;
    }
    if (landscape_ != 0) {
        engine::Debug::Log(
            "ClassicMenuPilot: every level button of the title menu opens the first landscape");
        // Set to 0 so that the line above is logged only once, even if this method runs again.
        landscape_ = 0;
    }
    HandStageToHub();
    const float x = stage_ == 1 ? 0.2f : stage_ == 2 ? 0.4f : 0.6f;
    // The temporary string lives until tap returns, so c_str() stays valid through the call.
    tap(fmt::format("btnLevel{}", stage_).c_str(), {x * W, 0.53f * H, 0.15f * W, 0.15f * W});
}

void ClassicMenuPilot::StageBrowser() {
    auto* browser = world_.FindObjectOfType<game::LevelManager>();
    if (!browser || world_.service<engine::GuiSystem>().Commands().empty()) {
        return;
    }
    const float W = screenW(), H = screenH();
    // Checked before browsing, so a stage that cannot be played here fails at once instead of
    // after a string of taps.
    if (stage_ != 1) {
        Fail("the stage browser plays stage 1 only");
        return;
    }
    if (browser->BrowsedStage() != 1) {
        tap("btnNextLevel", {0.75f * W, 0.7f * H, 0.25f * W, 0.2f * H});
        return;
    }
    HandStageToHub();
    tap("btnPlayStage", {0.375f * W, 0.7f * H, 0.25f * W, 0.2f * H});
}

} // namespace hg::app
