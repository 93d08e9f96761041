#pragma once

namespace hg::engine {
class World;
}

namespace hg::content {

// The names of a classic level's own objects, for the pilot, the build list and tests. The scenes are
// "Level1".."Level3" as in the main build (the landscapes 0..2), at build indexes 1..3 of the "classic" list.
struct ClassicLevelNames {
    // The director's object, tagged "Player": the orbit camera finds the director there.
    static constexpr const char* kDirector = "GameManager";
    static constexpr const char* kDirectorTag = "Player";
    // The camera that slowly orbits the hunting ground's centre behind the game-over and level-complete
    // dialogs.
    static constexpr const char* kOrbitCamera = "OrbitCamera";
};

// Builds a level scene of landscape 0..2 (green hills, snow, desert) directed by the immediate-mode
// director: the landscape, the helicopter with the player's rifles, the wave-intro fly-over, the three
// stage roots and eighteen waves, the dialogs' skin and textures, and the bindings that let a wave be
// cleared (the fly-over's hand-over, the kill count) and the level be lost (a tame animal's death). It plays
// the stage the hub holds. A landscape outside 0..2 is logged and builds landscape 0.
void buildClassicLevel(engine::World& w, int landscape);

} // namespace hg::content
