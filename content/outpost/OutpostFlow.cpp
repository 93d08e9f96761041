#include "content/outpost/OutpostFlow.h"

#include "content/outpost/OutpostNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/shooting/DamageManager.h"
#include "kit/GunHandler.h"

#include <fmt/format.h>

#include <algorithm>

namespace hg::content {

namespace {

bool down(const engine::Ref<game::DamageManager>& d) {
    const game::DamageManager* m = d.get();
    return !m || m->dead();
}

} // namespace

void OutpostFlow::Start() {
    engine::Time::setTimeScale(1.0f);
    if (auto* h = handler.get()) {
        h->selectGun(0);
    }
    if (auto* c = playerControl.get()) {
        c->SetActive(true);
    }
}

int OutpostFlow::soldiersDown() const {
    return static_cast<int>(std::count_if(soldiers.begin(), soldiers.end(), down));
}

int OutpostFlow::playerHealth() const {
    const game::DamageManager* p = player.get();
    return p ? std::max(p->hp, 0) : 0;
}

std::string OutpostFlow::failNote() const {
    return lost() ? OutpostNames::kFailNote : "";
}

void OutpostFlow::Update() {
    const int health = playerHealth();
    const int fallen = soldiersDown();
    if (health != shownHealth_) {
        if (health < shownHealth_) {
            flashHit();
        }
        shownHealth_ = health;
        if (auto* t = healthText.get()) {
            t->text = fmt::format("Health {}", health);
        }
    }
    if (fallen != shownDown_) {
        shownDown_ = fallen;
        if (auto* t = soldiersText.get()) {
            t->text = fmt::format("Soldiers {}/{}", soldierCount() - fallen, soldierCount());
        }
    }
    if (finished()) {
        return;
    }
    // The player's body is gone for good once its death has run; its health reads 0 then too.
    if (down(player)) {
        end(Result::Lost);
    } else if (!soldiers.empty() && fallen == soldierCount()) {
        end(Result::Won);
    }
}

void OutpostFlow::flashHit() {
    if (auto* f = hitFlash.get()) {
        // Off and on again, so a hit during the flash shows it for its full time once more.
        f->SetActive(false);
        f->SetActive(true);
    }
}

void OutpostFlow::end(Result r) {
    result_ = r;
    if (auto* c = playerControl.get()) {
        c->SetActive(false);
    }
    if (r == Result::Won) {
        engine::Debug::Log("Outpost cleared");
        if (auto* t = winText.get()) {
            t->text = OutpostNames::kWinNote;
        }
        if (auto* s = winScreen.get()) {
            s->SetActive(true);
        }
    } else {
        engine::Debug::Log("Outpost lost");
        if (auto* t = failText.get()) {
            t->text = OutpostNames::kFailNote;
        }
        if (auto* s = failScreen.get()) {
            s->SetActive(true);
        }
    }
}

void OutpostFlow::ButtonInput(std::string_view command) {
    if (command == "Pause" && !finished()) {
        engine::Time::setTimeScale(0.0f);
        if (auto* s = pauseScreen.get()) {
            s->SetActive(true);
        }
    } else if (command == "Resume") {
        engine::Time::setTimeScale(1.0f);
        if (auto* s = pauseScreen.get()) {
            s->SetActive(false);
        }
    } else if (command == "Restart") {
        engine::Time::setTimeScale(1.0f);
        engine::Scenes::LoadScene(OutpostNames::kScene);
    } else if (command == "Home" || command == "Next") {
        engine::Time::setTimeScale(1.0f);
        engine::Scenes::LoadScene("MainMenu");
    } else {
        engine::Debug::Logf("OutpostFlow: no command \"{}\"", command);
    }
}

} // namespace hg::content
