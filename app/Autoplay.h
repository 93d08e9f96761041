#pragma once

#include "app/InputDriver.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace hg::engine {
class Camera;
class World;
} // namespace hg::engine

namespace hg::game {
class PredatorAnimal;
}

namespace hg::kit {
class Gun;
}

namespace hg::app {

// The bot that plays a stage as a player would, through the input layer only. Between two frames it looks
// at the scene, picks the predator closest to reaching its prey, turns the view onto where that predator will
// be when the bullet arrives, and taps the fire button once the sights are on it and no tame animal stands in
// the line of fire. It opens the scope for far shots. While the rifle is put away (wave intros, the
// helicopter flying, the last-bullet cinematic) it keeps its hands off.
class Autoplay {
public:
    explicit Autoplay(engine::World& w, bool touch = false) : world_(w), hands_(w, touch) {}

    void AfterFrame();

    int Shots() const { return shots_; }

private:
    struct Track {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        double time = -1;
    };

    void UpdateTracks();
    game::PredatorAnimal* PickTarget();
    glm::vec3 BodyPoint(game::PredatorAnimal& p) const;
    glm::vec3 LeadPoint(game::PredatorAnimal& p, const engine::Camera& cam) const;
    bool LineClear(game::PredatorAnimal& p, const engine::Camera& cam, const glm::vec3& aim) const;
    // Half the size of the predator's body across the line of sight, in metres.
    float BodyRadius(game::PredatorAnimal& p) const;
    kit::Gun* GunInHand() const;
    void LearnBulletSpeed();

    engine::World& world_;
    InputDriver hands_;
    std::map<std::uint64_t, Track> tracks_;
    // This frame's predators, looked up once at the start of the bot's turn.
    std::vector<game::PredatorAnimal*> predators_;
    float bulletSpeed_ = 600.0f;
    double nextShotAt_ = 0;
    int shots_ = 0;
    bool noFireButtonLogged_ = false;
};

} // namespace hg::app
