#pragma once

namespace hg::content {

// The names of a level scene's objects, for whoever drives or checks a level from outside (the autoplay bot,
// scenarios, tests). Wave roots are "stage<S>Wave<W>" under "stage<S>"; each wave holds its predators, named
// after the wave's intro target with the number changed ("STANDARD_WOLF1", "STANDARD_WOLF2", ...), and its
// prey, named after their tag with a number ("Goat1", "Sheep2", ...).
struct LevelNames {
    static constexpr const char* kFlow = "LevelManager";
    static constexpr const char* kSoundController = "SoundController";
    static constexpr const char* kConstants = "Constants";
    static constexpr const char* kCentre = "Centre";
    static constexpr const char* kHeliPos1 = "HeliPos1";
    static constexpr const char* kTerrain = "Terrain";

    // The helicopter rig and the player's view riding in it: HeliPlayer / GunHandler / MainCamera, with the
    // three guns and the gun camera below the view camera.
    static constexpr const char* kHeliPlayer = "HeliPlayer";
    static constexpr const char* kGunHandler = "GunHandler";
    static constexpr const char* kMainCamera = "MainCamera";
    static constexpr const char* kGunCamera = "GunCamera";
    static constexpr const char* kBulletSpawn = "BulletSpawn";
    static constexpr const char* kIntroCamera = "StartActionCamera";
    static constexpr const char* kActionCamera = "ActionCamera";
    static constexpr const char* kUiCamera = "UICamera";

    // Screens and controls.
    static constexpr const char* kHud = "HUD";
    static constexpr const char* kWaveText = "WaveText";
    static constexpr const char* kScopeHud = "ScopeHUD";
    static constexpr const char* kMiniMap = "MiniMap";
    static constexpr const char* kHitMarker = "HitMarker";
    static constexpr const char* kKillText = "KillText";
    static constexpr const char* kWaveCounter = "WaveCounter";
    static constexpr const char* kPlayerControl = "PlayerControl";
    static constexpr const char* kFireButton = "FireButton";
    static constexpr const char* kScopeButton = "ScopeButton";
    static constexpr const char* kZoomSlider = "ZoomSlider";
    static constexpr const char* kPauseButton = "PauseButton";
    static constexpr const char* kPauseScreen = "PauseScreen";
    static constexpr const char* kFailScreen = "FailScreen";
    static constexpr const char* kFailText = "FailText";
    static constexpr const char* kFailDetail = "FailDetail";
    static constexpr const char* kFailTip = "FailTip";
    static constexpr const char* kWinScreen = "WinScreen";
    static constexpr const char* kWinText = "WinText";
    static constexpr const char* kResumeButton = "ResumeButton";
    static constexpr const char* kRestartButton = "RestartButton";
    static constexpr const char* kHomeButton = "HomeButton";
    static constexpr const char* kNextButton = "NextButton";

    // The cage of a wave that has one: CageRig / Chain and Cage.
    static constexpr const char* kCageRig = "CageRig";
    static constexpr const char* kChain = "Chain";
    static constexpr const char* kCage = "Cage";
    // The chain's tag, which its hit zone knows it by.
    static constexpr const char* kChainTag = "Chain";
};

} // namespace hg::content
