#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace hg::engine {
class Camera;
class GameObject;
class MeshRenderer;
class Transform;
} // namespace hg::engine

namespace hg::kit {

// The rifle: the scope (zoom mode, zoom steps, the view camera it zooms and its own easing of the field of
// view), the look sensitivities, firing with a cadence between shots, recoil, and putting the rifle away or
// bringing it back.
class Gun : public engine::Component {
public:
    // Slider: the zoom slider picks the step. Button: a button toggles the scope.
    enum class ZoomMode { Slider = 0, Button = 1 };

    ZoomMode zoomMode = ZoomMode::Slider;
    // True while the player looks through the scope.
    bool zooming = false;
    // Field of view of each zoom step; an index past the end uses the last step.
    std::vector<float> zoomFOVLists;
    int zoomIndex = 0;
    // Look sensitivity with the scope closed and open.
    float sensitivity = 1.0f;
    float sensitivityZoom = 1.0f;
    // The first-person view camera; its field of view is what the scope zooms.
    engine::Ref<engine::Camera> normalCamera;
    // The view camera's field of view before any zoom.
    float restFieldOfView = 60.0f;
    // Set by a controller that zooms the view itself (the game's zoom slider): while the scope is up the
    // field of view and the zoomed sensitivity are that controller's alone, so the two never pull against
    // each other. The gun still brings the view back to rest when the scope closes.
    bool zoomDrivenElsewhere = false;

    // What the sights were on when the shot was decided: whether it is the killing shot, where the ray
    // landed and on what.
    bool lastTarget = false;
    engine::RaycastHit targetHit;
    engine::Ref<engine::GameObject> targetObject;

    // The regular bullet, and the last-shot bullets picked by the game's bullet choice.
    engine::Prefab bulletPrefab;
    std::vector<engine::Prefab> lastBulletPrefabs;
    // Where the last-shot bullet leaves from (an object, since a transform is not referenced on its own); the
    // gun's own place when unset. Regular bullets leave the view's centre.
    engine::Ref<engine::GameObject> spawnPoint;
    float bulletLifeTime = 3.0f;
    // Random tilt of each bullet, degrees either way about the aim.
    float spread = 0.0f;

    // The report of each shot, on the rifle's own audio source; silent without a clip or a source.
    engine::ClipRef shotSound;
    float shotVolume = 1.0f;

    // Scaled time of the last shot, and the shortest time between two shots.
    float lastShotTime = 0.0f;
    float fireInterval = 0.5f;

    // Recoil: how far the model kicks back along its local -Z, and how fast it settles (units per second).
    float recoilDistance = 0.08f;
    float recoilReturn = 0.5f;
    // How far below its rest place the model starts when brought out, and how fast it rises (units per
    // second).
    float raiseDistance = 1.0f;
    float raiseSpeed = 4.0f;

    // Whether the rifle is in the player's hands.
    bool active = false;

    // Every shot that left the barrel, the killing shot included.
    engine::Event<> fired;
    // Called for the killing shot after its bullet has been spawned (the game fills in the action sequence).
    std::function<void(Gun&, engine::GameObject& bullet)> onLastShot;

    void Awake() override;
    void Update() override;

    // Shows or hides the rifle with its object; either way the scope is closed and the view unzoomed. Brought
    // out, the model starts below its rest place and rises back.
    void setActive(bool state);

    // Whether the cadence allows a shot now (the first shot always may).
    bool CanShoot() const;
    // The trigger: fires if the rifle is in hand and the cadence allows; true when a bullet left the barrel.
    bool Shoot();
    // The firing step without the checks. With lastTarget set, the last-shot bullet at the saved "BulletData"
    // leaves the spawn point and OnLastShot follows; otherwise the regular bullet leaves the view's centre.
    // Either takes the view camera's rotation, is removed after bulletLifeTime, kicks the model back and
    // stamps lastShotTime.
    bool fire();

    // The scope button. Slider mode opens and closes the scope; button mode walks the zoom steps, then
    // closes it.
    void ToggleZoom();

    // The field of view the scope eases toward this frame.
    float TargetFieldOfView() const;
    // The zoom step's field of view, the last one past the end; restFieldOfView when the list is empty.
    float ZoomFieldOfView(int index) const;
    // What the look control multiplies the pointer by: sensitivityZoom while zooming, else sensitivity.
    float LookSensitivity() const;
    // The zoomed sensitivity for a view `fieldOfView` degrees wide: the narrower the view, the slower the
    // look turns, so a drag moves the picture on screen as far at every zoom.
    float ZoomedSensitivityFor(float fieldOfView) const;

    // How fast the scope's field of view closes its gap: the part left after t real seconds is
    // e^(-kZoomRate t), so even the widest swing (the whole view to the narrowest step) settles within a
    // degree in half a second, at any frame rate and in slow motion alike.
    static constexpr float kZoomRate = 10.0f;
    // One frame of easing `camera`'s field of view toward `target`, by the real frame time.
    static void EaseFieldOfView(engine::Camera& camera, float target);

    HG_METHODS()

protected:
    // The killing shot's hook, after its bullet is in the scene; calls onLastShot by default.
    virtual void OnLastShot(engine::GameObject& bullet);
    // Any shot, after its bullet is in the scene (the animated gun plays its clip here).
    virtual void OnShot(engine::GameObject& bullet);

private:
    engine::GameObject* spawnBullet(const engine::Prefab& prefab, const glm::vec3& position);
    void RememberRest();
    void PlaceModel();
    // Through the scope the rifle would stand in the magnified view: its renderers are off while zooming.
    // Only the ones it switched off come back, so a part hidden by someone else stays hidden.
    void HideModel(bool hide);

    glm::vec3 restLocalPosition_{0.0f};
    bool restKnown_ = false;
    bool hasShot_ = false;
    float recoilOffset_ = 0.0f;
    float raiseOffset_ = 0.0f;
    bool modelHidden_ = false;
    std::vector<engine::Ref<engine::MeshRenderer>> hiddenRenderers_;
};

} // namespace hg::kit
