#pragma once

#include "content/levels/LevelScreens.h"
#include "content/levels/PlayerRig.h"
#include "content/levels/StageRoots.h"

#include <array>

namespace hg::engine {
class Camera;
class GameObject;
class World;
} // namespace hg::engine

namespace hg::game {
class LevelManager2;
class SoundController;
class StartActionCamera;
} // namespace hg::game

namespace hg::content {

struct Landscape;

// What every level scene holds, whichever director plays it.
struct LevelBase {
    engine::GameObject* centre = nullptr;
    engine::GameObject* helipos1 = nullptr;
    engine::Camera* actionCam = nullptr;
    LevelScreens screens;
    StageRoots stageRoots;
    PlayerRig rig;
    game::StartActionCamera* intro = nullptr;
};

// The settings and the sound controller with the clips of every scene, its music on theme `theme` first:
// the first objects of the menu and of every level scene.
game::SoundController& buildSettingsAndSound(engine::World& w, int theme);

// buildSettingsAndSound on the levels' theme, with the level's own clips.
void buildLevelSettings(engine::World& w);

// The landscape, the kill camera, the screens, the three stage roots with their eighteen waves (from the
// landscape's table), the helicopter with the player's guns and the intro fly-over. The director's object is
// made before this, so that its first wave puts the rifle away before the rifle's detector has had its first
// frame. The last-bullet bindings go to `flow` when one is given; `resultScreens` as buildLevelScreens.
LevelBase buildLevelBase(engine::World& w, const Landscape& landscape, game::LevelManager2* flow,
                         bool resultScreens);

// Builds a level scene: the settings and sound, the stage and wave flow with its three stage roots and
// eighteen waves (from the landscape's table), the landscape itself, the helicopter with the player's guns,
// the cameras, the screens and controls, and every binding between them.
void buildLevelScene(engine::World& w, const Landscape& landscape);

} // namespace hg::content
