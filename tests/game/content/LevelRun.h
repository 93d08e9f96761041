#pragma once

#include "support/TestWorld.h"

#include <glm/vec3.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {
class Camera;
class GameObject;
} // namespace hg::engine

namespace hg::kit {
class Gun;
class GunHandler;
} // namespace hg::kit

namespace hg::game {
class LevelManager2;
class PredatorAnimal;
} // namespace hg::game

namespace hg::test {

// A level scene of the game's own build list, loaded into a test world and played frame by frame.
class LevelRun {
public:
    static constexpr double kStep = 1.0 / 60.0;

    explicit LevelRun(TestWorld& w);

    // Sets the hub's stage (0-based, as the stage screen writes it), loads the level and runs its first
    // frame.
    void start(std::string_view scene, int hubStage);
    void run(double scaledSeconds);

    game::LevelManager2& Flow() const;
    kit::GunHandler& Handler() const;
    engine::Camera& view() const;
    // The active object of that name if there is one (the wave in play), else the first of any.
    engine::GameObject& object(std::string_view name) const;
    // The rifle while it is in the player's hands and the controls are up; null otherwise.
    kit::Gun* GunInHand() const;
    // Runs frames until the rifle is in hand, for at most `seconds` of game time; the rifle, or null.
    kit::Gun* WaitForGun(double seconds);
    bool Failed() const;
    bool Won() const;
    // The predators of the wave being played that are still alive.
    std::vector<game::PredatorAnimal*> LivePredators() const;
    // The middle of a collider's box.
    static glm::vec3 BodyCentre(const engine::GameObject& g);

    TestWorld& world;
};

// Plays as a player would with their finger on the fire button and their eye on the scope: takes the
// predator nearest to its prey, keeps the sights on where it will be when the bullet arrives, and fires once
// `secondsPerShot` have passed since the rifle came into hand or since the last shot, if no tame animal or
// anything else stands in the line of fire.
class Hunter {
public:
    explicit Hunter(double secondsPerShot) : secondsPerShot_(secondsPerShot) {}

    // Once per frame, before the frame runs.
    void Act(LevelRun& run);
    int Shots() const { return shots_; }

private:
    game::PredatorAnimal* pick(LevelRun& run) const;

    double secondsPerShot_;
    double readyAt_ = -1;
    int shots_ = 0;
    std::map<const void*, glm::vec3> lastSeen_;
};

struct StageResult {
    bool won = false;
    bool failed = false;
    int wavesCleared = 0;
    std::string failNote;
    double gameSeconds = 0;
};

// Plays the started level to its win or fail screen (or `limit` seconds of game time) with `hunter`.
StageResult playStage(LevelRun& run, Hunter& hunter, double limit = 600.0);

} // namespace hg::test
