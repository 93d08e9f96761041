/*
 * Shows brief on-screen confirmation of hits and kills. Other code calls the static ConfirmHit and
 * ConfirmKill, which find the current instance and do nothing without one. Each display has a
 * named hide routine that is restarted on every new event, so an older timer cannot cut a newer
 * display short.
 */
#include "game/level/HitFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/animals/PredatorAnimal.h"
#include "game/shooting/DamageManager.h"
#include "game/shooting/HitZone.h"
#include "game/shooting/Hit_Body.h"
#include "kit/HitReceiver.h"

#include <fmt/format.h>

namespace hg::game {

namespace {

// Weak, so a scene unloaded without ceremony leaves nothing dangling.
engine::Ref<HitFeedback>& current() {
    static engine::Ref<HitFeedback> ref;
    return ref;
}

} // namespace

HitFeedback* HitFeedback::instance() {
    return current().get();
}

void HitFeedback::Awake() {
    // The latest instance to wake takes over from any earlier one.
    current() = *this;
}

void HitFeedback::OnDestroy() {
    // An old instance destroyed after a new one has registered must not clear the new one's
    // reference.
    if (current().get() == this) {
        current().Reset();
    }
}

void HitFeedback::ShowHitMarker() {
    engine::GameObject* marker = hitMarker.get();
    if (!marker) {
        return;
    }
    marker->SetActive(true);
    // A new hit keeps the marker up from now on.
    StopRoutine("marker");
    StartRoutine(HideMarker(), "marker");
}

void HitFeedback::ShowKill(std::string text) {
    engine::Text* line = killText.get();
    if (!line) {
        return;
    }
    line->text = std::move(text);
    line->gameObject().SetActive(true);
    StopRoutine("kill");
    StartRoutine(HideKill(), "kill");
}

engine::Routine HitFeedback::HideMarker() {
    // Real time keeps the marker's duration the same during slow motion or with the time scale at
    // 0.
    co_await engine::WaitForSecondsRealtime{markerSeconds};
    if (engine::GameObject* marker = hitMarker.get()) {
        marker->SetActive(false);
    }
}

engine::Routine HitFeedback::HideKill() {
    co_await engine::WaitForSecondsRealtime{killSeconds};
    if (engine::Text* line = killText.get()) {
        line->gameObject().SetActive(false);
    }
}

void HitFeedback::ConfirmHit() {
    if (HitFeedback* feedback = instance()) {
        feedback->ShowHitMarker();
    }
}

std::string HitFeedback::KillLine(const kit::HitReceiver& zone) {
    // Either sign is enough for a head hit: the object's tag or the receiver's type.
    const bool head = zone.gameObject().tag == Hit_Body::kHeadTag || dynamic_cast<const HitHead*>(&zone);
    if (const PredatorAnimal* animal = zone.gameObject().GetComponentInParent<PredatorAnimal>()) {
        // A killerName of "Wolf" gives "Wolf down".
        return head ? "Head shot" : fmt::format("{} down", animal->kind().killerName);
    }
    // An armed enemy, whose hit points ran out.
    if (zone.gameObject().GetComponentInParent<DamageManager>()) {
        return head ? "Head shot" : "Enemy down";
    }
    // An empty line tells ConfirmKill to show nothing for a victim that is neither a predator nor
    // an armed enemy.
    return {};
}

void HitFeedback::ConfirmKill(const kit::HitReceiver& zone) {
    HitFeedback* feedback = instance();
    if (!feedback) {
        return;
    }
    if (std::string line = KillLine(zone); !line.empty()) {
        feedback->ShowKill(std::move(line));
    }
}

} // namespace hg::game
