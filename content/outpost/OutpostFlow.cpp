#include "content/outpost/OutpostFlow.h"

#include "content/outpost/OutpostNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shooting/DamageManager.h"
#include "kit/ActionCameraController.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace hg::content {

namespace {

bool down(const engine::Ref<game::DamageManager>& d) {
    const game::DamageManager* m = d.get();
    return !m || m->dead();
}

} // namespace

void OutpostFlow::Start() {
    engine::Time::SetTimeScale(1.0f);
    if (auto* h = handler.get()) {
        h->selectGun(0);
    }
    if (auto* c = playerControl.get()) {
        c->SetActive(true);
    }
}

int OutpostFlow::SoldiersDown() const {
    return static_cast<int>(std::count_if(soldiers.begin(), soldiers.end(), down));
}

int OutpostFlow::PlayerHealth() const {
    const game::DamageManager* p = player.get();
    return p ? std::max(p->hp, 0) : 0;
}

std::string OutpostFlow::FailNote() const {
    return Lost() ? OutpostNames::kFailNote : "";
}

void OutpostFlow::Update() {
    const int health = PlayerHealth();
    const int fallen = SoldiersDown();
    if (health != shownHealth_) {
        if (health < shownHealth_) {
            FlashHit();
            PointToShooter();
        }
        shownHealth_ = health;
        if (auto* t = healthText.get()) {
            t->text = fmt::format("Health {}", health);
        }
    }
    if (fallen != shownDown_) {
        shownDown_ = fallen;
        if (auto* t = soldiersText.get()) {
            t->text = fmt::format("Soldiers {}/{}", SoldierCount() - fallen, SoldierCount());
        }
    }
    // Nothing opens over the pause screen: a result waits for Resume.
    if (Finished() || paused_) {
        return;
    }
    // The player's body is gone for good once its death has run; its health reads 0 then too.
    if (down(player)) {
        end(Result::Lost);
    } else if (!soldiers.empty() && fallen == SoldierCount()) {
        end(Result::Won);
    }
}

void OutpostFlow::FlashHit() {
    if (auto* f = hitFlash.get()) {
        // Off and on again, so a hit during the flash shows it for its full time once more.
        f->SetActive(false);
        f->SetActive(true);
    }
}

void OutpostFlow::PointToShooter() {
    const game::DamageManager* me = player.get();
    engine::Image* arc = hitArc.get();
    const kit::GunHandler* hands = handler.get();
    const engine::Camera* view = hands ? hands->viewCamera.get() : nullptr;
    if (!me || !arc || !view || hitArcs.empty() || glm::length(me->hitvelocity) < 1e-4f) {
        return;
    }
    // The shot flew along its velocity: the shooter is the other way, measured clockwise from where the
    // player looks, on the ground's plane.
    const glm::vec3 from = -me->hitvelocity;
    const glm::vec3 ahead = view->transform().Forward();
    const glm::vec3 right = view->transform().right();
    const float degrees =
        glm::degrees(std::atan2(glm::dot(glm::vec2(from.x, from.z), glm::vec2(right.x, right.z)),
                                glm::dot(glm::vec2(from.x, from.z), glm::vec2(ahead.x, ahead.z))));
    const int n = static_cast<int>(hitArcs.size());
    const int sector =
        (static_cast<int>(std::lround(degrees / (360.0f / static_cast<float>(n)))) % n + n) % n;
    arc->sprite = hitArcs[static_cast<std::size_t>(sector)];
    arc->gameObject().SetActive(false);
    arc->gameObject().SetActive(true);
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
    if (command == "Pause" && !Finished() && !paused_) {
        paused_ = true;
        // Put the scope away, as a level's pause does, so its ring is not left over the panel.
        if (auto* h = handler.get()) {
            if (kit::Gun* gun = h->currentGun.get()) {
                gun->zooming = false;
            }
        }
        // A kill's slow motion would otherwise go on easing the world back to speed behind the panel.
        if (auto* action = kit::ActionCameraController::instance()) {
            action->HoldTime();
        }
        engine::Time::SetTimeScale(0.0f);
        if (auto* s = pauseScreen.get()) {
            s->SetActive(true);
        }
    } else if (command == "Resume" && paused_) {
        paused_ = false;
        auto* action = kit::ActionCameraController::instance();
        if (!action || !action->ReleaseTime()) {
            engine::Time::SetTimeScale(1.0f);
        }
        if (auto* s = pauseScreen.get()) {
            s->SetActive(false);
        }
    } else if (command == "Restart") {
        engine::Time::SetTimeScale(1.0f);
        engine::Scenes::LoadScene(OutpostNames::kScene);
    } else if (command == "Home" || command == "Next") {
        engine::Time::SetTimeScale(1.0f);
        engine::Scenes::LoadScene("MainMenu");
    } else {
        engine::Debug::Logf("OutpostFlow: no command \"{}\"", command);
    }
}

} // namespace hg::content
