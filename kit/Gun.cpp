/*
 * Takes a rifle from trigger to bullet and keeps its view and model in step. Shoot checks the hand
 * and the cadence, fire picks the bullet and its starting point, and spawnBullet creates it,
 * stamps the shot time and starts the recoil before calling OnShot. Update eases the field of
 * view, hides the model while zooming and runs the raise and recoil offsets down to zero.
 * PlaceModel adds both offsets to the remembered rest place, so that place must be recorded before
 * the model is first moved.
 */
#include "kit/Gun.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsService.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace hg::kit {

using engine::Debug;

const engine::MethodTable& Gun::methods() {
    static const engine::MethodTable table =
        engine::MethodTable::of<Gun>().Add("Shoot", &Gun::Shoot).Add("ToggleZoom", &Gun::ToggleZoom);
    return table;
}

void Gun::Awake() {
    RememberRest();
}

void Gun::RememberRest() {
    // Recorded once only: a later call could find the model lowered or kicked back and take that
    // for its rest place.
    if (!restKnown_) {
        restLocalPosition_ = transform().localPosition;
        restKnown_ = true;
    }
}

void Gun::setActive(bool state) {
    // Needed here as well as in Awake, in case the rifle is switched before it wakes; PlaceModel
    // below already moves it.
    RememberRest();
    active = state;
    zooming = false;
    zoomIndex = 0;
    recoilOffset_ = 0.0f;
    // Brought out from below the view; the update raises it back.
    raiseOffset_ = raiseDistance;
    PlaceModel();
    gameObject().SetActive(state);
    if (auto* cam = normalCamera.get()) {
        cam->fieldOfView = restFieldOfView;
    }
}

float Gun::ZoomFieldOfView(int index) const {
    if (zoomFOVLists.empty()) {
        return restFieldOfView;
    }
    const int last = static_cast<int>(zoomFOVLists.size()) - 1;
    // With steps {30, 15}, index 5 gives 15 and index -1 gives 30.
    return zoomFOVLists[static_cast<size_t>(std::clamp(index, 0, last))];
}

float Gun::TargetFieldOfView() const {
    return zooming ? ZoomFieldOfView(zoomIndex) : restFieldOfView;
}

float Gun::LookSensitivity() const {
    return zooming ? sensitivityZoom : sensitivity;
}

float Gun::ZoomedSensitivityFor(float fieldOfView) const {
    // With sensitivity 1, a view of 60 degrees gives 0.96 and one of 15 degrees gives 0.24.
    return fieldOfView * ((sensitivity * 0.16f) / 10.0f);
}

void Gun::EaseFieldOfView(engine::Camera& camera, float target) {
    // The exponential makes the easing add up across frames: two of 0.05 s leave e^-0.5 × e^-0.5,
    // about 37% of the gap, just as one of 0.1 s does.
    const float closed = 1.0f - std::exp(-kZoomRate * engine::Time::unscaledDeltaTime());
    camera.fieldOfView += (target - camera.fieldOfView) * closed;
}

void Gun::ToggleZoom() {
    if (zoomMode == ZoomMode::Slider || zoomFOVLists.empty()) {
        // The slider picks the step; the button only opens and closes the scope.
        zooming = !zooming;
        zoomIndex = 0;
        return;
    }
    // Button mode walks the steps, then closes the scope.
    if (!zooming) {
        zooming = true;
        zoomIndex = 0;
    } else if (zoomIndex + 1 < static_cast<int>(zoomFOVLists.size())) {
        // With three steps, successive presses give steps 0, 1 and 2, then the closed scope.
        ++zoomIndex;
    } else {
        zooming = false;
        zoomIndex = 0;
    }
}

void Gun::Update() {
    // While another controller zooms the view, the scope is its alone.
    const bool ownZoom = !(zooming && zoomDrivenElsewhere);
    auto* cam = normalCamera.get();
    if (cam && ownZoom) {
        EaseFieldOfView(*cam, TargetFieldOfView());
    }
    if (ownZoom && zooming && !zoomFOVLists.empty()) {
        // Matched to the view on screen, not to where it is heading.
        sensitivityZoom = ZoomedSensitivityFor(cam ? cam->fieldOfView : ZoomFieldOfView(zoomIndex));
    }
    // Acts only on a change. setActive closes the scope without touching the renderers, so they
    // come back here on the next update.
    if (zooming != modelHidden_) {
        HideModel(zooming);
    }
    if (raiseOffset_ > 0.0f || recoilOffset_ > 0.0f) {
        const float dt = engine::Time::deltaTime();
        raiseOffset_ = std::max(0.0f, raiseOffset_ - raiseSpeed * dt);
        recoilOffset_ = std::max(0.0f, recoilOffset_ - recoilReturn * dt);
        PlaceModel();
    }
}

void Gun::HideModel(bool hide) {
    modelHidden_ = hide;
    if (hide) {
        for (auto* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
            if (r->enabled()) {
                r->SetEnabled(false);
                hiddenRenderers_.emplace_back(*r);
            }
        }
        return;
    }
    for (auto& r : hiddenRenderers_) {
        // A renderer may have been destroyed while the scope was open.
        if (r.Alive()) {
            r->SetEnabled(true);
        }
    }
    hiddenRenderers_.clear();
}

void Gun::PlaceModel() {
    transform().localPosition = restLocalPosition_ + glm::vec3(0.0f, -raiseOffset_, -recoilOffset_);
}

bool Gun::CanShoot() const {
    // lastShotTime starts at 0, so without the flag a shot in the first fireInterval seconds of
    // game time would be refused.
    return !hasShot_ || engine::Time::time() >= lastShotTime + fireInterval;
}

bool Gun::Shoot() {
    if (!active || !CanShoot()) {
        return false;
    }
    if (!fire()) {
        return false;
    }
    // Raised last, so listeners already see the new lastShotTime and the effects of the shot
    // hooks.
    fired.Invoke();
    return true;
}

bool Gun::fire() {
    if (lastTarget) {
        if (lastBulletPrefabs.empty()) {
            Debug::Log("Gun: no last-shot bullet set, firing a regular one");
        } else {
            const int saved = engine::PlayerPrefs::GetInt("BulletData", 0);
            const int last = static_cast<int>(lastBulletPrefabs.size()) - 1;
            int index = saved;
            // With three prefabs the valid choices are 0 to 2; a saved 5 falls back to 0 rather
            // than to the nearest end.
            if (saved < 0 || saved > last) {
                index = 0;
                Debug::Logf("Gun: saved bullet {} has no last-shot bullet, using the first", saved);
            }
            const engine::Transform& from = spawnPoint ? spawnPoint->transform() : transform();
            engine::GameObject* bullet =
                spawnBullet(lastBulletPrefabs[static_cast<size_t>(index)], from.position());
            if (!bullet) {
                // lastTarget stays set here, so the next pull of the trigger tries the last-shot
                // bullet again.
                return false;
            }
            OnLastShot(*bullet);
            // Whatever the hook did, the target has had its last bullet.
            lastTarget = false;
            return true;
        }
    }
    glm::vec3 from;
    if (auto* cam = normalCamera.get()) {
        const glm::vec3 centre(static_cast<float>(engine::Screen::Width() / 2),
                               static_cast<float>(engine::Screen::height() / 2), 0.0f);
        from = cam->ScreenToWorldPoint(centre);
    } else {
        from = spawnPoint ? spawnPoint->transform().position() : transform().position();
    }
    return spawnBullet(bulletPrefab, from) != nullptr;
}

engine::GameObject* Gun::spawnBullet(const engine::Prefab& prefab, const glm::vec3& position) {
    if (!prefab) {
        Debug::Log("Gun: no bullet set, nothing fired");
        return nullptr;
    }
    glm::quat rotation = normalCamera ? normalCamera->transform().rotation() : transform().rotation();
    if (spread > 0.0f) {
        const glm::vec3 tilt(engine::Random::Range(-spread, spread), engine::Random::Range(-spread, spread),
                             0.0f);
        // Multiplying on the right tilts the bullet about the aim's own axes, not the world's.
        rotation = rotation * engine::Transform::FromEuler(tilt);
    }
    engine::GameObject& bullet = world().Instantiate(prefab, position, rotation);
    world().Destroy(bullet, bulletLifeTime);
    // Stamped only once a bullet exists, so a pull without a prefab does not use up the cadence.
    lastShotTime = engine::Time::time();
    hasShot_ = true;
    recoilOffset_ = recoilDistance;
    PlaceModel();
    if (auto* audio = gameObject().GetComponent<engine::AudioSource>(); audio && shotSound) {
        audio->PlayOneShot(shotSound, shotVolume);
    }
    // For a killing shot this runs before OnLastShot, which fire calls after this method returns.
    OnShot(bullet);
    return &bullet;
}

void Gun::OnLastShot(engine::GameObject& bullet) {
    if (onLastShot) {
        onLastShot(*this, bullet);
    }
}

void Gun::OnShot(engine::GameObject&) {}

} // namespace hg::kit
