/*
 * Gathers a level's figures while it is played and turns them into result screen texts and stars.
 * Shots, kills and play time accumulate until ShowFailed or ShowCompleted sets the finished flag,
 * which freezes them; nothing here clears it again. Accuracy is derived from the counters on
 * demand, and the stars from the accuracy.
 */
#include "game/level/LevelStats.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SavedKeys.h"
#include "game/shooting/DestroyTarget.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

namespace hg::game {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// "Bear Killed the Stag": the predator and its prey.
bool predatorReached(const std::string& reason, std::string& predator, std::string& prey) {
    // Built once and shared by later calls. The whole reason must match, and the outputs stay
    // untouched when it does not.
    static const std::regex kill(R"(^(\w+) Killed the (\w+)$)");
    std::smatch m;
    if (!std::regex_match(reason, m, kill)) {
        return false;
    }
    predator = lower(m[1].str());
    prey = lower(m[2].str());
    return true;
}

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    // Texts are optional: an unset one is skipped, so a screen may show only some of the figures.
    if (engine::Text* text = t.get()) {
        text->text = s;
    }
}

constexpr glm::vec4 kStarLit{1.0f, 0.84f, 0.38f, 1.0f};
constexpr glm::vec4 kStarDim{1.0f, 1.0f, 1.0f, 0.18f};

} // namespace

void LevelStats::Update() {
    // Real time, so the slow motion of a last bullet counts as the player lived it; a pause (time scale 0)
    // does not count.
    if (!finished && engine::Time::timeScale() > 0.0f) {
        playSeconds += engine::Time::unscaledDeltaTime();
    }
}

void LevelStats::ShotFired() {
    if (!finished) {
        shotsFired += 1;
    }
}

void LevelStats::PredatorKilled(int zone) {
    if (finished) {
        return;
    }
    kills += 1;
    // A kill through another zone, or with the 0 passed when no zone is known, still counts as a
    // kill.
    if (zone == kHeadZone) {
        headShots += 1;
    }
}

void LevelStats::TameAnimalShot(std::string_view tag) {
    // Kept for ShowFailed, so it has to be called before that for the animal to be named.
    tameAnimalShot = lower(tag);
}

int LevelStats::AccuracyPercent() const {
    if (shotsFired <= 0) {
        return 0;
    }
    // Multiplying first keeps the integer division useful: 2 kills from 3 shots give 200 / 3 = 66.
    // The cap holds when kills outnumber shots, as when one bullet kills two.
    return std::min(100, kills * 100 / shotsFired);
}

int LevelStats::Stars() const {
    const int a = AccuracyPercent();
    // 4 kills from 5 shots give 80 and three stars, 1 from 2 gives 50 and two. Even 0 percent
    // earns one star.
    return a >= kThreeStarAccuracy ? 3 : a >= kTwoStarAccuracy ? 2 : 1;
}

std::string LevelStats::FailDetail(const std::string& reason, std::string_view tameAnimal) {
    std::string predator, prey;
    if (predatorReached(reason, predator, prey)) {
        return fmt::format("The {} reached the {} before your shot did.", predator, prey);
    }
    if (reason == DestroyTarget::kWrongTarget) {
        return tameAnimal.empty() ? std::string("Your shot hit a tame animal.")
                                  : fmt::format("Your shot hit the {}, a tame animal.", tameAnimal);
    }
    // An unrecognised reason gets an empty line, which clears the text on the screen.
    return {};
}

std::string LevelStats::FailTip(const std::string& reason) {
    std::string predator, prey;
    if (predatorReached(reason, predator, prey)) {
        return "Try: shoot the predator closest to its prey first, and open the scope early.";
    }
    if (reason == DestroyTarget::kWrongTarget) {
        return "Try: fire only when the predator alone is in your sights.";
    }
    return {};
}

std::string LevelStats::ClockText(float seconds) {
    // Rounds before splitting, so 59.6 seconds become 60 and read "1:00", never "0:60". Negative
    // times show as "0:00".
    const int s = std::max(0, static_cast<int>(std::lround(seconds)));
    return fmt::format("{}:{:02}", s / 60, s % 60);
}

void LevelStats::ShowFailed(const std::string& reason) {
    finished = true;
    setText(failDetailTxt, FailDetail(reason, tameAnimalShot));
    setText(failTipTxt, FailTip(reason));
}

void LevelStats::ShowCompleted(int stage) {
    finished = true;
    setText(killsTxt, std::to_string(kills));
    setText(headShotsTxt, std::to_string(headShots));
    setText(shotsTxt, std::to_string(shotsFired));
    setText(accuracyTxt, fmt::format("{} %", AccuracyPercent()));
    setText(timeTxt, ClockText(playSeconds));
    const int earned = Stars();
    for (std::size_t i = 0; i < starImgs.size(); ++i) {
        if (engine::Image* img = starImgs[i].get()) {
            // Lights from the left: with two stars earned, images 0 and 1 are lit and 2 is dimmed.
            img->color = static_cast<int>(i) < earned ? kStarLit : kStarDim;
        }
    }
    // The range check comes first, so no record is read or written for another stage. An equal
    // result is not written again.
    if (stage >= 1 && stage <= 3 && SavedKeys::StageStars.Get(stage, 0) < earned) {
        SavedKeys::StageStars.Set(stage, earned);
    }
}

} // namespace hg::game
