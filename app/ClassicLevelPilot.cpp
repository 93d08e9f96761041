/*
 * Plays a level with the Autoplay bot and interrupts it once for a round through the pause dialog.
 * In a frame AfterFrame either lets the bot act or works the dialogs, not both, so the two do not
 * start taps side by side. The round goes from Waiting through Pausing, Paused and, at full
 * volume, Muting and Unmuting, to Resuming and Playing. A new GameManagerScript object starts the
 * round afresh, and a finished level stops bot and dialogs alike.
 */
#include "app/ClassicLevelPilot.h"

#include "app/Autoplay.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/GuiSystem.h"
#include "game/animals/PredatorAnimal.h"
#include "game/animals/PreyAnimal.h"
#include "game/level/GameManagerScript.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <vector>

namespace hg::app {

namespace {

// The wave whose flight to its post is the pilot's moment: wave 1's flight is too short to tap in.
constexpr int kPauseWave = 2;
constexpr int kMaxTries = 3;

bool rifleInHand(game::GameManagerScript& d) {
    kit::GunHandler* handler = d.gunHanddle.get();
    kit::Gun* gun = handler ? handler->currentGun.get() : nullptr;
    return gun && gun->active;
}

// Every animal of the waves in play that is still alive, by object id.
template <class F> void forLiveAnimals(engine::World& w, F&& f) {
    for (auto* p : w.FindObjectsOfType<game::PreyAnimal>()) {
        if (!p->dead()) {
            f(p->gameObject());
        }
    }
    for (auto* p : w.FindObjectsOfType<game::PredatorAnimal>()) {
        if (!p->dead()) {
            f(p->gameObject());
        }
    }
}

} // namespace

ClassicLevelPilot::ClassicLevelPilot(engine::World& w, Autoplay& bot, bool touch)
    : world_(w), bot_(bot), hands_(w, touch) {}

void ClassicLevelPilot::Say(const std::string& line) {
    world_.log().Write("ClassicLevelPilot: " + line);
}

void ClassicLevelPilot::StartLevel(game::GameManagerScript& d) {
    level_ = d.gameObject().InstanceId();
    step_ = Step::Waiting;
    frames_ = 0;
    tries_ = 0;
    before_.clear();
}

bool ClassicLevelPilot::tap(std::string_view style) {
    for (const auto& c : world_.service<engine::GuiSystem>().Commands()) {
        // Matching is by style name alone; the first button drawn with it is tapped, at its centre
        // turned from GUI to screen coordinates.
        if (c.kind == engine::GuiDrawCommand::Kind::Button && c.styleName == style) {
            hands_.TapAt(engine::GuiSystem::GuiToScreen(c.rect.Center()));
            return true;
        }
    }
    return false;
}

template <class Done>
void ClassicLevelPilot::PressUntil(std::string_view style, Done done, Step next, Step giveUp) {
    // Asked before anything else, so a tap that has taken effect ends the step without a further
    // one.
    if (done()) {
        step_ = next;
        frames_ = 0;
        tries_ = 0;
        return;
    }
    // The counter stands still while the hands are busy. With a wait of 12, taps go out at counts
    // 0, 12 and 24; at 36 the three tries are used up and the step goes to giveUp.
    if (hands_.Busy() || frames_++ % kTapWaitFrames != 0) {
        return;
    }
    if (tries_ == kMaxTries) {
        Say(fmt::format("the {} button did nothing; going on", style));
        step_ = giveUp;
        frames_ = 0;
        tries_ = 0;
        return;
    }
    ++tries_;
    // A button that was not drawn uses up a try as well, so the pilot cannot get stuck waiting for
    // it.
    if (!tap(style)) {
        Say(fmt::format("no {} button on screen", style));
    }
}

void ClassicLevelPilot::NotePositions() {
    before_.clear();
    forLiveAnimals(world_,
                   [this](engine::GameObject& g) { before_[g.InstanceId()] = g.transform().position(); });
}

// Positions are compared exactly, so the slightest shift counts as going on. An animal that
// appeared or died since NotePositions is left out of both lists.
void ClassicLevelPilot::ReportStillness() {
    std::vector<std::string> still, moving;
    forLiveAnimals(world_, [&](engine::GameObject& g) {
        const auto it = before_.find(g.InstanceId());
        if (it == before_.end()) {
            return;
        }
        (it->second == g.transform().position() ? still : moving).push_back(g.name);
    });
    auto list = [](const std::vector<std::string>& names) {
        return names.empty() ? std::string("-") : fmt::format("{}", fmt::join(names, ", "));
    };
    Say(fmt::format("while paused, stood still: {}; went on: {}", list(still), list(moving)));
}

void ClassicLevelPilot::AfterFrame() {
    game::GameManagerScript* d = game::GameManagerScript::InScene();
    if (!d) {
        return;
    }
    if (d->gameObject().InstanceId() != level_) {
        StartLevel(*d);
    }
    if (d->LevelComplete() || d->IsGameOver()) {
        return;
    }
    switch (step_) {
    case Step::Waiting:
        // The rifle is away and the bot's hands are free: the moment for the dialogs.
        if (d->currWave >= kPauseWave && !d->isViewMode && !d->isPaused && !rifleInHand(*d)) {
            Say(fmt::format("pausing at wave {}", d->currWave));
            step_ = Step::Pausing;
            frames_ = 0;
            return;
        }
        break;
    case Step::Pausing:
        PressUntil(
            "btnPause", [d] { return d->isPaused; }, Step::Paused, Step::Playing);
        // PressUntil may just have changed step_: positions are noted once, in the frame in which
        // the pause is first seen.
        if (step_ == Step::Paused) {
            NotePositions();
        }
        return;
    case Step::Paused:
        if (++frames_ >= kPausedFrames) {
            ReportStillness();
            // The sound button shows only at full or no volume.
            step_ = engine::AudioListener::volume() == 1.0f ? Step::Muting : Step::Resuming;
            frames_ = 0;
        }
        return;
    case Step::Muting:
        // If muting fails there is nothing to undo, so giving up skips Unmuting.
        PressUntil(
            "btnSoundOn", [] { return engine::AudioListener::volume() == 0.0f; }, Step::Unmuting,
            Step::Resuming);
        return;
    case Step::Unmuting:
        PressUntil(
            "btnSoundOff", [] { return engine::AudioListener::volume() == 1.0f; }, Step::Resuming,
            Step::Resuming);
        return;
    case Step::Resuming:
        // Both ways out lead to Playing, so the bot gets the level back even when the button did
        // nothing.
        PressUntil(
            "btnResume", [d] { return !d->isPaused; }, Step::Playing, Step::Playing);
        if (step_ == Step::Playing) {
            Say("resumed");
        }
        return;
    case Step::Playing:
        break;
    }
    bot_.AfterFrame();
}

} // namespace hg::app
