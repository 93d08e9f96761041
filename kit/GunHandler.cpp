/*
 * Keeps one gun of a list active and records it in currentGun for other code to read. Awake fills
 * the list if it is empty, gives each live gun the view camera and its resting field of view, and
 * only then selects, so the chosen gun is already set up when it is activated.
 */
#include "kit/GunHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsService.h"
#include "engine/render/Camera.h"

namespace hg::kit {

void GunHandler::Awake() {
    if (guns.empty()) {
        for (Gun* g : gameObject().GetComponentsInChildren<Gun>(true)) {
            guns.emplace_back(*g);
        }
    }
    if (auto* cam = viewCamera.get()) {
        for (auto& g : guns) {
            if (Gun* gun = g.get()) {
                gun->normalCamera = *cam;
                gun->restFieldOfView = cam->fieldOfView;
            }
        }
    }
    selectGun(engine::PlayerPrefs::GetInt("gun_Selected", 0));
}

void GunHandler::selectGun(int index) {
    engine::Camera* cam = viewCamera.get();
    if (!cam) {
        engine::Debug::Log("GunHandler: no view camera, no gun brought out");
        return;
    }
    if (!cam->enabled()) {
        return;
    }
    // Comes after the camera checks, so a missing or disabled camera leaves the guns and
    // currentGun as they were.
    for (auto& g : guns) {
        if (Gun* gun = g.get()) {
            gun->setActive(false);
        }
    }
    // With three guns, a saved 3 fails the range test and becomes 0; a dead entry within the range
    // does too.
    if (index < 0 || index >= static_cast<int>(guns.size()) || !guns[static_cast<size_t>(index)]) {
        // Another menu saves weapons from 1; rather than leave the player without a rifle, hand over the
        // first.
        if (guns.empty() || !guns[0]) {
            engine::Debug::Logf("GunHandler: no gun at {} of {}, none in hand", index, guns.size());
            currentGun.Reset();
            return;
        }
        engine::Debug::Logf("GunHandler: no gun at {} of {}, taking the first", index, guns.size());
        index = 0;
    }
    currentGun = guns[static_cast<size_t>(index)];
    currentGun->setActive(true);
}

} // namespace hg::kit
