/*
 * Drives the menus as a state machine whose state is mostly the screen itself: AfterFrame looks at
 * what is shown, makes at most one tap and returns, and the next call looks again. Ads come first,
 * then a running level, the consent question and the main menu's screens. A tap that finds no
 * control is simply tried again on a later frame. Only what the screen cannot tell is remembered:
 * stages won, whether the bullet was chosen, videos asked for and two timestamps in unscaled time.
 */
#include "app/MenuPilot.h"

#include "content/levels/LevelNames.h"
#include "content/menu/MenuNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/level/LevelManager2.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

namespace hg::app {

namespace {

using content::MenuNames;

// Real seconds the pilot reads a result screen before it leaves it, and waits after asking for a video.
constexpr double kReadResult = 1.0;
constexpr double kVideoPatience = 1.0;
// Videos the pilot sits through before it gives up on an unlock that does not come.
constexpr int kMostVideos = 8;

bool shown(engine::World& w, std::string_view name) {
    return w.Find(name) != nullptr;
}

bool anyTextHolds(engine::World& w, std::string_view needle) {
    for (auto* t : w.FindObjectsOfType<engine::Text>()) {
        if (t->text.find(needle) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// 1-based index of the card shown among `card`1..`card`count, 0 when none is.
int shownCard(engine::World& w, const char* card, int count) {
    // Counts upward, so the lowest number is returned if two cards are shown at once.
    for (int i = 1; i <= count; ++i) {
        if (shown(w, fmt::format("{}{}", card, i))) {
            return i;
        }
    }
    return 0;
}

} // namespace

MenuPilot::MenuPilot(engine::World& w, Plan plan, bool touch) : world_(w), plan_(plan), hands_(w, touch) {}

double MenuPilot::Now() const {
    // Unscaled time keeps the pilot's waits running when the game's time scale is slowed or zero.
    return world_.time().unscaledTime;
}

void MenuPilot::Fail(const std::string& why) {
    // A non-empty failure_ is what Failed() tests, so this call also makes done() true and ends
    // the pilot's work.
    failure_ = "MenuPilot: " + why;
    world_.log().Write(failure_);
}

bool MenuPilot::tap(const char* name) {
    if (!hands_.TapControl(name)) {
        return false;
    }
    world_.log().Write(fmt::format("MenuPilot: tap {}", name));
    return true;
}

void MenuPilot::AfterFrame() {
    // While an earlier tap is still being played out, or a video was just asked for, the screen
    // may not show the effect yet; acting on it could press twice.
    if (done() || hands_.Busy() || Now() < idleUntil_) {
        return;
    }
    if (CloseAd()) {
        return;
    }
    const std::string& scene = world_.scenes().ActiveSceneName();
    inLevel_ = world_.FindObjectOfType<game::LevelManager2>() != nullptr;
    if (inLevel_) {
        level();
        return;
    }
    // Outside a level no result is being timed; the reset lets the next win screen be counted as a
    // new one.
    resultAt_ = -1;
    // Both buttons must be there before the screen is taken for the consent question.
    if (hands_.FindControl("Yes") && hands_.FindControl("No")) {
        tap(plan_.consent ? "Yes" : "No");
        return;
    }
    if (scene == "MainMenu") {
        menu();
    }
}

bool MenuPilot::CloseAd() {
    if (!hands_.FindControl("AdClose")) {
        return false;
    }
    // A rewarded video says how long until its reward; closing it earlier would lose the reward.
    if (!anyTextHolds(world_, "Reward in")) {
        tap("AdClose");
    }
    // True even when the ad is only being waited for: it keeps AfterFrame from acting on the
    // screens behind it.
    return true;
}

void MenuPilot::level() {
    auto* flow = game::hub().ref_LevelManager2.get();
    if (!flow) {
        return;
    }
    // Failure is looked at before the win screen and ends the whole plan, not just this stage.
    if (auto* fail = flow->failScreen.get(); fail && fail->activeInHierarchy()) {
        const auto* reason = flow->lvlFailtxt.get();
        this->Fail(fmt::format("the level failed: {}", reason ? reason->text : std::string()));
        return;
    }
    auto* win = flow->winScreen.get();
    if (!win || !win->activeInHierarchy()) {
        resultAt_ = -1;
        return;
    }
    // A negative resultAt_ means this win screen has not been counted. The first frame that sees
    // it stamps the time and adds one win; later frames only wait, so won_ grows once per screen
    // however long it stays up.
    if (resultAt_ < 0) {
        resultAt_ = Now();
        ++won_;
        // Makes the pilot visit the bullet screen again before the next stage when the plan names
        // a bullet.
        bulletChosen_ = false;
        world_.log().Write(fmt::format("MenuPilot: stage won ({} of {})", won_, plan_.stages));
        return;
    }
    if (Now() - resultAt_ >= kReadResult) {
        tap(content::LevelNames::kNextButton);
    }
}

void MenuPilot::menu() {
    // The order matters: the loading screen blocks every move, and the sub-screens are tested
    // before the main container, so its buttons are pressed only when none of them is shown.
    if (shown(world_, MenuNames::kLoadingScreen)) {
        return;
    }
    if (shown(world_, MenuNames::kBulletScreen)) {
        BulletScreen();
        return;
    }
    if (shown(world_, MenuNames::kStageScreen)) {
        stageScreen();
        return;
    }
    if (shown(world_, MenuNames::kWeaponScreen)) {
        WeaponScreen();
        return;
    }
    if (!shown(world_, MenuNames::kMainContainer)) {
        return;
    }
    if (won_ >= plan_.stages) {
        finished_ = true;
        world_.log().Write("MenuPilot: back on the main screen");
        return;
    }
    if (plan_.bullet >= 0 && !bulletChosen_) {
        tap(MenuNames::kBullets);
        return;
    }
    tap(MenuNames::kPlay);
}

bool MenuPilot::StepTo(const char* card, int count, int target, const char* left, const char* right) {
    const int at = shownCard(world_, card, count);
    // No card shown gives false without a tap, unless target is 0 too. Otherwise each call moves
    // one card: at 5 with target 7, two calls tap right and the third returns true.
    if (at == 0 || at == target) {
        return at == target;
    }
    tap(at < target ? right : left);
    return false;
}

bool MenuPilot::WatchVideo(const char* button, const char* what) {
    // The count is shared by bullets and weapons and is not reset between stages. Eight videos are
    // allowed; the ninth request fails the pilot.
    if (++videosWatched_ > kMostVideos) {
        Fail(fmt::format("{} stayed locked after {} videos", what, kMostVideos));
        return false;
    }
    tap(button);
    idleUntil_ = Now() + kVideoPatience;
    return true;
}

void MenuPilot::BulletScreen() {
    // The plan counts bullets from 0, the cards from 1: bullet 4 is card 5.
    const int target = plan_.bullet + 1;
    if (plan_.bullet >= 0 &&
        !StepTo(MenuNames::kBulletCard, 16, target, MenuNames::kBulletLeft, MenuNames::kBulletRight)) {
        // StepTo returns false both after a step and when no card is visible; only the second is a
        // failure.
        if (shownCard(world_, MenuNames::kBulletCard, 16) == 0) {
            Fail("the bullet screen shows no bullet");
        }
        return;
    }
    if (hands_.FindControl(MenuNames::kBulletVideo)) {
        WatchVideo(MenuNames::kBulletVideo, fmt::format("bullet {}", plan_.bullet).c_str());
        return;
    }
    if (tap(MenuNames::kBulletSelect)) {
        // Set only when the tap found its control, otherwise the main screen would go on to play
        // without the choice made.
        bulletChosen_ = true;
    }
}

void MenuPilot::stageScreen() {
    const auto* name = world_.Find(MenuNames::kStageName);
    const auto* text = name ? name->GetComponent<engine::Text>() : nullptr;
    int showing = 0;
    if (text) {
        // Reads the leading number of the stage text. Text that does not start with a digit leaves
        // 0, which is below every target and so leads to a tap to the right.
        std::from_chars(text->text.data(), text->text.data() + text->text.size(), showing);
    }
    if (plan_.stage > 0) {
        // Each win moves on one stage and wraps after 3. With stage 2 planned: no wins give
        // (1+0)%3+1 = 2, one win gives 3, two wins give 1.
        const int target = (plan_.stage - 1 + won_) % 3 + 1;
        if (showing != target) {
            tap(showing < target ? MenuNames::kStageRight : MenuNames::kStageLeft);
            return;
        }
    }
    if (plan_.landscape >= 0 &&
        !shown(world_, fmt::format("{}{}", MenuNames::kLandscapeMark, plan_.landscape + 1))) {
        tap(fmt::format("{}{}", MenuNames::kLandscape, plan_.landscape + 1).c_str());
        return;
    }
    // Tested only after stage and landscape are settled, so a locked stage that is merely passed
    // on the way does not end the run.
    if (shown(world_, MenuNames::kStageLock)) {
        Fail(fmt::format("stage {} is locked", showing));
        return;
    }
    tap(MenuNames::kStageNext);
}

void MenuPilot::WeaponScreen() {
    // Unlike the bullet screen, finding no gun card is not a failure here: the pilot just looks
    // again next frame.
    if (plan_.weapon >= 0 &&
        !StepTo(MenuNames::kGunCard, 3, plan_.weapon + 1, MenuNames::kGunLeft, MenuNames::kGunRight)) {
        return;
    }
    if (hands_.FindControl(MenuNames::kGunVideo)) {
        WatchVideo(MenuNames::kGunVideo, fmt::format("weapon {}", plan_.weapon).c_str());
        return;
    }
    tap(MenuNames::kGunNext);
}

} // namespace hg::app
