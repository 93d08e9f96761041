#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hg::engine {
class GameObject;
class Scrollbar;
class Text;
} // namespace hg::engine

namespace hg::kit {
class Gun;
}

namespace hg::game {

// Sits beside the rifle's gun component. In slider mode, while the scope is up, it turns the zoom slider's
// stop into the view camera's field of view and the matching look sensitivity; it shows the scope overlay
// while zooming and the mini-map while the rifle is out.
class GunZoomController final : public engine::Component {
public:
    // Scope overlay, shown only while zooming with the view camera on.
    engine::Ref<engine::GameObject> scopeHUD;
    // The zoom slider: value 0..1 snapped to its steps.
    engine::Ref<engine::Scrollbar> bar;
    engine::Ref<engine::GameObject> miniMap;
    // The scope's magnification beside its lens ("6.0×"), written while zooming; optional.
    engine::Ref<engine::Text> magnification;
    // The gun component on this object, taken at creation.
    engine::Ref<kit::Gun> ref_Gun;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The zoom list entry a slider at `value` with `steps` stops selects: value ÷ (1 ÷ steps), half to even.
    // The top stop selects entry `steps`; a continuous slider (0 steps) always selects entry 0.
    static int ZoomIndex(float value, int steps);
    // How many times larger a view `fieldOfView` wide shows things than one `restFieldOfView` wide.
    static float Magnification(float restFieldOfView, float fieldOfView);
};

} // namespace hg::game
