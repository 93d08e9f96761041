#pragma once

namespace hg::content {

// Names of the Outpost scene's objects that the pilot, the watch and the tests look up.
struct OutpostNames {
    static constexpr const char* kScene = "Outpost";
    static constexpr const char* kFlow = "OutpostFlow";
    static constexpr const char* kPlayer = "Player";
    static constexpr const char* kHealthBar = "HealthBar";
    static constexpr const char* kHealthText = "HealthText";
    static constexpr const char* kSoldiersText = "SoldiersText";
    static constexpr const char* kHitFlash = "HitFlash";
    static constexpr const char* kHitArc = "HitArc";
    static constexpr const char* kDeathCamera = "DeathCamera";
    // Shown on the result screens.
    static constexpr const char* kWinNote = "Outpost Cleared";
    static constexpr const char* kFailNote = "The soldiers shot you down";
};

} // namespace hg::content
