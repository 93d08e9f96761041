#pragma once

#include "app/InputDriver.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>

namespace hg::engine {
class Camera;
class World;
} // namespace hg::engine

namespace hg::game {
class EnemyAdvanced;
}

namespace hg::kit {
class Gun;
}

namespace hg::app {

// The bot for the Outpost, through the input layer only, as Autoplay plays a level: between two frames it
// picks the nearest armed soldier still standing that it has a clear line to, turns the view onto the
// soldier's chest with the held drag, and taps the fire button once the sights are on it.
class OutpostPilot {
public:
    static constexpr const char* kScene = "Outpost";

    explicit OutpostPilot(engine::World& w, bool touch = false) : world_(w), hands_(w, touch) {}
    void AfterFrame();
    int Shots() const { return shots_; }

    // A per-frame hook that runs the pilot, then `next` (when set): for GameApp's afterEachFrame.
    static std::function<void(engine::World&)> chain(engine::World& w, bool touch,
                                                     std::function<void(engine::World&)> next);

private:
    kit::Gun* GunInHand() const;
    game::EnemyAdvanced* PickTarget(const glm::vec3& eye) const;
    static glm::vec3 Chest(const game::EnemyAdvanced& s);
    bool LineClear(const glm::vec3& eye, const game::EnemyAdvanced& s) const;

    engine::World& world_;
    InputDriver hands_;
    double nextShotAt_ = 0;
    int shots_ = 0;
};

} // namespace hg::app
