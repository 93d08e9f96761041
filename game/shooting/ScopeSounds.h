#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hg::engine {
class Scrollbar;
} // namespace hg::engine

namespace hg::kit {
class Gun;
}

namespace hg::game {

// Sits beside the rifle and its zoom controller and makes the scope heard: a click as it comes up and as it
// goes down, and a tick for each stop the zoom slider passes while the scope is up. It only listens to the
// rifle's state, so a scope opened or closed by anyone (the button, the level closing it after a kill)
// sounds alike.
class ScopeSounds final : public engine::Component {
public:
    engine::Ref<engine::Scrollbar> bar;
    engine::ClipRef openSound;
    engine::ClipRef closeSound;
    engine::ClipRef stepSound;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    int SliderStop() const;
    void play(const engine::ClipRef& clip);

    engine::Ref<kit::Gun> gun_;
    bool wasZooming_ = false;
    int lastStop_ = 0;
};

} // namespace hg::game
