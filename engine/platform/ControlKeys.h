#pragma once

#include "engine/input/InputSystem.h"

namespace hg::engine {

// The keys behind the shooting controls on a desktop. The mouse wheel and the gamepad press these same names,
// so the game reads one key per control (next to the mouse buttons: left fires, right scopes), and a script
// or the bot presses them like a player would.
struct ControlKeys {
    static constexpr const char* kFire = "space";
    static constexpr const char* kScope = "z";
    static constexpr const char* kZoomIn = "e";
    static constexpr const char* kZoomOut = "q";
    // The back key: the phone's back button, Escape, the gamepad's back button.
    static constexpr const char* kBack = InputSystem::kBackKey;
};

} // namespace hg::engine
